// Building a level's waves: the wave file's lookups, the Hero-mode boss spread on a copy, the
// spawn points of early levels, the difficulty scaling, area effects and summons.
#include <gtest/gtest.h>

#include <memory>

#include "../zombies/ZombieFixture.h"
#include "foundation/LevelData.h"
#include "foundation/SaveData.h"
#include "foundation/WaveDataStage.h"

class ReadWaveBuildTest : public ZombieFixture {
protected:
    std::vector<size_t> Build(int level, GameEnum::ModeType mode) {
        auto* m = MediumManager::Instance();
        m->SelectWave = level;
        m->now_Mode = mode;
        reader->EenemyDic.clear();
        reader->InstanceEnemy();
        std::vector<size_t> sizes;
        for (auto& [w, list] : reader->EenemyDic) sizes.push_back(list.size());
        return sizes;
    }
    // A level table of our own in place of the wave file's.
    void Levels(std::vector<Class::ListLevelData> levels) {
        auto data = std::make_shared<Class::LevelData>();
        data->listLevelDatas = std::move(levels);
        MediumManager::Instance()->LevelData = data;
    }
    static Class::ListLevelData Level(int n, std::vector<std::vector<int>> waves) {
        Class::ListLevelData l;
        l.Level = n;
        for (size_t w = 0; w < waves.size(); ++w) {
            Class::waveData d;
            d.wave = static_cast<int>(w);
            d.zombiesIdList = waves[w];
            l.waveDatas.push_back(d);
        }
        return l;
    }
};

// Level 50's last wave holds two bosses: in Hero mode the wave before it gains one.
TEST_F(ReadWaveBuildTest, HeroModeBossSpreadLeavesTheCachedTableUnchanged) {
    auto table = MediumManager::Instance()->Get();
    EXPECT_EQ(Build(50, GameEnum::ModeType::Hero), (std::vector<size_t>{6, 4, 5, 6}));
    EXPECT_EQ(reader->EenemyDic[2].back()->EnemyId, 200001);
    EXPECT_EQ(MediumManager::Instance()->Get(), table) << "parsed once";
    EXPECT_EQ(Build(50, GameEnum::ModeType::Hero), (std::vector<size_t>{6, 4, 5, 6})) << "a second battle";
    EXPECT_EQ(Build(50, GameEnum::ModeType::Mission), (std::vector<size_t>{6, 4, 4, 6}));
}

TEST_F(ReadWaveBuildTest, WaveFileLookups) {
    // The first record of a level wins; an empty wave is a wave; a repeated id makes that many.
    Levels({Level(3, {{100001, 100001, 100001}, {}}), Level(3, {{100002}})});
    EXPECT_EQ(Build(3, GameEnum::ModeType::Mission), (std::vector<size_t>{3, 0}));
    EXPECT_EQ(reader->EenemyDic[0][0]->EnemyId, 100001);
    // A single boss in the last wave, or a single wave, adds nothing in Hero mode.
    Levels({Level(4, {{100001}, {200001}}), Level(5, {{200001, 200001}})});
    EXPECT_EQ(Build(4, GameEnum::ModeType::Hero), (std::vector<size_t>{1, 1}));
    EXPECT_EQ(Build(5, GameEnum::ModeType::Hero), (std::vector<size_t>{2}));
}

TEST_F(ReadWaveBuildTest, EarlyLevelsNeverUseTheLastThreeSpawnPoints) {
    auto* m = MediumManager::Instance();
    SaveData::Instance()->wave = 1;
    const size_t n = reader->hatchTran.size();
    ASSERT_EQ(n, 7u);
    struct Case {
        int level;
        bool late;
    };
    for (Case c : {Case{1, false}, Case{9, false}, Case{10, true}}) {
        m->SelectWave = c.level;
        bool usedLate = false;
        for (int i = 0; i < 60; ++i) {
            ZombiesBasic* z = Make(100001);
            for (size_t k = n - 3; k < n; ++k)
                usedLate = usedLate || z->BornAtpoint == reader->hatchTran[k].Get();
        }
        EXPECT_EQ(usedLate, c.late) << "level " << c.level;
    }
}

TEST_F(ReadWaveBuildTest, DifficultyScalesHitPointsAndDamage) {
    auto* save = SaveData::Instance();
    save->WaveDiffNormal = 2.f;
    save->WaveDiff = 3.f;
    auto row = ZombiesDataMananger::GetHerdData(100001);
    const float hpTest = reader->GetSetWaveDataStage()->HpTest;
    struct Case {
        GameEnum::ModeType mode;
        float a;
    };
    for (Case c : {Case{GameEnum::ModeType::Mission, 2.f}, Case{GameEnum::ModeType::Hero, 3.f}}) {
        MediumManager::Instance()->now_Mode = c.mode;
        ZombiesBasic* z = Make(100001);
        EXPECT_FLOAT_EQ(z->m_Hp, c.a * row->Hp * hpTest);
        EXPECT_FLOAT_EQ(z->heroesData->Hp, z->m_Hp);
        EXPECT_FLOAT_EQ(z->heroesData->Damage, c.a * row->Damage);
        EXPECT_FLOAT_EQ(row->Hp, ZombiesDataMananger::GetHerdData(100001)->Hp)
            << "the table row is untouched";
    }
}

TEST_F(ReadWaveBuildTest, AreaEffectReachesTheCurrentWaveWithinItsRadius) {
    ZombiesBasic* near = Born(100001, 200.f);
    ZombiesBasic* far = Born(100001, 200.f);
    const glm::vec3 at = near->GetTransform()->Position();
    far->GetTransform()->SetPosition(at + glm::vec3(200.f, 0.f, 0.f));
    // Born() releases each into a wave of its own; the current wave is the last.
    reader->SetAddHp(60.f, at, 50.f);
    EXPECT_FLOAT_EQ(far->m_Hp, 200.f) << "not in the current wave";
    reader->EenemyDic[reader->index - 1].emplace_back(near);
    far->m_ZombieState = GameEnum::ZombieState::die;
    reader->EenemyDic[reader->index - 1].emplace_back(far);
    far->GetTransform()->SetPosition(at);
    reader->SetAddHp(60.f, at, 50.f);
    EXPECT_FLOAT_EQ(near->m_Hp, 150.f);
    EXPECT_FLOAT_EQ(far->m_Hp, 200.f) << "a dying zombie is left alone";
}

TEST_F(ReadWaveBuildTest, SummonsActivateOnlyTheParkedOnesFound) {
    Release({Make(100002)});
    reader->IntanceCommonObj(100001, 2, nullptr);
    auto& wave = reader->EenemyDic[reader->index - 1];
    ASSERT_EQ(wave.size(), 3u);
    const size_t ticked = reader->UpdatezombiesBasics.size();
    reader->ActiveCommonObj(100001, 5, reader->hatchTran[0].Get(), false);
    EXPECT_EQ(reader->UpdatezombiesBasics.size(), ticked + 2);
    EXPECT_EQ(wave[1]->W_WaitTime, 0);
    EXPECT_EQ(wave[2]->W_WaitTime, 1);
    EXPECT_TRUE(wave[2]->GetGameObject()->ActiveSelf());
}
