// CrossIOHelper: the cross-promotion record's file form: plain JSON as the whole file, written
// atomically.
#pragma once
#include <optional>
#include <string>

#include "engine/io/Json.h"

// Converts between a record type and its JSON file. Saving goes from the record's ToJson through
// SerializeObject to an atomic write; loading reads the text and parses it back, and a failure at
// either step gives nothing plus a reason. The templates stay in the header, while the plain file
// work is in private functions.
class CrossIOHelper {
public:
    template <engine::JsonRecord T>
    static bool SetData(const std::string& fileName, const T& obj) {
        return WriteText(fileName, SerializeObject(obj));
    }
    // Nothing, with the reason in `error`, for a missing, empty or damaged file.
    template <engine::JsonRecord T>
    static std::optional<T> GetData(const std::string& fileName, std::string* error = nullptr) {
        auto text = ReadText(fileName, error);
        if (!text) return std::nullopt;
        return DeserializeObject<T>(*text, error);
    }
    template <engine::JsonRecord T>
    static std::string SerializeObject(const T& obj) {
        // -1 gives compact output on one line. With the replace handler, invalid UTF-8 in a string
        // is written as the replacement character; the default handler would throw.
        return nlohmann::ordered_json(obj.ToJson())
            .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    }
    template <engine::JsonRecord T>
    static std::optional<T> DeserializeObject(const std::string& text, std::string* error = nullptr) {
        return engine::Json::ParseRecord<T>(text, error);
    }

    static bool IsFileExists(const std::string& fileName);
    static bool IsDirectoryExists(const std::string& folder);
    static bool CreateDirectory(const std::string& folder);

private:
    static bool WriteText(const std::string& fileName, const std::string& text);
    static std::optional<std::string> ReadText(const std::string& fileName, std::string* error);
};
