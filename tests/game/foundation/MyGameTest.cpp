/*
 * Checks how MyGame fills its tables from CSV files when its instance is first reached, and how it
 * reports a table that cannot be read. Tests write the files first and then call
 * MyGame::Instance(), because the rows are read at that moment and kept across later scene
 * changes. A fault ends the loading at that table, leaves the later tables empty and is available
 * both from BootFault() and in the error log. The remaining tests cover access from inside a scene
 * builder, the stricter keyed form of DataManager and the ordering of guns by star.
 */
#include <gtest/gtest.h>

#include "engine/core/SceneManager.h"
#include "foundation/DataManager.h"
#include "foundation/MyGame.h"
#include "game/foundation/DataAssetsFixture.h"

class MyGameTest : public DataAssetsFixture {};

TEST_F(MyGameTest, LoadsEveryTableOnceAndSurvivesSceneChanges) {
    // The larger ID comes first on purpose, so that sorted rows could not pass for rows in file
    // order.
    WriteTable("ZombiesData", "ID,Hp\n100002,10\n100001,20\n");
    WriteTable("AndroidEvntData", "ToKen,EventName\nabc,stage_start\ndef,700006\n");
    MyGame* game = MyGame::Instance();
    EXPECT_EQ(MyGame::BootFault(), "");
    ASSERT_EQ(game->m_zombieDatas.size(), 2u);
    EXPECT_EQ(game->m_zombieDatas[0]->ID, 100002);  // file order
    // The event column accepts a name, as in the first row, or a number, as here: 700006 is read
    // as deeplink.
    EXPECT_EQ(game->androidEvntDatas[1]->EventName, AttributionEventType::deeplink);

    engine::SceneManager::Register("Other", [](engine::Scene&) {});
    engine::SceneManager::LoadScene("Other");
    Step(2);
    // The file now holds one row. If a later access read it again, the count below would drop from
    // 2 to 1.
    WriteTable("ZombiesData", "ID\n1\n");
    EXPECT_EQ(MyGame::Instance(), game);
    EXPECT_EQ(game->m_zombieDatas.size(), 2u);
}

struct LoadFaultCase {
    const char* table;
    const char* text;  // nullptr: the file is missing
    // Compared only in the GunData cases, against the rows left in m_gunData.
    size_t rowsKept;
    // Start of the expected message. The rest of the text is free to vary.
    const char* fault;
};

class MyGameFaultTest : public DataAssetsFixture, public ::testing::WithParamInterface<LoadFaultCase> {};

TEST_P(MyGameFaultTest, FirstFaultStopsThatTableAndTheLaterOnes) {
    const LoadFaultCase& c = GetParam();
    WriteTable("ZombiesData", "ID\n1\n");
    WriteTable("PlayerData", "ID,Hp\n1,100\n");
    // DiffData is given a readable row, so finding it empty later shows that loading stopped
    // before it, not that there was nothing to load.
    WriteTable("DiffData", "ID\n1\n");
    if (c.text)
        WriteTable(c.table, c.text);
    else
        std::filesystem::remove(AssetsPath() / "Datas" / (std::string(c.table) + ".csv"));
    MyGame* game = MyGame::Instance();
    // rfind with position 0 matches only at the very start, so this is a prefix test. On failure
    // the full message is printed.
    EXPECT_EQ(MyGame::BootFault().rfind(c.fault, 0), 0u) << MyGame::BootFault();
    EXPECT_TRUE(engine::Log::Contains(c.fault, engine::LogLevel::Error));
    EXPECT_EQ(game->m_zombieDatas.size(), 1u);
    EXPECT_EQ(game->m_playerData.size(), 1u);
    if (std::string(c.table) == "GunData") {
        EXPECT_EQ(game->m_gunData.size(), c.rowsKept);
    }
    EXPECT_TRUE(game->m_diffDatas.empty());
    EXPECT_TRUE(game->androidEvntDatas.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Faults, MyGameFaultTest,
    ::testing::Values(LoadFaultCase{"GunData", "ID,Name\n1,a\n1,b\n", 0, "table GunData, line 3"},
                      LoadFaultCase{"GunData", "ID,Name\n1,a\n2,b,c\n", 0, "table GunData, line 3"},
                      LoadFaultCase{"GunData", "ID,Damage\n1,1\n2,2\n3,x\n", 2,
                                    "table GunData, line 4: column Damage"},
                      LoadFaultCase{"WaveDataStage", nullptr, 0, "table WaveDataStage: the asset"}));

TEST_F(MyGameTest, TablesAreThereWhenFirstReachedInsideABuilder) {
    WriteTable("ZombiesData", "ID\n1\n2\n");
    size_t rows = 0;
    engine::SceneManager::Register("Boot",
                                   [&](engine::Scene&) { rows = MyGame::Instance()->m_zombieDatas.size(); });
    // The builder runs before this call returns, so the captured reference to `rows` is still
    // valid and already filled.
    engine::SceneManager::LoadSceneImmediate("Boot");
    EXPECT_EQ(rows, 2u);
}

TEST_F(MyGameTest, KeyedFormNeedsEveryColumn) {
    WriteTable("PlayerData", "ID,Name,Hp,FortHp\n1,hero,100,500\n");
    std::map<std::string, std::shared_ptr<PlayerData>> byKey;
    DataManager::Instance()->CreateData(byKey);
    ASSERT_EQ(byKey.count("1"), 1u);
    EXPECT_FLOAT_EQ(byKey["1"]->FortHp, 500.f);

    // FortHp is missing here, and the keyed form throws. The lists loaded by MyGame are more
    // lenient: tables with only an ID column load in the tests above.
    WriteTable("PlayerData", "ID,Name,Hp\n1,hero,100\n");
    std::map<std::string, std::shared_ptr<PlayerData>> partial;
    EXPECT_THROW(DataManager::Instance()->CreateData(partial), DataLoadError);
}

TEST_F(MyGameTest, SortGunDatasGroupsByStar) {
    WriteTable("GunData", "ID,Star\n1,2\n2,1\n3,9\n4,1\n5,0\n");
    MyGame* game = MyGame::Instance();
    game->SortGunDatas();
    std::vector<int> ids;
    for (const auto& g : game->m_gunData) ids.push_back(g->ID);
    // Star 0 gives 5, star 1 gives 2 and 4 in file order, and star 2 gives 1. ID 3, with star 9,
    // is not in the result.
    EXPECT_EQ(ids, (std::vector<int>{5, 2, 4, 1}));
}
