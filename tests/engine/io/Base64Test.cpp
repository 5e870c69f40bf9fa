/*
 * Checks Base64 in both directions for each padding length, with zero and high bytes included, and
 * that malformed text gives no result.
 */
#include <gtest/gtest.h>

#include "engine/io/Base64.h"

using engine::Base64;

TEST(Base64Test, RoundTripsEveryPaddingLength) {
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},        {"f", "Zg=="},        {"fo", "Zm8="},
        {"foo", "Zm9v"}, {"foob", "Zm9vYg=="}, {std::string("\0\xff", 2), "AP8="}};
    for (const auto& [plain, text] : cases) {
        EXPECT_EQ(Base64::Encode(plain), text);
        auto back = Base64::Decode(text);
        ASSERT_TRUE(back) << text;
        EXPECT_EQ(*back, plain) << "padding must not leave stray bytes: " << text;
    }
}

TEST(Base64Test, RejectsTextThatIsNotStrictBase64) {
    // Covers short groups, whitespace, foreign characters and padding in the wrong place.
    for (const char* bad : {"Zg=", "Zm9v\n", "Zm 9v", "Zm9*", "Z=g=", "====", "not base64!"})
        EXPECT_FALSE(Base64::Decode(bad)) << bad;
}
