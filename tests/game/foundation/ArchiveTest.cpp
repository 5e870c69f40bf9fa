/*
 * Saves a byte string and reads it back unchanged, then checks that an empty name and paths
 * leading out of the data folder are refused both ways.
 */
#include <gtest/gtest.h>

#include "foundation/Archive.h"
#include "support/HeadlessWorld.h"

class ArchiveTest : public HeadlessWorld {};

TEST_F(ArchiveTest, BytesUnderTheDataFolderAndNowhereElse) {
    EXPECT_FALSE(brisvel::Archive::Read("blob"));
    // The explicit length of 4 keeps the zero byte from ending the string.
    const std::string bytes("a\0b\xff", 4);
    ASSERT_TRUE(brisvel::Archive::Save("blob", bytes));
    EXPECT_EQ(brisvel::Archive::Read("blob"), bytes);
    for (const char* bad : {"../escape", "/etc/passwd", "a/../../b", ""}) {
        EXPECT_FALSE(brisvel::Archive::Save(bad, "x")) << bad;
        EXPECT_FALSE(brisvel::Archive::Read(bad)) << bad;
    }
}
