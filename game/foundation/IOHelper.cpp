/*
 * Turns JSON text into the encrypted text of a save file and back, and passes plain file and
 * folder calls on to the engine. Writing encrypts, encodes and then replaces the file; reading
 * runs the other way and stops at the first step that fails. Both directions take the key from the
 * same setting, so a file can be read back only under the key text it was written with. Write
 * faults are logged here, while read faults go to the caller as text.
 */
#include "foundation/IOHelper.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/io/Aes256Ecb.h"
#include "engine/io/Base64.h"
#include "engine/io/Files.h"

std::string IOHelper::KeyText() { return engine::Application::SettingString("save.keyText"); }

std::string IOHelper::KeyProblem() {
    // Two different fallbacks tell a missing or non-text setting from any text it could hold.
    const std::string a = engine::Application::SettingString("save.keyText", "a");
    if (a != engine::Application::SettingString("save.keyText", "b"))
        return "the setting save.keyText is missing or not text";
    // The size counts bytes and not characters, so a letter outside ASCII takes up two or more of
    // them.
    if (a.size() != engine::Aes256Ecb::kKeySize)
        return "the setting save.keyText is " + std::to_string(a.size()) + " bytes long, not " +
               std::to_string(engine::Aes256Ecb::kKeySize);
    return {};
}

std::optional<std::string> IOHelper::RijndaelEncrypt(const std::string& text, const std::string& keyText) {
    auto cipher = engine::Aes256Ecb::Encrypt(text, keyText);
    if (!cipher) return std::nullopt;
    return engine::Base64::Encode(*cipher);
}

std::optional<std::string> IOHelper::RijndaelDecrypt(const std::string& base64, const std::string& keyText,
                                                     std::string* error) {
    auto cipher = engine::Base64::Decode(base64);
    if (!cipher) {
        if (error) *error = "not Base64";
        return std::nullopt;
    }
    auto plain = engine::Aes256Ecb::Decrypt(*cipher, keyText);
    if (!plain && error) *error = "does not decrypt under the key";
    return plain;
}

bool IOHelper::CreateDirectory(const std::string& folder) { return engine::Files::CreateDirectories(folder); }
bool IOHelper::IsFileExists(const std::string& fileName) { return engine::Files::Exists(fileName); }
bool IOHelper::IsDirectoryExists(const std::string& folder) { return engine::Files::DirectoryExists(folder); }
bool IOHelper::CreateFile(const std::string& fileName, const std::string& text) {
    return engine::Files::WriteAtomic(fileName, text);
}

bool IOHelper::WriteEncrypted(const std::string& fileName, const std::string& json) {
    auto text = RijndaelEncrypt(json, KeyText());
    // This test comes before any work on the disk, so a bad key leaves an existing save as it was.
    if (!text) {
        engine::Log::Error("save key text is not 32 bytes; " + fileName + " not written");
        return false;
    }
    // A kill between a temporary file's creation and its rename leaves it behind; clear those first.
    engine::Files::RemoveStaleTemporaries(fileName);
    if (!engine::Files::WriteAtomic(fileName, *text)) {
        engine::Log::Error("could not write " + fileName);
        return false;
    }
    return true;
}

std::optional<std::string> IOHelper::ReadDecrypted(const std::string& fileName, std::string* error) {
    auto text = engine::Files::Read(fileName);
    if (!text) {
        if (error) *error = "cannot be read";
        return std::nullopt;
    }
    // Lets the caller tell an empty file from a damaged one.
    if (text->empty()) {
        if (error) *error = "empty";
        return std::nullopt;
    }
    return RijndaelDecrypt(*text, KeyText(), error);
}
