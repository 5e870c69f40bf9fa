// Attack slots: rotation, the hand-on of a freed slot, ties and the distance cap.
#include <gtest/gtest.h>

#include "battle/zombies/HeroMananger.h"
#include "game/battle/zombies/ZombieFixture.h"

namespace {

// Covers how attack slots are given out and passed on. Zombies are parked at chosen distances from
// a slot and entered in the waiting list, then the slot is freed through GetSetAttackPoint. The
// tests read who received it from each zombie's point and from the length of the waiting list.
class HeroManangerTest : public ZombieFixture {
protected:
    // A parked zombie standing at `at`, waiting (Shout) for a slot.
    ZombiesBasic* Waiting(int id, const glm::vec3& at) {
        ZombiesBasic* z = Make(id);
        z->GetTransform()->SetPosition(at);
        z->m_ZombieState = GameEnum::ZombieState::Shout;
        z->m_Hp = 10;
        slots->ShotStateZombiessAdd(z);
        return z;
    }
};

TEST_F(HeroManangerTest, SlotsAreHandedOutInRotationWhateverTheirUse) {
    std::vector<engine::Transform*> got;
    // Asks for two more slots than the list holds so that the rotation wraps: with 20 slots,
    // request 20 returns slot 0 again. The ranged points below rotate on their own, three to a
    // round.
    for (size_t i = 0; i < slots->AttackPointDic.size() + 2; ++i) got.push_back(slots->LoadActionPoint());
    EXPECT_EQ(got[0], slots->AttackPointDic[0].Transform.Get());
    EXPECT_EQ(got[19], slots->AttackPointDic[19].Transform.Get());
    EXPECT_EQ(got[20], slots->AttackPointDic[0].Transform.Get());
    EXPECT_EQ(slots->LoadLongActionPoint(), slots->longAttackPoint[0].Transform.Get());
    EXPECT_EQ(slots->LoadLongActionPoint(), slots->longAttackPoint[1].Transform.Get());
    EXPECT_EQ(slots->LoadLongActionPoint(), slots->longAttackPoint[2].Transform.Get());
    EXPECT_EQ(slots->LoadLongActionPoint(), slots->longAttackPoint[0].Transform.Get());
}

TEST_F(HeroManangerTest, AFreedSlotGoesToTheNearestWaitingNearZombieLaterOnATie) {
    engine::Transform* slot = slots->AttackPointDic[10].Transform.Get();
    glm::vec3 p = slot->Position();
    slots->GetSetAttackPoint(true, slot);
    EXPECT_TRUE(slots->GetPointIsUse(slot));
    ZombiesBasic* ranged = Waiting(100031, p + glm::vec3(0, 0, 10));  // nearest, but ranged
    ZombiesBasic* far = Waiting(100001, p + glm::vec3(0, 0, 300));
    ZombiesBasic* tieA = Waiting(100002, p + glm::vec3(100, 0, 0));
    ZombiesBasic* tieB = Waiting(100003, p + glm::vec3(-100, 0, 0));
    // Distances are 10 for the ranged zombie, 300 for the far one and 100 for each of the tied
    // pair. The ranged one is passed over, and of the pair the one added later wins.
    slots->GetSetAttackPoint(false, slot);
    // Handing the slot on does not mark it as used: it reads as free while tieB already holds it
    // as its point.
    EXPECT_FALSE(slots->GetPointIsUse(slot));
    EXPECT_TRUE(tieB->point == slot);
    EXPECT_EQ(tieB->m_ZombieState, GameEnum::ZombieState::Idel);
    EXPECT_FALSE(tieA->point);
    EXPECT_FALSE(ranged->point == slot);
    // The winner leaves the waiting list, so three of the four remain.
    EXPECT_EQ(slots->ShotSatateZombies.size(), 3u);
    (void)far;
}

TEST_F(HeroManangerTest, AWaitingZombieBeyondTenThousandUnitsIsNeverGivenTheSlot) {
    engine::Transform* slot = slots->AttackPointDic[0].Transform.Get();
    // One unit past the cap; being the only candidate does not help it, and it stays in the
    // waiting list.
    ZombiesBasic* z = Waiting(100001, slot->Position() + glm::vec3(0, 0, 10001));
    slots->GetSetAttackPoint(false, slot);
    EXPECT_FALSE(z->point);
    EXPECT_EQ(slots->ShotSatateZombies.size(), 1u);
    // The nearest ranged target; none when all are 10000 or more away.
    EXPECT_EQ(slots->LongAttckTarget({-310, 100, 0}), slots->longAttackTarget[0].Transform.Get());
    EXPECT_EQ(slots->LongAttckTarget({0, 100, 20000}), nullptr);
}

}  // namespace
