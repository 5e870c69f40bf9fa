/*
 * Reads input configurations from XML held in a file, a stream or a string. ReadSource fetches the
 * text and enforces the size limit, the engine parser turns it into a tree, and the Read helpers
 * build configurations and axes from that. Unknown elements are skipped and unreadable numbers or
 * flags take a default, so a load fails on its source or syntax and not on one bad field. The axes
 * come back uninitialised; InputManager::Initialize readies them.
 */
#include "fpframework/input/InputLoaderXML.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <filesystem>
#include <sstream>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/io/Xml.h"

namespace Korvane {
namespace {
using engine::XmlElement;

// The result is a view into the argument and is valid only as long as that text lives.
std::string_view Trim(std::string_view s) {
    auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && blank(s.back())) s.remove_suffix(1);
    return s;
}

// The invariant float syntax (sign, digits, point, exponent, blanks), never the locale's.
float ReadFloat(std::string_view text, float fallback) {
    std::string_view s = Trim(text);
    // std::from_chars accepts a minus sign but no plus sign, so a plus is removed first.
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    float v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // The number must use up the text: "1.5" is read, while "1,5" and "1.5f" give the fallback.
    return ec == std::errc() && end == s.data() + s.size() && !s.empty() ? v : fallback;
}

int ReadInt(std::string_view text, int fallback) {
    std::string_view s = Trim(text);
    int v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    return ec == std::errc() && end == s.data() + s.size() && !s.empty() ? v : fallback;
}

// "True" and "TRUE" work as well, but another word, such as "1" or "yes", gives the fallback.
bool ReadBool(std::string_view text, bool fallback) {
    std::string s(Trim(text));
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s == "true" ? true : s == "false" ? false : fallback;
}

// Child elements may come in any order. A repeated one overwrites the earlier value, and an absent
// one leaves the axis default.
std::shared_ptr<AxisConfiguration> ReadAxis(const XmlElement& e) {
    const std::string* name = e.Attribute("name");
    auto a = std::make_shared<AxisConfiguration>(name ? *name : "Unnamed Axis");
    for (const XmlElement& c : e.children) {
        const std::string& t = c.text;
        if (c.name == "description")
            a->description = t;
        else if (c.name == "positive")
            a->positive = AxisConfiguration::StringToKey(Trim(t));
        else if (c.name == "altPositive")
            a->altPositive = AxisConfiguration::StringToKey(Trim(t));
        else if (c.name == "negative")
            a->negative = AxisConfiguration::StringToKey(Trim(t));
        else if (c.name == "altNegative")
            a->altNegative = AxisConfiguration::StringToKey(Trim(t));
        else if (c.name == "deadZone")
            a->deadZone = ReadFloat(t, 0.f);
        else if (c.name == "gravity")
            a->gravity = ReadFloat(t, 1.f);
        else if (c.name == "sensitivity")
            a->sensitivity = ReadFloat(t, 1.f);
        else if (c.name == "snap")
            a->snap = ReadBool(t, false);
        else if (c.name == "invert")
            a->invert = ReadBool(t, false);
        else if (c.name == "type")
            a->type = AxisConfiguration::StringToInputType(Trim(t));
        else if (c.name == "axis")
            a->axis = ReadInt(t, 0);
        else if (c.name == "joystick")
            a->joystick = ReadInt(t, 0);
    }
    return a;
}

std::shared_ptr<InputConfiguration> ReadConfiguration(const XmlElement& e) {
    const std::string* name = e.Attribute("name");
    auto config = std::make_shared<InputConfiguration>(name ? *name : "Unnamed Configuration");
    for (const XmlElement& c : e.children)
        if (c.name == "AxisConfiguration") config->axes.push_back(ReadAxis(c));
    return config;
}

std::string AttributeOrEmpty(const XmlElement& e, const char* name) {
    const std::string* v = e.Attribute(name);
    return v ? *v : std::string();
}
}  // namespace

