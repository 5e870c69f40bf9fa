// Births: one second apart in a wave, one portal cycle each at the portal point; the death
// completion frees the slot and reports the kill.
#include <gtest/gtest.h>

#include "battle/zombies/CreateParticleManager.h"
#include "engine/core/Time.h"
#include "foundation/EventCenter.h"
#include "game/battle/zombies/ZombieFixture.h"

namespace {

class ZombieBirthTest : public ZombieFixture {
protected:
    // Seconds after the release at which each zombie was born.
    std::vector<double> BirthTimes(const std::vector<ZombiesBasic*>& zombies, int maxFrames) {
        std::vector<double> at(zombies.size(), -1.0);
        const double start = engine::Time::TimeSinceStart();
        for (int f = 0; f < maxFrames; ++f) {
            Step();
            for (size_t i = 0; i < zombies.size(); ++i)
                if (at[i] < 0 && zombies[i]->BirthCount > 0) {
                    at[i] = engine::Time::TimeSinceStart() - start;
                    bornAt.push_back(zombies[i]->GetTransform()->Position());
                }
        }
        return at;
    }
    engine::Transform* Spawn(const std::string& name) { return reader->GetTransform()->Find(name); }
    std::vector<glm::vec3> bornAt;  // where each was on its birth frame, in birth order
};

TEST_F(ZombieBirthTest, AWavesZombiesAreBornOneSecondApart) {
    std::vector<ZombiesBasic*> zs{Make(100001), Make(100002), Make(100003)};
    for (ZombiesBasic* z : zs) z->BornAtpoint = Spawn("Spawn0");
    Release({zs[0], zs[1], zs[2]});
    auto at = BirthTimes(zs, 200);
    const double frame = 1.0 / 60;
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(at[i], i, 1.5 * frame) << i;
    EXPECT_EQ(reader->camearvisibleList.size(), 3u);
    EXPECT_TRUE(zs[0]->body->ActiveSelf());
    // Born at the spawn point; it walks off towards its slot afterwards.
    ASSERT_FALSE(bornAt.empty());
    const glm::vec3 spawn = Spawn("Spawn0")->Position();  // the agent stands on the mesh above it
    EXPECT_NEAR(glm::distance(glm::vec2(bornAt[0].x, bornAt[0].z), glm::vec2(spawn.x, spawn.z)), 0.f, 1.f);
}

TEST_F(ZombieBirthTest, ThreeZombiesAtThePortalAreBornAtOneFourAndSevenSeconds) {
    std::vector<ZombiesBasic*> zs{Make(100001), Make(100002), Make(100003)};
    for (ZombiesBasic* z : zs) z->BornAtpoint = Spawn("Du");
    Release({zs[0], zs[1], zs[2]});
    auto at = BirthTimes(zs, 8 * 60);
    const double expected[] = {1.1, 4.2, 7.3};
    // Each hand-over between routines waits for the next frame: a few frames late per cycle.
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(at[i], expected[i], 6.0 / 60) << i;
    EXPECT_LT(at[0], at[1]);
    EXPECT_LT(at[1], at[2]);
}

struct Kills {
    int count = 0;
    void On(int, bool, int) { ++count; }
    Kills() { EventCenter::Listen<EventTypeEnum::ShotAwared>(this, &Kills::On); }
    ~Kills() { EventCenter::Unlisten<EventTypeEnum::ShotAwared>(this, &Kills::On); }
};

TEST_F(ZombieBirthTest, TheDeathCompletionFreesTheSlotAndHandsItOn) {
    Kills kills;
    ZombiesBasic* a = Make(100001);
    a->BornAtpoint = Spawn("Spawn0");
    Release({a});
    ASSERT_TRUE(StepUntilBorn(a));
    engine::Transform* slot = a->point.Get();
    ASSERT_TRUE(slot);
    slots->GetSetAttackPoint(true, slot);
    ZombiesBasic* waiting = Make(100002);
    waiting->m_Hp = 10;
    waiting->m_ZombieState = GameEnum::ZombieState::Shout;
    waiting->GetTransform()->SetPosition(slot->Position() + glm::vec3(0, 0, 50));
    slots->ShotStateZombiessAdd(waiting);
    a->heroesData->SpecialProbability = 10;  // no crawl
    a->Hit("middle", 10000, a->GetTransform()->Position(), false, 0.f);
    ASSERT_TRUE(StepUntil([a] { return a->IsDie; }, 300));
    EXPECT_EQ(kills.count, 1);
    EXPECT_FALSE(slots->GetPointIsUse(slot));
    EXPECT_TRUE(waiting->point == slot);
    EXPECT_TRUE(a->m_Stop);
    EXPECT_FLOAT_EQ(a->m_Hp, 0.f);
    // Recycling returns it to the pool and the reader's lists.
    a->ModeRecycleDataRecycle();
    EXPECT_FALSE(a->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(reader->camearvisibleList.empty());
    EXPECT_EQ(ZombiesResourcesPool::Get()->zombiesObjDic[100001].back().Get(), a);
}

}  // namespace
