#include <gtest/gtest.h>

#include "foundation/CsvTable.h"
#include "foundation/DataLoadError.h"

namespace {
std::vector<std::string> Keys(const CsvTable& t) {
    std::vector<std::string> keys;
    for (const auto& r : t.Rows()) keys.push_back(r.key);
    return keys;
}
}  // namespace

TEST(CsvTableTest, LineEndsAndEmptyLines) {
    CsvTable lf = CsvTable::Parse("T", "ID,Name\n1,a\n2,b\n");
    // CR LF, a lone CR and a byte order mark: the same table.
    for (const char* text :
         {"ID,Name\r\n1,a\r\n\r\n2,b\r\n", "ID,Name\r1,a\r2,b\r", "\xEF\xBB\xBFID,Name\n1,a\n2,b"}) {
        CsvTable t = CsvTable::Parse("T", text);
        EXPECT_EQ(t.Header(), lf.Header()) << text;
        EXPECT_EQ(Keys(t), Keys(lf)) << text;
        EXPECT_EQ(t.Rows()[1].cells, (std::vector<std::string>{"2", "b"})) << text;
    }
    // Cells are not trimmed.
    CsvTable spaced = CsvTable::Parse("T", "ID,Name\n1, ab \n");
    EXPECT_EQ(*spaced.Cell(spaced.Rows()[0], "Name"), " ab ");
    // A line of commas is a row (with an empty key).
    CsvTable commas = CsvTable::Parse("T", "ID,Name\n,\n");
    ASSERT_EQ(commas.Rows().size(), 1u);
    EXPECT_EQ(commas.Rows()[0].key, "");
    EXPECT_EQ(CsvTable::Parse("T", "ID,Name\n1,僵尸 \"大\"\n").Rows().size(), 1u)
        << "UTF-8 and paired quotes";
}

TEST(CsvTableTest, HeaderOnlyOrEmptyHasNoRows) {
    for (const char* text : {"", "ID,Name", "ID,Name\n", "\n\n"})
        EXPECT_TRUE(CsvTable::Parse("T", text).Rows().empty()) << text;
}

TEST(CsvTableTest, ShortRowsLackCells) {
    CsvTable t = CsvTable::Parse("T", "ID,Name,Hp\n1,a\n");
    EXPECT_EQ(*t.Cell(t.Rows()[0], "Name"), "a");
    EXPECT_FALSE(t.Cell(t.Rows()[0], "Hp"));
    EXPECT_FALSE(t.Cell(t.Rows()[0], "Nope"));
}

TEST(CsvTableTest, FaultsNameTableAndLine) {
    struct Case {
        const char* text;
        int line;
    };
    for (Case c : {Case{"ID,Name\n1,a\n\n1,b\n", 4},       // duplicate key
                   Case{"ID,Name\n1,a\n2,b,c\n", 3},       // one cell more than the header
                   Case{"ID,Name,Name\n1,a\n2,b,c\n", 3},  // a row reaching a repeated column
                   Case{"ID,Name\n1,a\n2,\xFF\xFE\n", 3},  // bytes that are not UTF-8
                   Case{"ID,Name\n1,\xC0\xAF\n", 2},       // an overlong form
                   Case{"ID,Name\n1,\xE4\xB8\n", 2},       // a character cut short
                   Case{"ID,Name\n1,\xED\xA0\x80\n", 2},   // a surrogate
                   Case{"\x7F\x45LF\x02\x01\n", 1},        // random bytes
                   Case{"ID,Name\n1,a\x01b\n", 2},         // a control character
                   Case{"ID,Name\n1,\"a\n2,b\"\n", 2}}) {  // a quote left open
        try {
            CsvTable::Parse("GunData", c.text);
            ADD_FAILURE() << c.text;
        } catch (const DataLoadError& e) {
            EXPECT_EQ(e.Table(), "GunData");
            EXPECT_EQ(e.Line(), c.line) << c.text;
            EXPECT_NE(std::string(e.what()).find("GunData"), std::string::npos);
        }
    }
    // A repeated column that no row reaches is harmless.
    EXPECT_EQ(CsvTable::Parse("T", "ID,Name,Name\n1,a\n").Rows().size(), 1u);
}
