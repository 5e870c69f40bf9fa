// The wave reader's release routine, wave timer and tick on the zombie arena (real zombies).
#include <gtest/gtest.h>

#include <vector>

#include "../zombies/ZombieFixture.h"
#include "engine/core/Time.h"
#include "foundation/MediumManager.h"

namespace {
struct ReleaseCase {
    const char* name;
    int waves;
    bool killAtRelease;           // wave 0 dies the frame it is released
    float settingUntil;           // isSetting holds until this second (0: never)
    float timeScale;              // for the whole run
    std::vector<float> expected;  // release instants after ZombiesActive, seconds
};
}  // namespace

class ReadWaveTest : public ZombieFixture {
protected:
    void Waves(int n) {
        for (int w = 0; w < n; ++w)
            for (int i = 0; i < 2; ++i) reader->EenemyDic[w].emplace_back(Make(100001));
    }
    // Steps `seconds` after ZombiesActive and returns the instants at which `index` grew.
    std::vector<float> Run(const ReleaseCase& c, float seconds) {
        auto* m = MediumManager::Instance();
        engine::Time::SetTimeScale(c.timeScale);
        m->isSetting = c.settingUntil > 0.f;
        reader->ZombiesActive();
        std::vector<float> at;
        int seen = reader->index;
        const int frames = static_cast<int>(seconds * 60.f);
        for (int f = 1; f <= frames; ++f) {
            Step();
            const float t = f / 60.f;
            if (m->isSetting && t >= c.settingUntil) m->isSetting = false;
            while (reader->index > seen) {
                ++seen;
                at.push_back(t);
                if (c.killAtRelease && seen == 1)
                    for (auto& z : reader->EenemyDic[0]) z->m_Hp = 0.f;
            }
        }
        engine::Time::SetTimeScale(1.f);
        return at;
    }
};

class ReadWaveReleaseTest : public ReadWaveTest, public ::testing::WithParamInterface<ReleaseCase> {};

TEST_P(ReadWaveReleaseTest, ReleaseInstants) {
    const ReleaseCase& c = GetParam();
    Waves(c.waves);
    std::vector<float> at = Run(c, 33.f);
    ASSERT_EQ(at.size(), c.expected.size());
    // Each run of the routine starts the next by name, which costs a frame a wave.
    for (size_t i = 0; i < at.size(); ++i)
        EXPECT_NEAR(at[i], c.expected[i], (1.5f + static_cast<float>(i)) / 60.f) << "wave " << i;
    if (c.expected.size() == static_cast<size_t>(c.waves)) {
        EXPECT_FALSE(reader->CanDepenTime) << "the timer stops after the last wave";
        EXPECT_EQ(reader->index, c.waves);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReadWaveReleaseTest,
    ::testing::Values(ReleaseCase{"OneWave", 1, false, 0.f, 1.f, {2.f}},
                      ReleaseCase{"AllDeadWithinASecond", 2, true, 0.f, 1.f, {2.f, 3.5f}},
                      ReleaseCase{"ThirteenSecondTimer", 3, false, 0.f, 1.f, {2.f, 16.5f, 31.f}},
                      // The 2 s wait goes on; the timer, started at 3 s, stands still until 5 s.
                      ReleaseCase{"IsSettingStopsOnlyTheTimer", 2, false, 5.f, 1.f, {2.f, 18.5f}},
                      ReleaseCase{"TimeScaleZeroStopsAll", 2, false, 0.f, 0.f, {}}),
    [](const ::testing::TestParamInfo<ReleaseCase>& info) { return std::string(info.param.name); });

TEST_F(ReadWaveTest, OutReleaseNeverPassesTheLastWave) {
    Waves(2);
    reader->OutReleaseEnemy();
    reader->OutReleaseEnemy();
    reader->OutReleaseEnemy();
    EXPECT_EQ(reader->index, 2);
    EXPECT_EQ(reader->UpdatezombiesBasics.size(), 4u);
}

// 50 fixed steps a second at 0.02 s: the zombies are ticked on every second one.
TEST_F(ReadWaveTest, TicksOnEverySecondFixedStep) {
    Waves(1);
    reader->OutReleaseEnemy();
    int ticks = 0;
    float last = reader->ResetWaitTime;
    for (int f = 0; f < 60; ++f) {
        Step();
        if (reader->ResetWaitTime < last) ++ticks;
        last = reader->ResetWaitTime;
    }
    EXPECT_NEAR(ticks, 25, 1);
}

TEST_F(ReadWaveTest, IsAllDieOnTheCurrentWaveOnly) {
    Waves(2);
    EXPECT_TRUE(reader->IsAllDie()) << "nothing released counts as dead";
    reader->OutReleaseEnemy();
    EXPECT_FALSE(reader->IsAllDie());
    for (auto& z : reader->EenemyDic[0]) z->m_Hp = 0.f;
    EXPECT_TRUE(reader->IsAllDie());
    reader->EenemyDic[1].clear();
    reader->OutReleaseEnemy();
    EXPECT_TRUE(reader->IsAllDie()) << "an empty wave counts as dead";
}
