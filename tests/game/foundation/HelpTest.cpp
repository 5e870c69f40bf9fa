// The level wave file: its reader and the seeded generator on a tiny table set.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/io/Files.h"
#include "foundation/Help.h"
#include "foundation/MyGame.h"
#include "game/foundation/DataAssetsFixture.h"

namespace {
// Sets only ID, tier, attack and the boss flag; the other fields keep their defaults.
std::shared_ptr<ZombiesData> Zombie(int id, ZombiesLevel tier, float atk, bool boss = false) {
    auto z = std::make_shared<ZombiesData>();
    z->ID = id;
    z->Level = tier;
    z->ATK = atk;
    z->Boos_Critters = boss ? GameEnum::Boos_Critters::Boss : GameEnum::Boos_Critters::Critters;
    return z;
}
// wave is the attack budget of one wave, not a number of waves; that is waveCount. The letters of
// level and bossLevel name the tiers to draw from.
std::shared_ptr<WaveDataStage> Stage(int id, int wave, int waveCount, std::string level,
                                     std::string bossLevel, int bossCount) {
    auto s = std::make_shared<WaveDataStage>();
    s->ID = id;
    s->Wave = wave;
    s->WaveCount = waveCount;
    s->Level = std::move(level);
    s->BossLevel = std::move(bossLevel);
    s->BossCount = bossCount;
    return s;
}
}  // namespace

class HelpTest : public DataAssetsFixture {
protected:
    // Two equal zombies in tier A, a stronger one in B, the only boss in C, and one in tier One,
    // which the generator must ignore. A test may add rows, since each test gets its own fixture.
    Help::ZombieRows zombies{Zombie(1, ZombiesLevel::A, 10), Zombie(2, ZombiesLevel::A, 10),
                             Zombie(3, ZombiesLevel::B, 20), Zombie(9, ZombiesLevel::C, 100, true),
                             Zombie(8, ZombiesLevel::One, 5)};
    // The same place from which GetWaveDataJsonToObject reads.
    std::string Out() const { return (AssetsPath() / "AssetsBundle" / "zombies.json").string(); }
    // Seeds first, so a run depends only on its stages and seed, then parses the written file, so
    // the tests judge what reached the disk and not the generator's memory.
    Class::LevelData Generate(const Help::StageRows& stages, uint64_t seed = 7) {
        engine::Random::Seed(seed);
        std::string error;
        EXPECT_TRUE(Help::WaveDataLoad(zombies, stages, Out(), &error)) << error;
        Class::LevelData table;
        EXPECT_TRUE(Class::LevelData::FromText(*engine::Files::Read(Out()), table));
        return table;
    }
};

TEST_F(HelpTest, GeneratesWavesWithBossesInTheLastOnly) {
    // The second stage names boss tier C but asks for 0 bosses, so zombie 9 must not appear in it.
    Class::LevelData table = Generate({Stage(1, 40, 3, "AB", "C", 2), Stage(2, 30, 2, "A", "C", 0)});
    ASSERT_EQ(table.listLevelDatas.size(), 2u);
    const auto& l1 = table.listLevelDatas[0];
    EXPECT_EQ(l1.Level, 1);
    ASSERT_EQ(l1.waveDatas.size(), 3u);
    for (int w = 0; w < 3; ++w) {
        EXPECT_EQ(l1.waveDatas[w].wave, w);
        const auto& ids = l1.waveDatas[w].zombiesIdList;
        int bosses = static_cast<int>(std::count(ids.begin(), ids.end(), 9));
        // Zombie 9 is the only boss, so counting it counts bosses: 0, 0 and 2 over the three
        // waves.
        EXPECT_EQ(bosses, w == 2 ? 2 : 0);
        if (w == 2) {
            EXPECT_EQ(ids[ids.size() - 1], 9);  // bosses follow the common zombies
        }
        for (int id : ids) EXPECT_NE(id, 8);  // tier One joins no pool
    }
    for (const auto& w : table.listLevelDatas[1].waveDatas)
        EXPECT_EQ(std::count(w.zombiesIdList.begin(), w.zombiesIdList.end(), 9), 0);
    EXPECT_EQ(Help::zombiesdata, std::nullopt);  // pools dropped after the run
    EXPECT_TRUE(engine::Log::Contains("关卡数据导入完成"));
}

