/*
 * Runs both directions through one routine that sets up an OpenSSL context, feeds it the whole
 * input and finishes the padding. Encrypt and Decrypt pick the direction, and a failure at any
 * step gives nothing instead of partial output.
 */
#include "engine/io/Aes256Ecb.h"

#include <openssl/evp.h>

#include <memory>

namespace engine {
namespace {
using CtxPtr = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

// Fetched once for the process: the implicit fetch behind EVP_aes_256_ecb() searches the
// providers again on every init, which cost more than encrypting a save record.
const EVP_CIPHER* Cipher() {
    static const EVP_CIPHER* fetched = EVP_CIPHER_fetch(nullptr, "AES-256-ECB", nullptr);
    return fetched ? fetched : EVP_aes_256_ecb();
}

std::optional<std::string> Run(std::string_view in, std::string_view key, bool encrypt) {
    if (key.size() != Aes256Ecb::kKeySize) return std::nullopt;
    CtxPtr ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    if (!ctx) return std::nullopt;
    const auto* k = reinterpret_cast<const unsigned char*>(key.data());
    // No IV is passed because ECB has none; padding is on by default in EVP.
    if (EVP_CipherInit_ex(ctx.get(), Cipher(), nullptr, k, nullptr, encrypt ? 1 : 0) != 1)
        return std::nullopt;
    // Padding adds 1 to 16 bytes, so 16 bytes in become 32 out; the spare block makes room for it.
    std::string out(in.size() + Aes256Ecb::kBlockSize, '\0');
    int len = 0, tail = 0;
    auto* o = reinterpret_cast<unsigned char*>(out.data());
    if (EVP_CipherUpdate(ctx.get(), o, &len, reinterpret_cast<const unsigned char*>(in.data()),
                         static_cast<int>(in.size())) != 1)
        return std::nullopt;
    // When decrypting, the padding is checked here, so output already written by the update is
    // still dropped on failure.
    if (EVP_CipherFinal_ex(ctx.get(), o + len, &tail) != 1) return std::nullopt;
    out.resize(static_cast<size_t>(len + tail));
    return out;
}
}  // namespace

std::optional<std::string> Aes256Ecb::Encrypt(std::string_view plain, std::string_view key) {
    return Run(plain, key, true);
}

std::optional<std::string> Aes256Ecb::Decrypt(std::string_view cipher, std::string_view key) {
    // Even an empty text encrypts to one full block, so empty input cannot be a valid result of
    // Encrypt.
    if (cipher.empty() || cipher.size() % kBlockSize != 0) return std::nullopt;
    return Run(cipher, key, false);
}

}  // namespace engine
