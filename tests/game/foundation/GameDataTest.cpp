// The shipped tables and level wave file agree with each other and with what the code expects.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "foundation/DBEnemy.h"
#include "foundation/DamageDataManager.h"
#include "foundation/DiffDataManager.h"
#include "foundation/ExpDataManager.h"
#include "foundation/Help.h"
#include "foundation/MyGame.h"
#include "foundation/PlayerDataManager.h"
#include "foundation/PrizeDataManager.h"
#include "foundation/SignInDataManager.h"
#include "foundation/SkillDataManager.h"
#include "foundation/StageSpriteDataManager.h"
#include "support/HeadlessWorld.h"

// Starts each test from the loaded game tables and an index of zombies by ID. The index borrows
// pointers from m_zombieDatas, so it holds only while that list is unchanged.
class GameDataTest : public HeadlessWorld {
protected:
    void SetUp() override {
        HeadlessWorld::SetUp();
        game = MyGame::Instance();
        // A failed ASSERT in SetUp makes the test framework skip the test body, so no test runs on
        // tables that did not load.
        ASSERT_EQ(MyGame::BootFault(), "");
        for (const auto& z : game->m_zombieDatas) zombies[z->ID] = z.get();
    }
    MyGame* game = nullptr;
    std::map<int, const ZombiesData*> zombies;
};

TEST_F(GameDataTest, ZombieKindsCoverEveryModel) {
    // Counts rows, not index entries, since a repeated ID would vanish in the map. Together with a
    // hit for each kind below, equal counts leave no room for a spare or doubled row.
    EXPECT_EQ(game->m_zombieDatas.size(), EnumNames<DBEnemy>::Entries().size());
    for (const auto& e : EnumNames<DBEnemy>::Entries()) {
        auto it = zombies.find(static_cast<int>(e.value));
        ASSERT_NE(it, zombies.end()) << e.name;
        EXPECT_EQ(it->second->DBEnemy, e.value) << e.name;
    }
    for (const auto& [id, z] : zombies) {
        EXPECT_GT(z->Hp, 0) << id;
        EXPECT_GT(z->Damage, 0) << id;
        EXPECT_GE(z->Scale, 1) << id;
        // Relies on the enum keeping A to F in one run. The generator divides a wave's budget by
        // the mean attack of these tiers, so zero is not allowed here.
        if (z->Level >= ZombiesLevel::A && z->Level <= ZombiesLevel::F) {
            EXPECT_GT(z->ATK, 0) << id;
        }
        // These two kinds bring in other zombies, so CommonID must name a row that exists; for the
        // others it must be 0.
        if (z->Special == SpecialEnemy::Summon || z->Special == SpecialEnemy::Fission) {
            EXPECT_TRUE(zombies.count(z->CommonID)) << id;
            EXPECT_GT(z->SummonCount, 0) << id;
            EXPECT_NE(z->SummonAni, AnimatorType::None) << id;
        } else {
            EXPECT_EQ(z->CommonID, 0) << id;
        }
        // 0 stands for no weapon and skips the range check.
        if (z->WeaponID != 0) {
            EXPECT_GE(z->WeaponID, 500001) << id;
            EXPECT_LE(z->WeaponID, 500006) << id;
            EXPECT_NE(z->weaponIdel, AnimatorType::None) << id;
        }
        // Comparing two conditions checks both ways: 100058 is a Snake, and no other row is.
        EXPECT_EQ(z->Special == SpecialEnemy::Snake, id == 100058) << id;
    }
}

