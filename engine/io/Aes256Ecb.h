// AES-256 in ECB mode with PKCS7 padding through OpenSSL EVP; byte-compatible with other
// implementations of the same mode.
#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Aes256Ecb {
public:
    static constexpr size_t kKeySize = 32;
    static constexpr size_t kBlockSize = 16;
    // Nothing when the key is not 32 bytes.
    static std::optional<std::string> Encrypt(std::string_view plain, std::string_view key);
    // Nothing when the key is not 32 bytes, the length is not whole blocks or the padding is wrong.
    static std::optional<std::string> Decrypt(std::string_view cipher, std::string_view key);
};

}  // namespace engine
