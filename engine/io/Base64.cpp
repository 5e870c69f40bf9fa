/*
 * Sizes the buffers for OpenSSL's block functions, then cuts the result to its real length. Decode
 * checks the text itself first, since the OpenSSL decoder accepts some white space around it.
 */
#include "engine/io/Base64.h"

#include <openssl/evp.h>

namespace engine {

std::string Base64::Encode(std::string_view bytes) {
    // Each started group of 3 bytes becomes 4 characters, so 4 bytes give 8. The null that OpenSSL
    // adds lands on the string's own terminator.
    std::string out(4 * ((bytes.size() + 2) / 3), '\0');
    int n =
        EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                        reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
    out.resize(n < 0 ? 0 : static_cast<size_t>(n));
    return out;
}

std::optional<std::string> Base64::Decode(std::string_view text) {
    if (text.size() % 4 != 0) return std::nullopt;
    size_t pad = 0;
    while (pad < 2 && pad < text.size() && text[text.size() - 1 - pad] == '=') ++pad;
    // Only the characters before the padding are checked, so an "=" further in fails as a foreign
    // character.
    for (size_t i = 0; i + pad < text.size(); ++i) {
        char c = text[i];
        bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' ||
                  c == '/';
        if (!ok) return std::nullopt;
    }
    // Whole groups are decoded first: "TQ==" fills 3 bytes and is cut to 1 below.
    std::string out(3 * (text.size() / 4), '\0');
    int n =
        EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                        reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
    if (n < 0) return std::nullopt;
    // EVP_DecodeBlock counts the bytes that the "=" padding stands for; drop them.
    out.resize(static_cast<size_t>(n) - pad);
    return out;
}

}  // namespace engine