TEST_F(HelpTest, SameSeedSameFileAndCompactShape) {
    Help::StageRows stages{Stage(1, 40, 3, "AB", "C", 1)};
    Generate(stages, 42);
    std::string first = *engine::Files::Read(Out());
    Generate(stages, 42);
    EXPECT_EQ(*engine::Files::Read(Out()), first);
    // rfind with position 0 can match only at the start, so this is a prefix test that pins member
    // names, their order and the missing spaces.
    EXPECT_EQ(
        first.rfind("{\"listLevelDatas\":[{\"Level\":1,\"waveDatas\":[{\"wave\":0,\"zombiesIdList\":[", 0),
        0u);
    EXPECT_EQ(first.back(), '\n');
    EXPECT_EQ(first.find(' '), std::string::npos);
}

TEST_F(HelpTest, PicksTiersByCount) {
    // The helpers below work on static pools that WaveDataLoad otherwise sets up and drops. Called
    // directly, they need the pools created and filled first, and reset at the end so that no
    // later test finds them.
    Help::zombiesdata = Help::Pools{};
    Help::ZpmbiesDatacClassify(zombies);
    // More picks than letters: the letters in order, then random ones.
    Help::GetZombiesData("C", 3, GameEnum::Boos_Critters::Boss);
    // One pick takes the letter C, the two others draw from the same single letter, and its only
    // boss is 9.
    EXPECT_EQ(Help::bossIdList, (std::vector<int>{9, 9, 9}));
    // A tier without bosses adds nothing for its pick.
    Help::GetZombiesData("AC", 2, GameEnum::Boos_Critters::Boss);
    // The three nines are gone: each call starts a new list.
    EXPECT_EQ(Help::bossIdList, (std::vector<int>{9}));
    // Fewer picks than letters: random letters, A twice as likely as B.
    int fromA = 0;
    for (int i = 0; i < 300; ++i) {
        Help::GetZombiesData("AAB", 1, GameEnum::Boos_Critters::Critters);
        ASSERT_EQ(Help::crittersList.size(), 1u);
        // Zombie 3 is the only one in tier B, so any other id came from A.
        fromA += Help::crittersList[0] != 3;
    }
    // Two of three letters are A, so about 200 of 300 draws are expected. The limits lie almost
    // five standard deviations away, so chance hardly ever breaks the test.
    EXPECT_GT(fromA, 160);
    EXPECT_LT(fromA, 240);
    EXPECT_FLOAT_EQ(Help::GetZOmbiesSumAtk("AB", 60), 4.f);  // 60 / mean(10, 20)
    Help::zombiesdata.reset();
}

// Sets the drawn list by hand, which takes chance out, and checks that a wave gets at most one
// change towards its budget, even if it still misses it.
TEST_F(HelpTest, OneCorrectionTowardsTheBudget) {
    Help::zombiesdata = Help::Pools{};
    Help::ZpmbiesDatacClassify(zombies);
    struct Case {
        std::vector<int> drawn;
        int budget;
        std::vector<int> wave;
    };
    // The first draw sums to 20+10+20+10 = 60, so zombie 2 goes and 50 remains. The second sums to
    // 50 and drops to 40, below 45, without being refilled. The third has 30 of 60 and gains just
    // one zombie, reaching 40.
    for (const Case& c : {Case{{3, 1, 3, 2}, 50, {3, 1, 3}},  // over: the weakest, the last of equals, goes
                          Case{{3, 2, 1, 2}, 45, {3, 1, 2}},  // its first occurrence goes
                          Case{{3, 1}, 60, {3, 1, 1}},        // short: one more weakest
                          Case{{3, 1}, 30, {3, 1}}}) {        // exact: unchanged
        Help::crittersList = c.drawn;
        // No expected wave contains 9: with the arguments used here the bosses stay out.
        Help::bossIdList = {9};
        Class::waveData wave;
        Help::RnadomZombiesData(*Stage(1, c.budget, 1, "A", "", 0), wave, false, 0);
        EXPECT_EQ(wave.zombiesIdList, c.wave);
    }
    Help::zombiesdata.reset();
}

