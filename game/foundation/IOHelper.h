// IOHelper: the save file's form. A record is written as JSON, encrypted with AES-256-ECB/PKCS7
// under the UTF-8 bytes of the key text setting, then Base64, as the whole file; reading undoes
// each step and says which one failed.
#pragma once
#include <optional>
#include <string>

#include "engine/io/Json.h"

class IOHelper {
public:
    // The setting "save.keyText": 32 ASCII letters.
    static std::string KeyText();
    // Why the key text cannot encrypt the save (missing, not text, not 32 bytes); empty when it can.
    static std::string KeyProblem();

    template <engine::JsonRecord T>
    static bool SetData(const std::string& fileName, const T& obj) {
        return WriteEncrypted(fileName, SerializeObject(obj));
    }
    // Nothing, with the reason in `error`, for a missing, empty or damaged file.
    template <engine::JsonRecord T>
    static std::optional<T> GetData(const std::string& fileName, std::string* error = nullptr) {
        auto text = ReadDecrypted(fileName, error);
        if (!text) return std::nullopt;
        return DeserializeObject<T>(*text, error);
    }

    template <engine::JsonRecord T>
    static std::string SerializeObject(const T& obj) {
        return nlohmann::ordered_json(obj.ToJson()).dump();
    }
    template <engine::JsonRecord T>
    static std::optional<T> DeserializeObject(const std::string& text, std::string* error = nullptr) {
        return engine::Json::ParseRecord<T>(text, error);
    }

    // Base64 of the cipher text; nothing when the key text is not 32 bytes.
    static std::optional<std::string> RijndaelEncrypt(const std::string& text, const std::string& keyText);
    static std::optional<std::string> RijndaelDecrypt(const std::string& base64, const std::string& keyText,
                                                      std::string* error = nullptr);

    static bool CreateDirectory(const std::string& folder);
    static bool IsFileExists(const std::string& fileName);
    static bool IsDirectoryExists(const std::string& folder);
    // Writes the text unchanged (atomically).
    static bool CreateFile(const std::string& fileName, const std::string& text);

private:
    static bool WriteEncrypted(const std::string& fileName, const std::string& json);
    static std::optional<std::string> ReadDecrypted(const std::string& fileName, std::string* error);
};