TEST_F(GameDataTest, WaveFileMatchesTheStages) {
    auto table = Help::GetWaveDataJsonToObject();
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(game->m_waveDatas.size(), 495u);
    ASSERT_EQ(table->listLevelDatas.size(), game->m_waveDatas.size());
    std::vector<double> strength;  // the health of a level's zombies as spawned at difficulty 1
    for (size_t i = 0; i < game->m_waveDatas.size(); ++i) {
        const WaveDataStage& stage = *game->m_waveDatas[i];
        const Class::ListLevelData& level = table->listLevelDatas[i];
        // IDs run from 1 without gaps, so the stage at index 0 has ID 1 and both lists can be
        // walked with one index.
        EXPECT_EQ(stage.ID, static_cast<int>(i) + 1);
        EXPECT_EQ(level.Level, stage.ID);
        ASSERT_EQ(static_cast<int>(level.waveDatas.size()), stage.WaveCount) << stage.ID;
        int count = 0;
        double health = 0;
        for (size_t w = 0; w < level.waveDatas.size(); ++w) {
            EXPECT_EQ(level.waveDatas[w].wave, static_cast<int>(w));
            EXPECT_FALSE(level.waveDatas[w].zombiesIdList.empty()) << stage.ID;
            for (int id : level.waveDatas[w].zombiesIdList) {
                // Must stop the test: operator[] below would insert a null pointer for an unknown
                // id and then read through it.
                ASSERT_TRUE(zombies.count(id)) << "level " << stage.ID << " id " << id;
                bool boss = zombies[id]->Boos_Critters == GameEnum::Boos_Critters::Boss;
                // A boss may stand only in the level's last wave.
                EXPECT_TRUE(!boss || w + 1 == level.waveDatas.size()) << stage.ID;
                // A zombie with Hp 100 on a stage with HpTest 2 adds 200.
                health += zombies[id]->Hp * stage.HpTest;
            }
            count += static_cast<int>(level.waveDatas[w].zombiesIdList.size());
        }
        // The first five levels stay small: at most 12 zombies over all waves together.
        if (stage.ID <= 5) {
            EXPECT_LE(count, 12);
        }
        strength.push_back(health);
    }
    // Difficulty rises smoothly: each run of 25 levels is harder than the one before.
    double previousRun = 0;
    // 495 levels make 19 full runs and a last one of 20, so both the end of the run and the
    // divisor are capped.
    for (size_t start = 0; start < strength.size(); start += 25) {
        double run = 0;
        for (size_t i = start; i < std::min(start + 25, strength.size()); ++i) run += strength[i];
        run /= static_cast<double>(std::min<size_t>(25, strength.size() - start));
        // After a run averaging 10000 the next must lie above 10200 and below 22000. The added
        // 2000 gives the first run, compared with 0, room to pass.
        EXPECT_GT(run, previousRun * 1.02) << "levels from " << start + 1;
        EXPECT_LT(run, previousRun * 2.0 + 2000) << "levels from " << start + 1;
        previousRun = run;
    }
}

TEST_F(GameDataTest, StagesRiseSmoothlyAndTheirTiersHaveKinds) {
    std::map<GameEnum::Boos_Critters, std::set<ZombiesLevel>> tiers;
    // Collects which tiers exist for common zombies and for bosses, because a tier may have one
    // and lack the other.
    for (const auto& [id, z] : zombies) tiers[z->Boos_Critters].insert(z->Level);
    const WaveDataStage* previous = nullptr;
    for (const auto& s : game->m_waveDatas) {
        // Level is a string of one-letter tier names: "AAB" checks A twice and B once. A letter
        // without common zombies would leave the generator nothing to draw.
        for (char c : s->Level) {
            EXPECT_TRUE(tiers[GameEnum::Boos_Critters::Critters].count(
                *EnumFromText<ZombiesLevel>(std::string(1, c))))
                << s->ID << " " << c;
        }
        // Boss letters matter only where bosses are asked for.
        if (s->BossCount > 0) {
            for (char c : s->BossLevel) {
                EXPECT_TRUE(tiers[GameEnum::Boos_Critters::Boss].count(
                    *EnumFromText<ZombiesLevel>(std::string(1, c))))
                    << s->ID << " " << c;
            }
        }
        EXPECT_EQ(s->Wave, s->WaveB);
        EXPECT_GE(s->WaveType, 1);
        EXPECT_LE(s->WaveType, 6);
        EXPECT_TRUE(s->Bronze < s->Silver && s->Silver < s->Gold) << s->ID;
        // The first stage has no predecessor. Equal neighbours pass, so values may stay level but
        // never fall.
        if (previous) {
            EXPECT_GE(s->Wave, previous->Wave) << s->ID;
            EXPECT_GE(s->WaveCount, previous->WaveCount) << s->ID;
            EXPECT_GE(s->HpTest, previous->HpTest) << s->ID;
            EXPECT_GE(s->LevelHp, previous->LevelHp) << s->ID;
            EXPECT_GE(s->Gold, previous->Gold) << s->ID;
        }
        previous = s.get();
    }
}

