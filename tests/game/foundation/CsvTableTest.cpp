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
    CsvTable crlf = CsvTable::Parse("T", "ID,Name\r\n1,a\r\n\r\n2,b\r\n");
    EXPECT_EQ(Keys(lf), Keys(crlf));
    EXPECT_EQ(crlf.Rows()[1].cells, (std::vector<std::string>{"2", "b"}));
    // A carriage return inside a cell disappears; cells are not trimmed.
    CsvTable inCell = CsvTable::Parse("T", "ID,Name\n1, a\rb \n");
    EXPECT_EQ(*inCell.Cell(inCell.Rows()[0], "Name"), " ab ");
    // A line of commas is a row (with an empty key).
    CsvTable commas = CsvTable::Parse("T", "ID,Name\n,\n");
    ASSERT_EQ(commas.Rows().size(), 1u);
    EXPECT_EQ(commas.Rows()[0].key, "");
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
    for (Case c : {Case{"ID,Name\n1,a\n\n1,b\n", 4},          // duplicate key
                   Case{"ID,Name\n1,a\n2,b,c\n", 3},          // one cell more than the header
                   Case{"ID,Name,Name\n1,a\n2,b,c\n", 3}}) {  // a row reaching a repeated column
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