TEST_F(HelpTest, RejectsEmptyTierAndZeroAtkWithoutWriting) {
    // Tier D now has a zombie but no attack to divide the budget by, so it must fail like an empty
    // tier.
    zombies.push_back(Zombie(4, ZombiesLevel::D, 0));
    struct Case {
        std::shared_ptr<WaveDataStage> stage;
        const char* fault;
    };
    // In order: a tier without zombies, a letter that is no tier, a tier with zero attack, an
    // unknown boss letter, bosses wanted without boss letters, and no letters at all.
    for (const Case& c : {Case{Stage(12, 40, 2, "AE", "", 0), "stage 12: tier E"},
                          Case{Stage(13, 40, 2, "AX", "", 0), "stage 13: tier X"},
                          Case{Stage(14, 40, 2, "D", "", 0), "stage 14: tier D"},
                          Case{Stage(15, 40, 2, "A", "Q", 1), "stage 15"},
                          Case{Stage(16, 40, 2, "A", "", 2), "stage 16: no tier letters"},
                          Case{Stage(17, 40, 2, "", "", 0), "stage 17: no tier letters"}}) {
        std::string error;
        // A good stage goes first, so the check below also shows that levels already generated are
        // not written when a later one fails.
        EXPECT_FALSE(Help::WaveDataLoad(zombies, {Stage(1, 30, 1, "A", "", 0), c.stage}, Out(), &error));
        // Compares only the start of the message, which must name the stage.
        EXPECT_EQ(error.rfind(c.fault, 0), 0u) << error;
        EXPECT_FALSE(engine::Files::Exists(Out()));
        // The pools must go on failure too, as they do after a good run.
        EXPECT_EQ(Help::zombiesdata, std::nullopt);
    }
}

TEST_F(HelpTest, ReaderMatchesMemberNamesIgnoringCase) {
    // Names differ in case, one member is unknown, one list is empty and one is null; the file
    // must still load, with null read as no waves.
    WriteAsset(
        "AssetsBundle/zombies.json",
        R"({"LISTLEVELDATAS":[{"level":2,"extra":true,"WaveDatas":[{"Wave":0,"zombiesidlist":[5,5,6]},)"
        R"({"wave":1,"zombiesIdList":[]}]},{"Level":2,"waveDatas":null}]})");
    auto table = Help::GetWaveDataJsonToObject();
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->listLevelDatas.size(), 2u);
    const Class::ListLevelData* level = table->Find(2);
    // Compares addresses, so Find must return the entry inside the table, not a copy.
    ASSERT_EQ(level, &table->listLevelDatas[0]);  // the first of two with the same number
    ASSERT_EQ(level->waveDatas.size(), 2u);
    EXPECT_EQ(level->waveDatas[0].zombiesIdList, (std::vector<int>{5, 5, 6}));
    EXPECT_TRUE(level->waveDatas[1].zombiesIdList.empty());
    EXPECT_TRUE(table->listLevelDatas[1].waveDatas.empty());

    // No JSON at all, a text where a number belongs, and an array in place of the root object.
    for (const char* bad : {"not json", R"({"listLevelDatas":[{"Level":"one"}]})", "[1,2]"}) {
        WriteAsset("AssetsBundle/zombies.json", bad);
        // Drops the message of the previous round, which would otherwise satisfy the check.
        engine::Log::ClearCaptured();
        EXPECT_EQ(Help::GetWaveDataJsonToObject(), nullptr) << bad;
        EXPECT_TRUE(engine::Log::Contains("level wave file unreadable", engine::LogLevel::Error)) << bad;
    }
}