TEST_F(GameDataTest, KeyedTablesHoldEveryKeyTheGameAsksFor) {
    // Must stop the test on a wrong size, since the loop indexes up to 26.
    ASSERT_EQ(game->m_gunData.size(), 27u);
    for (int i = 0; i < 27; ++i) {
        const GunData& g = *game->m_gunData[i];
        EXPECT_EQ(g.ID, i + 1);
        // ID, enum number and enum name must agree, since guns are looked up by WeaponType
        // elsewhere in this test.
        EXPECT_EQ(static_cast<int>(g.WeaponType), g.ID);
        EXPECT_GE(g.Clipsize, 1);
        EXPECT_GE(g.Star, 1);
        EXPECT_LE(g.Star, 4);
        EXPECT_GT(g.TotalPrice, 0);
        EXPECT_EQ(g.Name, EnumName(g.WeaponType));
        EXPECT_NE(DamageDataManager::GetDamageInfo(g.WeaponType), nullptr);
    }
    ASSERT_EQ(game->m_skillDatas.size(), 11u);
    for (int i = 1; i <= 11; ++i) {
        auto s = SkillDataManager::GetSkillInfo(i);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(static_cast<int>(s->SkillType), i);
        // The final cooldown may equal the starting one but not exceed it.
        EXPECT_LE(s->FinalCD, s->CD);
    }
    for (int i = 1; i <= 101; ++i) EXPECT_NE(ExpDataManager::GetExpInfo(i), nullptr);
    for (int i = 1; i <= 15; ++i) EXPECT_NE(SignInDataManager::GetSignInInfo(i), nullptr);
    for (int i = 1; i <= 13; ++i) EXPECT_NE(PrizeDataManager::GetPrizeInfo(i), nullptr);
    for (int i = 1; i <= 58; ++i) EXPECT_NE(StageSpriteDataManager::GetStageSpriteInfo(i), nullptr);
    EXPECT_NE(DiffDataManager::GetDiffInfo(1), nullptr);
    EXPECT_NE(PlayerDataManager::GetPlayerInfo(), nullptr);
    ASSERT_EQ(game->m_levelRewardDatas.size(), 9u);
    for (const auto& r : game->m_levelRewardDatas) {
        EXPECT_NE(r->RewardType, RewardType::Box3);
        EXPECT_NE(r->RewardType, RewardType::Card1);
    }
    for (const auto& e : game->m_equipDatas) {
        bool found = false;
        // Each equip must point at an existing skill row; several equips may share one.
        for (const auto& s : game->m_equipskillDatas) found |= s->ID == e->SkillID;
        EXPECT_TRUE(found) << e->Name;
    }
    for (const char* name :
         {"stage_start", "stage_end", "ad", "ad_cache_start", "ad_cache_end", "set_player_id", "deeplink"}) {
        int rows = 0;
        // Adds 1 per matching row, so both a missing and a doubled event fail.
        for (const auto& e : game->eventDatas) rows += e->EventName == name;
        EXPECT_EQ(rows, 1) << name;
    }
    std::map<std::string, int> panels;
    for (const auto& t : game->m_languageDatas) ++panels[t->Panel];
    // operator[] gives 0 for a panel without texts, so a missing panel fails the comparison
    // instead of crashing.
    EXPECT_GE(panels["Login"], 2);
    EXPECT_GE(panels["Loading"], 2);
    EXPECT_GE(panels["Tips"], 3);
    // Stands last so that errors logged by the lookups above count too. The front() call runs only
    // on failure, when the list has an entry.
    EXPECT_TRUE(engine::Log::Captured().empty()) << engine::Log::Captured().front().text;
}
