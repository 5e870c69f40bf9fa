/*
 * Encodes a field record as bytes and decodes it again. The file methods only resolve the path and
 * move bytes to or from disk, leaving the format to the memory methods. After the tag come the
 * type, the field count and then name and value pairs, so the reader must take the texts in
 * exactly the order the writer puts them. A missing file yields nothing, while an unreadable or
 * damaged one throws.
 */
#include "foundation/BinarySerialize.h"

#include <filesystem>

#include "engine/core/Application.h"
#include "engine/io/Files.h"

namespace {
constexpr char kMagic[4] = {'B', 'S', 'R', '1'};

// The length counts bytes, not characters, and goes low byte first whatever the machine's byte
// order: 300 is written as 2C 01 00 00.
void PutText(std::vector<std::uint8_t>& out, const std::string& text) {
    auto n = static_cast<std::uint32_t>(text.size());
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(n >> (8 * i)));
    out.insert(out.end(), text.begin(), text.end());
}

// Moves `at` past the text it returns, so successive calls walk the buffer. `at` must not exceed
// the buffer size on entry, or the unsigned subtraction below would wrap.
std::string TakeText(const std::vector<std::uint8_t>& in, size_t& at) {
    if (in.size() - at < 4) throw std::runtime_error("serialized object is cut short");
    std::uint32_t n = 0;
    for (int i = 0; i < 4; ++i) n |= static_cast<std::uint32_t>(in[at + i]) << (8 * i);
    at += 4;
    // Compared with the bytes that remain, not as at + n, so a huge length cannot wrap the sum and
    // pass.
    if (in.size() - at < n) throw std::runtime_error("serialized object is cut short");
    std::string text(in.begin() + static_cast<std::ptrdiff_t>(at),
                     in.begin() + static_cast<std::ptrdiff_t>(at + n));
    at += n;
    return text;
}
}  // namespace

std::string BinarySerialize::ResolvePath(const std::string& path) {
    std::filesystem::path p(path);
    bool inside = !path.empty() && p.is_relative() && !p.has_root_name();
    // Refuses any ".." part, even in a path such as "a/../b" that would end up inside the folder.
    for (const auto& part : p)
        if (part == "..") inside = false;
    if (!inside) throw std::runtime_error("serializer path leaves its folder: " + path);
    return (std::filesystem::path(engine::Application::PersistentDataPath()) / "Serialize" / p).string();
}

void BinarySerialize::SerializeFields(const std::string& path, const SerialFields& record) {
    std::optional<std::vector<std::uint8_t>> bytes;
    // Encoding always fills `bytes`, which is why it is dereferenced below without a test.
    SerializeFieldsToMemory(record, bytes);
    std::string file = ResolvePath(path);
    engine::Files::CreateDirectories(std::filesystem::path(file).parent_path().string());
    if (!engine::Files::WriteAtomic(file, std::string(bytes->begin(), bytes->end())))
        throw std::runtime_error("cannot write " + file);
}

void BinarySerialize::SerializeFieldsToMemory(const SerialFields& record,
                                              std::optional<std::vector<std::uint8_t>>& bytes) {
    std::vector<std::uint8_t> out(std::begin(kMagic), std::end(kMagic));
    PutText(out, record.type);
    // The count is itself a text in decimal, so three fields are stored as length 1 followed by
    // the character '3'.
    PutText(out, std::to_string(record.fields.size()));
    for (const auto& [name, text] : record.fields) {
        PutText(out, name);
        PutText(out, text);
    }
    bytes = std::move(out);
}

std::optional<SerialFields> BinarySerialize::DeserializeFields(const std::string& path) {
    std::string file = ResolvePath(path);
    if (!engine::Files::Exists(file)) return std::nullopt;
    auto content = engine::Files::Read(file);
    if (!content) throw std::runtime_error("cannot read " + file);
    return DeserializeFieldsFromMemory(std::vector<std::uint8_t>(content->begin(), content->end()));
}

std::optional<SerialFields> BinarySerialize::DeserializeFieldsFromMemory(
    const std::vector<std::uint8_t>& bytes) {
    if (bytes.size() < 4 || !std::equal(std::begin(kMagic), std::end(kMagic), bytes.begin()))
        throw std::runtime_error("not a serialized object");
    size_t at = 4;
    SerialFields record;
    record.type = TakeText(bytes, at);
    std::string countText = TakeText(bytes, at);
    size_t count = 0;
    try {
        // stoul throws for text without a number and for one out of range; both become the same
        // format error.
        count = std::stoul(countText);
    } catch (const std::exception&) {
        throw std::runtime_error("not a serialized object");
    }
    // The count is not used to reserve memory: one larger than the data ends in TakeText's
    // exception when the bytes run out.
    for (size_t i = 0; i < count; ++i) {
        std::string name = TakeText(bytes, at);
        // The name is taken in its own statement because the order in which function arguments are
        // evaluated is unspecified; two TakeText calls in one argument list could swap name and
        // value.
        record.fields.emplace_back(std::move(name), TakeText(bytes, at));
    }
    return record;
}