TEST_F(HelpTest, AnUnchangedWaveFileIsParsedOnceAndStillCheckedEveryRead) {
    WriteTable("ZombiesData", "ID\n100\n");
    WriteTable("WaveDataStage", "ID\n1\n");
    // ids is pasted into the JSON list as it stands, so it must be numbers parted by commas.
    auto file = [](int level, const char* ids) {
        return std::string(R"({"listLevelDatas":[{"Level":)") + std::to_string(level) +
               R"(,"waveDatas":[{"wave":0,"zombiesIdList":[)" + ids + "]}]}]}";
    };
    // Clears the log first, so the flag tells whether this very read reported a misfit.
    auto read = [] {
        engine::Log::ClearCaptured();
        auto table = Help::GetWaveDataJsonToObject();
        const bool reported =
            engine::Log::Contains("level wave file AssetsBundle/zombies", engine::LogLevel::Error);
        return std::make_pair(table, reported);
    };
    WriteAsset("AssetsBundle/zombies.json", file(1, "100,7"));
    const auto [first, firstReported] = read();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(firstReported);  // zombie 7 is not in the table
    const auto [again, againReported] = read();
    // The same pointer, so the file was not parsed into a second table, yet the misfit is reported
    // again.
    EXPECT_EQ(again, first);
    EXPECT_TRUE(againReported);
    // The same text against a zombie table that now holds 7 fits.
    MyGame::Instance()->m_zombieDatas.push_back(std::make_shared<ZombiesData>());
    // Only the table in memory changes. The report stops, so the check uses the current zombies
    // and not a remembered result.
    MyGame::Instance()->m_zombieDatas.back()->ID = 7;
    EXPECT_FALSE(read().second);
    // Takes zombie 7 out again, and the same file is reported once more.
    MyGame::Instance()->m_zombieDatas.pop_back();
    EXPECT_TRUE(read().second);
    // Text of the same length with other ids is read anew, and so is the first text after a bad one.
    WriteAsset("AssetsBundle/zombies.json", file(1, "100,100"));
    const auto [changed, changedReported] = read();
    ASSERT_NE(changed, nullptr);
    EXPECT_EQ(changed->listLevelDatas[0].waveDatas[0].zombiesIdList, (std::vector<int>{100, 100}));
    // Both ids are 100, which the table holds.
    EXPECT_FALSE(changedReported);
    WriteAsset("AssetsBundle/zombies.json", "not json");
    // A broken file gives null, not the last good table.
    EXPECT_EQ(read().first, nullptr);
    WriteAsset("AssetsBundle/zombies.json", file(1, "100,7"));
    const auto [back, backReported] = read();
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->listLevelDatas[0].waveDatas[0].zombiesIdList, (std::vector<int>{100, 7}));
    EXPECT_TRUE(backReported);
}

