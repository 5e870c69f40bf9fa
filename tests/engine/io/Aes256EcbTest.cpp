/*
 * Pins down AES-256 in ECB mode with PKCS7 padding: a published vector fixes the cipher itself,
 * then round trips and refused inputs fix the handling around it. Both directions return an
 * optional, which is empty when the input is refused.
 */
#include <gtest/gtest.h>

#include "engine/io/Aes256Ecb.h"
#include "engine/io/Base64.h"

using engine::Aes256Ecb;

namespace {
// Turns each pair of hex digits into one byte, so the text needs an even number of digits.
std::string Hex(const std::string& hex) {
    std::string out;
    for (size_t i = 0; i < hex.size(); i += 2)
        out.push_back(static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return out;
}
// Exactly 32 characters, the 256 bits the cipher needs.
const std::string kKey = "abcdefghijklmnopqrstuvwxyzABCDEF";
}  // namespace

TEST(Aes256EcbTest, MatchesTheStandardVectorAndPadsAWholeBlock) {
    // NIST SP 800-38A, ECB-AES256, first block.
    std::string key = Hex("603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4");
    auto c = Aes256Ecb::Encrypt(Hex("6bc1bee22e409f96e93d7e117393172a"), key);
    ASSERT_TRUE(c);
    ASSERT_EQ(c->size(), 32u) << "a whole-block input gets a full block of PKCS7 padding";
    EXPECT_EQ(c->substr(0, 16), Hex("f3eed1bdb5d2a03c064b5a7e3db181f8"));
}

TEST(Aes256EcbTest, RoundTripsAndRefusesBadInput) {
    for (const std::string& plain :
         {std::string(), std::string("x"), std::string(16, 'a'), std::string("{\"wave\":1}")}) {
        auto c = Aes256Ecb::Encrypt(plain, kKey);
        ASSERT_TRUE(c);
        EXPECT_EQ(c->size() % 16, 0u);
        EXPECT_GE(c->size(), 16u);
        EXPECT_EQ(Aes256Ecb::Decrypt(*c, kKey), plain);
    }
    auto c = *Aes256Ecb::Encrypt("secret", kKey);
    EXPECT_FALSE(Aes256Ecb::Encrypt("x", "short key"));
    EXPECT_FALSE(Aes256Ecb::Decrypt(c.substr(0, 15), kKey)) << "not whole blocks";
    EXPECT_FALSE(Aes256Ecb::Decrypt("", kKey));
    // Under a wrong key the padding may still look valid by chance, so the result need not be
    // empty, only different.
    auto other = Aes256Ecb::Decrypt(c, "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdef");
    EXPECT_NE(other, std::optional<std::string>("secret"));
}