InputLoaderXML::InputLoaderXML(const std::string& filename) : _filename(filename) {
    if (filename.empty()) throw std::invalid_argument("filename");
}
// The stream is borrowed, so it must stay alive until loading is done; the same holds for the
// string of the next constructor.
InputLoaderXML::InputLoaderXML(std::istream* stream) : _inputStream(stream) {
    if (!stream) throw std::invalid_argument("stream");
}
InputLoaderXML::InputLoaderXML(const std::string* reader) : _textReader(reader) {
    if (!reader) throw std::invalid_argument("reader");
}

std::string InputLoaderXML::SourceName() const {
    return _textReader ? "(text)" : _inputStream ? "(stream)" : _filename;
}

std::optional<std::string> InputLoaderXML::ReadSource() const {
    auto fail = [&](const std::string& reason) -> std::optional<std::string> {
        engine::Log::Error("Cannot load input configurations from '" + SourceName() + "', line 0: " + reason);
        return std::nullopt;
    };
    std::string text;
    if (_textReader) {
        text = *_textReader;
    } else if (_inputStream) {
        std::ostringstream all;
        // This consumes the stream, so a second load does not see the same text unless the caller
        // rewinds it.
        all << _inputStream->rdbuf();
        text = all.str();
    } else {
        std::error_code ec;
        // The size is asked for first, so an oversized file is refused before its contents are
        // brought into memory.
        auto size = std::filesystem::file_size(_filename, ec);
        if (ec) return fail("the file cannot be read");
        if (size > kMaxBytes) return fail("the file is larger than 1 MiB");
        auto read = engine::Files::Read(_filename);
        if (!read) return fail("the file cannot be read");
        text = std::move(*read);
    }
    // Covers streams and strings, and a file that grew after its size was taken.
    if (text.size() > kMaxBytes) return fail("the document is larger than 1 MiB");
    // Drops a leading UTF-8 byte order mark so that the parser starts at the markup.
    if (text.starts_with("\xEF\xBB\xBF")) text.erase(0, 3);
    return text;
}

// On failure the result is null: it is cleared at the start and set once the whole document is
// converted.
bool InputLoaderXML::Load(std::shared_ptr<SaveLoadParameters>& out) {
    out.reset();
    auto text = ReadSource();
    if (!text) return false;
    engine::XmlError error;
    auto root = engine::Xml::Parse(*text, error);
    if (!root) {
        engine::Log::Error("Cannot load input configurations from '" + SourceName() + "', line " +
                           std::to_string(error.line) + ": " + error.reason);
        return false;
    }
    auto p = std::make_shared<SaveLoadParameters>();
    p->playerOneDefault = AttributeOrEmpty(*root, "playerOneDefault");
    p->playerTwoDefault = AttributeOrEmpty(*root, "playerTwoDefault");
    p->playerThreeDefault = AttributeOrEmpty(*root, "playerThreeDefault");
    p->playerFourDefault = AttributeOrEmpty(*root, "playerFourDefault");
    // Document order is kept, which matters because InputManager falls back to the first
    // configuration for player one.
    for (const XmlElement& c : root->children)
        if (c.name == "InputConfiguration") p->inputConfigurations->push_back(ReadConfiguration(c));
    out = std::move(p);
    return true;
}

// Returns the first configuration with exactly this name. An empty name or no match gives null
// without an error, while a failed read or parse is logged.
std::shared_ptr<InputConfiguration> InputLoaderXML::LoadSelective(const std::string& inputConfigName) {
    if (inputConfigName.empty()) return nullptr;
    auto text = ReadSource();
    if (!text) return nullptr;
    engine::XmlError error;
    auto root = engine::Xml::Parse(*text, error);
    if (!root) {
        engine::Log::Error("Cannot load input configurations from '" + SourceName() + "', line " +
                           std::to_string(error.line) + ": " + error.reason);
        return nullptr;
    }
    for (const XmlElement& c : root->children) {
        const std::string* name = c.Attribute("name");
        // An element without a name attribute cannot match, even if the default name from
        // ReadConfiguration is asked for.
        if (c.name == "InputConfiguration" && name && *name == inputConfigName) return ReadConfiguration(c);
    }
    return nullptr;
}

}  // namespace Korvane
