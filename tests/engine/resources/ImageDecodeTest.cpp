/*
 * Decodes small pictures built in memory and checks the pixels, the size limit and the refusal of
 * broken or foreign data.
 */
#include <gtest/gtest.h>

#include "engine/resources/ImageDecode.h"
#include "support/VideoFixture.h"

TEST(ImageDecodeTest, ReadsPngAndRefusesOversizedOrForeignPictures) {
    std::string error;
    auto ok = engine::ImageDecode::Decode(PngBytes(8, 4, 10, 20, 30), 16, error);
    ASSERT_TRUE(ok) << error;
    EXPECT_EQ(ok->width, 8);
    EXPECT_EQ(ok->rgba[0], 10);
    // One side over the limit is enough: 32 is too wide although the height of 4 fits.
    EXPECT_FALSE(engine::ImageDecode::Decode(PngBytes(32, 4, 0, 0, 0), 16, error));
    EXPECT_NE(error.find("larger than 16"), std::string::npos) << error;
    // A tiny file claiming a huge picture is refused from its header alone.
    std::string huge = PngBytes(1, 1, 0, 0, 0);
    // A PNG's width is stored high byte first from byte 16.
    huge[16] = 0x7f;  // width 0x7f000001
    EXPECT_FALSE(engine::ImageDecode::Decode(huge, 4096, error));
    EXPECT_FALSE(engine::ImageDecode::Decode("GIF89a....", 4096, error));
    EXPECT_FALSE(engine::ImageDecode::Decode(std::string("\x89PNG\r\n\x1a\n", 8) + "short", 4096, error));
}
