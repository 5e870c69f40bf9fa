/*
 * Builds the whole XML document in memory, then hands it to the one destination picked by the
 * constructor. Each constructor fills one of the three fields; Save tests the string first, then
 * the stream, and otherwise uses the file name. The stream and the string are held as plain
 * pointers that the saver does not own, so they have to outlive it.
 */
#include "fpframework/input/InputSaverXML.h"

#include <charconv>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/io/Xml.h"

namespace Korvane {
namespace {
// Up to seven significant digits with a point, whatever the device's language.
std::string FloatText(float v) {
    char buf[32];
    // to_chars ignores the locale, and the general format drops trailing zeros: 0.1f becomes 0.1
    // and a third becomes 0.3333333. It writes no terminating zero, so the string has to be cut at
    // end.
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 7);
    return ec == std::errc() ? std::string(buf, end) : "0";
}

void Child(engine::XmlWriter& w, const char* name, const std::string& text) {
    w.StartElement(name);
    w.Text(text);
    w.EndElement();
}
}  // namespace

InputSaverXML::InputSaverXML(const std::string& filename) : _filename(filename) {
    if (filename.empty()) throw std::invalid_argument("filename");
}
InputSaverXML::InputSaverXML(std::ostream* stream) : _outputStream(stream) {
    if (!stream) throw std::invalid_argument("stream");
}
InputSaverXML::InputSaverXML(std::string* output) : _output(output) {
    if (!output) throw std::invalid_argument("output");
}

std::string InputSaverXML::Write(const SaveLoadParameters& p) {
    engine::XmlWriter w(true);
    w.StartElement("Input");
    w.Attribute("playerOneDefault", p.playerOneDefault);
    w.Attribute("playerTwoDefault", p.playerTwoDefault);
    w.Attribute("playerThreeDefault", p.playerThreeDefault);
    w.Attribute("playerFourDefault", p.playerFourDefault);
    // The list, the configurations and their axes are dereferenced unchecked, so none of these
    // pointers may be null. An empty list still gives an Input element with the four defaults.
    for (const auto& config : *p.inputConfigurations) {
        w.StartElement("InputConfiguration");
        w.Attribute("name", config->name);
        for (const auto& a : config->axes) {
            w.StartElement("AxisConfiguration");
            w.Attribute("name", a->name);
            Child(w, "description", a->description);
            Child(w, "positive", engine::KeyCodeName(a->positive));
            Child(w, "altPositive", engine::KeyCodeName(a->altPositive));
            Child(w, "negative", engine::KeyCodeName(a->negative));
            Child(w, "altNegative", engine::KeyCodeName(a->altNegative));
            Child(w, "deadZone", FloatText(a->deadZone));
            Child(w, "gravity", FloatText(a->gravity));
            Child(w, "sensitivity", FloatText(a->sensitivity));
            Child(w, "snap", a->snap ? "true" : "false");
            Child(w, "invert", a->invert ? "true" : "false");
            Child(w, "type", InputTypeName(a->type));
            Child(w, "axis", std::to_string(a->axis));
            Child(w, "joystick", std::to_string(a->joystick));
            w.EndElement();
        }
        w.EndElement();
    }
    return w.Finish();
}

bool InputSaverXML::Save(const SaveLoadParameters& parameters) {
    std::string doc = Write(parameters);
    // The document is appended: text already in the buffer stays, and a second save puts a second
    // document after the first.
    if (_output) {
        *_output += doc;
        return true;
    }
    if (_outputStream) {
        _outputStream->write(doc.data(), static_cast<std::streamsize>(doc.size()));
        _outputStream->flush();
        // Tested after the flush, so a write that was buffered and failed on its way out also
        // counts as a failure.
        if (*_outputStream) return true;
        engine::Log::Error("Cannot save input configurations: the stream refused the document");
        return false;
    }
    // Written beside the target and renamed over it: an interrupted save keeps the old bindings.
    if (engine::Files::WriteAtomic(_filename, doc)) return true;
    engine::Log::Error("Cannot save input configurations to '" + _filename + "'");
    return false;
}

}  // namespace Korvane
