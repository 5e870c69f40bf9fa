/*
 * Checks how table text becomes typed records: columns are matched by header name, cells are
 * converted to the type of their field, and a cell that does not convert raises a DataLoadError.
 * The first tests parse text held in the test itself and fill a list directly. The fixture at the
 * end writes a real file into its own assets folder and reads it repeatedly, to show that a read
 * follows the file's current text and that changes made to one read's records do not reach the
 * next.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <locale>

#include "engine/core/Application.h"
#include "foundation/GunData.h"
#include "foundation/MyGame.h"
#include "foundation/TableReader.h"
#include "foundation/ZombiesData.h"
#include "support/HeadlessWorld.h"

namespace {
// A DataLoadError from parsing or filling passes straight to the caller, which the locale test
// relies on.
DataList<GunData> Guns(const std::string& text) {
    DataList<GunData> list;
    TableReader::Fill(list, CsvTable::Parse("GunData", text));
    return list;
}

// A locale whose decimal point is ',': the tables must not care.
struct CommaPoint : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
};
}  // namespace

TEST(TableReaderTest, FillsByHeaderNameInFileOrder) {
    // Unknown matches no field and is passed over. ID comes second and WeaponType last, so a
    // reader that went by position would fill the wrong fields.
    auto guns = Guns("Unknown,ID,Damage,Name,WeaponType\nx,2,1.5,Rifle,Rifle\ny,1,2,Pistol,1\n");
    ASSERT_EQ(guns.size(), 2u);
    EXPECT_EQ(guns[0]->ID, 2);
    EXPECT_FLOAT_EQ(guns[0]->Damage, 1.5f);
    EXPECT_EQ(guns[0]->Name, "Rifle");
    // A value name and its number give the same value.
    EXPECT_EQ(guns[0]->WeaponType, WeaponType::Rifle);
    EXPECT_EQ(guns[1]->WeaponType, WeaponType::Pistol);
    // Columns the file lacks keep their fresh value.
    EXPECT_EQ(guns[0]->Clipsize, 0);
    EXPECT_EQ(guns[0]->Instructions, "");
}

TEST(TableReaderTest, ShortRowKeepsFreshValues) {
    // Two cells under four headers: the missing Damage and Clipsize count as absent columns. An
    // empty cell that is present is different; in the next test it is an error for a number.
    auto guns = Guns("ID,Name,Damage,Clipsize\n7,AK\n");
    ASSERT_EQ(guns.size(), 1u);
    EXPECT_EQ(guns[0]->Name, "AK");
    EXPECT_EQ(guns[0]->Damage, 0.f);
}

TEST(TableReaderTest, BadCellStopsAfterEarlierRows) {
    struct Case {
        const char* row3;
        const char* column;
    };
    // The Damage cells are text, nothing at all, and a number with a trailing letter. The
    // WeaponType cells are a known name in the wrong case and a name that does not exist, so enum
    // names are matched by exact case.
    for (Case c :
         {Case{"3,abc,Pistol", "Damage"}, Case{"3,,Pistol", "Damage"}, Case{"3,1.5x,Pistol", "Damage"},
          Case{"3,1,pistol", "WeaponType"}, Case{"3,1,Laser", "WeaponType"}}) {
        DataList<GunData> list;
        std::string text =
            std::string("ID,Damage,WeaponType\n1,1,Pistol\n2,2,Rifle\n") + c.row3 + "\n4,4,Pistol\n";
        try {
            TableReader::Fill(list, CsvTable::Parse("GunData", text));
            ADD_FAILURE() << c.row3;
        } catch (const DataLoadError& e) {
            EXPECT_EQ(e.Line(), 4) << c.row3;
            EXPECT_NE(std::string(e.what()).find(c.column), std::string::npos) << e.what();
        }
        // The two rows before the fault stay in the list and the good row after it is not reached,
        // so a caller that catches the error holds a partly filled list.
        EXPECT_EQ(list.size(), 2u) << c.row3;
    }
    DataList<GunData> ints;
    // A fraction is refused and not cut to 1; the next value is refused because it is beyond the
    // range of a 32-bit integer.
    EXPECT_THROW(TableReader::Fill(ints, CsvTable::Parse("GunData", "ID\n1.5\n")), DataLoadError);
    EXPECT_THROW(TableReader::Fill(ints, CsvTable::Parse("GunData", "ID\n99999999999\n")), DataLoadError);
}

TEST(TableReaderTest, NumbersReadTheSameUnderAnyLocale) {
    // The new locale owns the facet and deletes it, so the new needs no delete here. The global
    // locale is put back before the checks.
    std::locale saved = std::locale::global(std::locale(std::locale::classic(), new CommaPoint));
    // A leading plus sign and spaces around a number are accepted.
    auto guns = Guns("ID,Damage,ShotSpeed\n+1, 2.25 ,-0.5\n");
    std::locale::global(saved);
    ASSERT_EQ(guns.size(), 1u);
    EXPECT_EQ(guns[0]->ID, 1);
    EXPECT_FLOAT_EQ(guns[0]->Damage, 2.25f);
    EXPECT_FLOAT_EQ(guns[0]->ShotSpeed, -0.5f);
    EXPECT_THROW(Guns("ID,Damage\n1,2,25\n"), DataLoadError);  // a ',' decimal is a cell too many
}

TEST(TableReaderTest, EveryZombieColumnRegisteredOnceAndRoundTrips) {
    const auto& cols = ZombiesData::Schema().Columns();
    // Pins the number of columns, so adding or removing one means changing this figure too.
    EXPECT_EQ(cols.size(), 54u);
    std::string header, row;
    for (size_t i = 0; i < cols.size(); ++i) {
        // Find must return this very entry. If two columns shared a name, one of them would get
        // the address of the other and fail.
        EXPECT_EQ(ZombiesData::Schema().Find(cols[i].name), &cols[i]) << cols[i].name;
        header += (i ? "," : "") + std::string(cols[i].name);
    }
    ZombiesData z;
    z.ID = 100002;
    z.Hp = 12.5f;
    z.DBEnemy = DBEnemy::luren1;
    z.weaponIdel = AnimatorType::weaponIdel;
    z.Boos_Critters = GameEnum::Boos_Critters::Critters;
    // Builds the row with each column's own format(), so reading it back tests both directions.
    // The final loop compares the text of every column, including the fields left at their fresh
    // value.
    for (size_t i = 0; i < cols.size(); ++i) row += (i ? "," : "") + cols[i].format(z);
    DataList<ZombiesData> list;
    TableReader::Fill(list, CsvTable::Parse("ZombiesData", header + "\n" + row + "\n"));
    ASSERT_EQ(list.size(), 1u);
    for (const auto& c : cols) EXPECT_EQ(c.format(*list[0]), c.format(z)) << c.name;
}

// Tables are read again after every reset; what was cut before is reused only for the same text,
// and every read hands out records of its own.
class TableReaderFileTest : public HeadlessWorld {
protected:
    void SetUp() override {
        HeadlessWorld::SetUp();
        oldAssets_ = engine::Application::AssetsDir();
        engine::Application::SetAssetsDir(DataDir() + "/assets");
        std::filesystem::create_directories(DataDir() + "/assets/Datas");
    }
    void TearDown() override {
        // The assets folder is an application-wide setting, so the one saved in SetUp is restored
        // for the tests that follow.
        engine::Application::SetAssetsDir(oldAssets_);
        HeadlessWorld::TearDown();
    }
    // The stream is a temporary that closes at the end of the statement, so the text is complete
    // on disk before the next Read().
    void Write(const std::string& text) { std::ofstream(DataDir() + "/assets/Datas/GunData.csv") << text; }
    DataList<GunData> Read() {
        DataList<GunData> list;
        TableReader::CreateData(list);
        return list;
    }
    std::string oldAssets_;
};

TEST_F(TableReaderFileTest, ARewrittenTableIsReadAsItNowIs) {
    Write("ID,Name\n1,AK\n");
    auto first = Read();
    ASSERT_EQ(first.size(), 1u);
    first[0]->Name = "changed by its holder";
    auto again = Read();
    EXPECT_EQ(again[0]->Name, "AK");
    again[0]->Name = "changed by another holder";
    EXPECT_EQ(Read()[0]->Name, "AK");

    // Deciding by length alone whether the file had changed would hand back the AK row.
    Write("ID,Name\n2,MP\n");  // the same size
    auto second = Read();
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(second[0]->ID, 2);
    EXPECT_EQ(second[0]->Name, "MP");

    // A header that names ID twice is refused, as two cells would compete for one field.
    Write("ID,ID\n1,2\n");
    EXPECT_THROW(Read(), DataLoadError);
    Write("ID,Name\n5,AK\nfive,MP\n");  // a cell that does not convert, on every read
    EXPECT_THROW(Read(), DataLoadError);
    EXPECT_THROW(Read(), DataLoadError);
    Write("ID,Name\n3,UZ\n4,M4\n");
    EXPECT_EQ(Read().size(), 2u);
    const std::shared_ptr<GunData> kept = Read()[1];  // held alone, it outlives its read's list
    Read()[1]->Name = "changed after";
    EXPECT_EQ(kept->ID, 4);
    EXPECT_EQ(kept->Name, "M4");
    // Once the file is gone a read fails, although the same table was read just before; earlier
    // rows are not served in its place.
    std::filesystem::remove(DataDir() + "/assets/Datas/GunData.csv");
    EXPECT_THROW(Read(), DataLoadError);
}
