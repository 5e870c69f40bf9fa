/*
 * Checks the table tools end to end: ParseData reads the tables written by the fixture and writes
 * a level wave file, which is read back and parsed. WriteFile must accept a plain file name and
 * refuse others. MultiKeyDictionary is checked apart, without the fixture.
 */
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/io/Files.h"
#include "foundation/Excel2Asset.h"
#include "foundation/LevelData.h"
#include "foundation/MultiKeyDictionary.h"
#include "game/foundation/DataAssetsFixture.h"

class Excel2AssetTest : public DataAssetsFixture {};

TEST_F(Excel2AssetTest, ParseDataRunsTheGeneratorOnTheLoadedTables) {
    WriteTable("ZombiesData", "ID,Level,ATK,Boos_Critters\n1,A,10,Critters\n2,B,20,Boss\n");
    WriteTable("WaveDataStage", "ID,Wave,WaveCount,Level,BossLevel,BossCount\n1,30,2,A,B,1\n");
    std::string out = DataDir() + "/zombies.json";
    ASSERT_TRUE(Excel2Asset::ParseData(out));
    Class::LevelData table;
    ASSERT_TRUE(Class::LevelData::FromText(*engine::Files::Read(out), table));
    ASSERT_EQ(table.listLevelDatas.size(), 1u);
    // The budget of 30 over tier A's attack of 10 gives three of zombie 1; the last wave then adds
    // boss 2.
    EXPECT_EQ(table.listLevelDatas[0].waveDatas[1].zombiesIdList, (std::vector<int>{1, 1, 1, 2}));
}

TEST_F(Excel2AssetTest, WriteFileStaysInTheEnumFolder) {
    EXPECT_TRUE(Excel2Asset::WriteFile("Kinds.cs", "enum Kinds {}"));
    EXPECT_EQ(*engine::Files::Read(DataDir() + "/Scripts/System/Database/Enum/Kinds.cs"), "enum Kinds {}");
    for (const char* name : {"../Kinds.cs", "/tmp/Kinds.cs", "a/Kinds.cs", "..", ""})
        EXPECT_FALSE(Excel2Asset::WriteFile(name, "x")) << name;
    EXPECT_EQ(Excel2Asset::AssetsRootPath(), DataDir().substr(0, DataDir().find_last_of('/') + 1));
}

TEST(MultiKeyDictionaryTest, ItemAccessAddsContainsKeyDoesNot) {
    MultiKeyDictionary<int, std::string, int> map;
    // Has to come first: item access below creates the inner map, and the lookup must not.
    EXPECT_FALSE(map.ContainsKey(1, "a"));
    EXPECT_TRUE(map.empty());
    EXPECT_TRUE(map[1].empty());
    EXPECT_EQ(map.count(1), 1u);
    map[1]["a"] = 5;
    EXPECT_TRUE(map.ContainsKey(1, "a"));
    EXPECT_FALSE(map.ContainsKey(1, "b"));
}