// The stage table asks for levels 1 and 2 and the zombie table holds 100 and 200; each case breaks
// one of these links, except the first, which fits.
TEST_F(HelpTest, AWaveFileThatDoesNotFitTheTablesIsReportedOncePerProblem) {
    WriteTable("ZombiesData", "ID\n100\n200\n");
    WriteTable("WaveDataStage", "ID\n1\n2\n");
    auto level = [](int n, const char* ids) {
        return std::string(R"({"Level":)") + std::to_string(n) +
               R"(,"waveDatas":[{"wave":0,"zombiesIdList":[)" + ids + "]}]}";
    };
    auto file = [](const std::vector<std::string>& levels) {
        std::string list;
        for (const auto& l : levels) list += (list.empty() ? "" : ",") + l;
        return R"({"listLevelDatas":[)" + list + "]}";
    };
    struct Case {
        std::string text;
        std::vector<std::string> problems;
    };
    // Repeats are merged: 999 stands twice in a wave but once in the message, after 7 in rising
    // order, and a level listed three times gives one message. A file without levels gives a
    // single message rather than one per missing level.
    const std::vector<Case> cases = {
        {file({level(1, "100"), level(2, "200,100")}), {}},
        {"{}", {"lists no levels"}},
        {R"({"listLevelDatas":null})", {"lists no levels"}},
        {file({}), {"lists no levels"}},
        {file({level(1, "100")}), {"level 2 is missing"}},
        {file({level(1, "100,999,7,999"), level(2, "200")}),
         {"level 1 names zombie ids the zombie table does not hold: 7, 999"}},
        {file({level(1, "100"), level(2, "200"), level(1, "100"), level(1, "100")}),
         {"level 1 is listed more than once"}},
        {file({level(1, "100"), R"({"Level":2,"waveDatas":[]})"}), {"level 2 has no zombies in any wave"}},
        {file({level(1, "100"), R"({"Level":2})"}), {"level 2 has no zombies in any wave"}},
    };
    for (const Case& c : cases) {
        WriteAsset("AssetsBundle/zombies.json", c.text);
        engine::Log::ClearCaptured();
        // A file that can be read but does not fit is still returned; null is kept for unreadable
        // ones.
        EXPECT_NE(Help::GetWaveDataJsonToObject(), nullptr) << c.text;
        std::vector<std::string> errors;
        for (const auto& e : engine::Log::Captured())
            if (e.level == engine::LogLevel::Error) errors.push_back(e.text);
        std::vector<std::string> expected;
        for (const auto& p : c.problems) expected.push_back("level wave file AssetsBundle/zombies: " + p);
        // Compares whole lists, so an extra, missing or reordered error fails.
        EXPECT_EQ(errors, expected) << c.text;
    }
}

TEST_F(HelpTest, WaveSaveFillsIdsByModelKindAndNamesTheTarget) {
    // Two rows share the model luren1, to show that the first one supplies the id.
    WriteTable("ZombiesData", "ID,DBEnemy\n100002,luren1\n100099,luren1\n");
    std::vector<Class::WaveData> layouts(1);
    layouts[0].dBEnemies.resize(1);
    // The 0 is to be replaced by 100002. No row has the model wenzi, so that entry keeps its 7 and
    // an error is logged.
    layouts[0].dBEnemies[0].dBEnemies = {{0, DBEnemy::luren1}, {7, DBEnemy::wenzi}};
    engine::GameObject* target = engine::GameObject::Create("layout");
    Help::WaveSave(&layouts, target, 12);
    EXPECT_EQ(layouts[0].dBEnemies[0].dBEnemies[0].id, 100002);
    EXPECT_EQ(layouts[0].dBEnemies[0].dBEnemies[1].id, 7);
    EXPECT_TRUE(engine::Log::Contains("wenzi该怪物不存在！", engine::LogLevel::Error));
    EXPECT_EQ(target->Name(), "12");
    // Without layouts there is nothing to fill, but the target is still renamed.
    Help::WaveSave(nullptr, target, 3);
    EXPECT_EQ(target->Name(), "3");
}

TEST_F(HelpTest, TextRollShowCountsUpToTheEnd) {
    std::string a, b;
    // The callbacks write to locals, which must live until the rolls have ended.
    Help::TextRollShow([&](const std::string& t) { a = t; }, 3, 10);
    Help::TextRollShow([&](const std::string& t) { b = t; }, 99, 40, 1.f, 1.f);
    Step(15);  // a quarter second
    EXPECT_NE(a, "");
    EXPECT_NE(a, "3 + 10");
    EXPECT_EQ(b, "");  // still in its delay
    // Now 75 steps, or 1.25 seconds, have passed: the first roll is done, while the second has
    // left its delay of one second and is a quarter through.
    Step(60);
    EXPECT_EQ(a, "3 + 10");
    EXPECT_NE(b, "40");
    // At 2.25 seconds the second roll's delay and duration, one second each, are both over.
    Step(60);
    EXPECT_EQ(b, "40");
}
