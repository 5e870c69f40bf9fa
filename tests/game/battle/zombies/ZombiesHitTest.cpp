// The hit model on born zombies in the arena: zone hits, the saving rules, head and arm loss,
// area hits and heals, the kill prediction, stuns and slows.
#include <gtest/gtest.h>

#include "battle/zombies/AttackState.h"
#include "battle/zombies/FsmCom.h"
#include "engine/render/Renderer.h"
#include "foundation/EventCenter.h"
#include "game/battle/zombies/ZombieFixture.h"

namespace {

// Records the hit events in the order they arrive. Only Damage and Cure add to floats, so an index
// into floats does not match the same index into keys. The object registers its own address, so it
// must stay in place while it listens, and the destructor has to remove the same four handlers or
// the event centre would call into a dead object.
struct Heard {
    std::vector<std::string> keys;
    std::vector<float> floats;
    bool headFlag = false;
    void Head(glm::vec3, float) { keys.push_back("Head"); }
    void Damage(float d, bool isdie, glm::vec3) {
        keys.push_back(isdie ? "Damage(true)" : "Damage(false)");
        floats.push_back(d);
    }
    void Cure(float amount, glm::vec3) {
        keys.push_back("Cure");
        floats.push_back(amount);
    }
    void Awared(int, bool head, int) {
        keys.push_back("ShotAwared");
        headFlag = head;
    }
    Heard() {
        EventCenter::Listen<EventTypeEnum::ShowZombiesHead>(this, &Heard::Head);
        EventCenter::Listen<EventTypeEnum::ShowZombiesHitDamage>(this, &Heard::Damage);
        EventCenter::Listen<EventTypeEnum::CureHpShow>(this, &Heard::Cure);
        EventCenter::Listen<EventTypeEnum::ShotAwared>(this, &Heard::Awared);
    }
    ~Heard() {
        EventCenter::Unlisten<EventTypeEnum::ShowZombiesHead>(this, &Heard::Head);
        EventCenter::Unlisten<EventTypeEnum::ShowZombiesHitDamage>(this, &Heard::Damage);
        EventCenter::Unlisten<EventTypeEnum::CureHpShow>(this, &Heard::Cure);
        EventCenter::Unlisten<EventTypeEnum::ShotAwared>(this, &Heard::Awared);
    }
};

using ZombiesHitTest = ZombieFixture;

TEST_F(ZombiesHitTest, ZoneShotsLowerHitPointsAndKillAtZero) {
    struct Case {
        float hp, damage;
        bool walking;
        float hpAfter;
        GameEnum::ZombieState state, reaction;
    };
    using S = GameEnum::ZombieState;
    // The first row takes exactly the full hit points, 100 - 100 = 0, and dies. The other two are
    // left with 101 - 100 = 1 and differ only in the state before the shot. Born's default
    // probability of 10 keeps the crawl from saving the first one.
    const Case cases[] = {
        {100, 100, false, 0, S::die, S::One},
        {101, 100, true, 1, S::Walk, S::Hit},   // walking: a reaction is due
        {101, 100, false, 1, S::Idel, S::One},  // standing: none
    };
    for (const Case& c : cases) {
        ZombiesBasic* z = Born(100002, c.hp);
        if (c.walking) {
            z->MovezombieState = S::Walk;
            z->m_ZombieState = S::Walk;
        } else {
            z->m_ZombieState = S::Idel;
        }
        Shot(z, "middle", c.damage);
        EXPECT_FLOAT_EQ(z->m_Hp, c.hpAfter) << c.hp;
        EXPECT_EQ(z->m_ZombieState, c.state) << c.hp;
        EXPECT_EQ(z->M_hit, c.reaction) << c.hp;
        EXPECT_EQ(z->hitTag, "middle");
    }
}

// Ten in eleven of 220 lives is 200 expected crawls. The standard deviation is about 4.3, so the
// bounds of 181 to 217 leave roughly four deviations on either side.
TEST_F(ZombiesHitTest, TheCrawlChanceIsOncePerLifeAtTenInElevenForProbabilityZero) {
    ZombiesBasic* z = Born(100002, 100, 0.f);
    int crawls = 0;
    const int lives = 220;
    for (int i = 0; i < lives; ++i) {
        // One zombie serves for all the lives, so whatever a hit changes must be put back: the
        // per-birth objects, the list of specials, the hit points and the state. Otherwise a later
        // round would start with its one chance already used.
        z->Info(z->EnemyId);  // a fresh life's per-birth objects
        z->SpecialEnemyList.clear();
        z->m_Hp = 100;
        z->m_ZombieState = GameEnum::ZombieState::Idel;
        Shot(z, "middle", 100);
        if (z->m_ZombieState == GameEnum::ZombieState::Crawl) {
            ++crawls;
            EXPECT_FLOAT_EQ(z->m_Hp, 1.f);
            // A second lethal hit in the same life does not roll again.
            z->m_ZombieState = GameEnum::ZombieState::Idel;
            // The crawl left 1 hit point, so 5 is lethal again. The state was set back to Idel
            // first, so that die can only come from this shot.
            Shot(z, "middle", 5);
            EXPECT_EQ(z->m_ZombieState, GameEnum::ZombieState::die);
        }
    }
    EXPECT_GT(crawls, 180);
    EXPECT_LT(crawls, 218);
    // Probability 10 never crawls.
    ZombiesBasic* never = Born(100001, 100, 10.f);
    Shot(never, "middle", 100);
    EXPECT_EQ(never->m_ZombieState, GameEnum::ZombieState::die);
}

TEST_F(ZombiesHitTest, AKillingHeadShotTakesTheHeadAndTheDeathCountsAsAHeadshot) {
    Heard heard;
    ZombiesBasic* z = Born(100003, 100);
    Shot(z, "Head", 100);
    EXPECT_FALSE(z->head->Enabled());
    // Stops here if fewer than two events came, since the next lines index the list.
    ASSERT_GE(heard.keys.size(), 2u);
    EXPECT_EQ(heard.keys[0], "Damage(false)");
    EXPECT_EQ(heard.keys[1], "Head");
    // The headshot is reported when the death completes, not when the shot lands, so the test has
    // to step until IsDie before it looks at the last event.
    ASSERT_TRUE(StepUntil([z] { return z->IsDie; }, 600));
    EXPECT_EQ(heard.keys.back(), "ShotAwared");
    EXPECT_TRUE(heard.headFlag);
    EXPECT_EQ(z->hitTag, "");
    // The next life is whole again.
    z->SetNewMethod(true);
    EXPECT_TRUE(z->head->Enabled());
}

TEST_F(ZombiesHitTest, AnArmGoesOnlyAtHalfHitPointsOrBelow) {
    ZombiesBasic* z = Born(100001, 100);
    // Full hit points are 100, so the limit is 50: 60 left keeps the arm, and exactly 50 loses it.
    Shot(z, "armL", 40);  // 60 left
    EXPECT_TRUE(z->armL->Enabled());
    Shot(z, "armL", 10);  // 50 left
    EXPECT_FALSE(z->armL->Enabled());
    EXPECT_TRUE(z->attackState->AttackL);
    EXPECT_FALSE(z->attackState->AttackR);
    EXPECT_TRUE(z->armR->Enabled());
}

TEST_F(ZombiesHitTest, AreaHitsIgnoreInvincibilityAndHealsStopAtFullHitPoints) {
    Heard heard;
    ZombiesBasic* a = Born(100001, 100);
    // 20 - 30 would be -10, but the hit points stop at 0. An area kill ends in blowUp where a zone
    // shot ends in die.
    a->m_Hp = 20;
    a->M_hit = GameEnum::ZombieState::Invincible;
    a->Dmage(30, false);
    EXPECT_EQ(a->m_ZombieState, GameEnum::ZombieState::blowUp);
    EXPECT_FLOAT_EQ(a->m_Hp, 0.f);
    // Invincible zone hits take nothing.
    ZombiesBasic* b = Born(100002, 100);
    b->M_hit = GameEnum::ZombieState::Invincible;
    Shot(b, "middle", 30);
    EXPECT_FLOAT_EQ(b->m_Hp, 100.f);
    EXPECT_EQ(b->hitTag, "");
    b->M_hit = GameEnum::ZombieState::One;
    b->m_Hp = 80;
    // Negative damage heals: 80 + 50 = 130 is cut to the full 100. The event still carries the -50
    // asked for, not the 20 gained.
    b->Dmage(-50, false);
    EXPECT_FLOAT_EQ(b->m_Hp, 100.f);
    ASSERT_FALSE(heard.floats.empty());
    EXPECT_EQ(heard.keys.back(), "Cure");
    EXPECT_FLOAT_EQ(heard.floats.back(), -50.f);
    // An ordinary zombie's kill is never predicted: the crawl chance may save it.
    EXPECT_FALSE(b->GetIsDie(1000));
}

TEST_F(ZombiesHitTest, ASecondStunIsIgnoredAndASlowDuringAStunDoesNotSlow) {
    ZombiesBasic* z = Born(100002, 100);
    using T = GameEnum::AniSpeedType;
    z->StopAniOrWaitMinusSpeed(T::Sleep, 2.f);
    EXPECT_EQ(z->AuxiliaryState, GameEnum::ZombieState::SkillMiuns);
    Step(6);  // the tick's first stun step
    EXPECT_TRUE(z->SkillisActive);
    z->StopAniOrWaitMinusSpeed(T::Sleep, 5.f);  // ignored
    z->StopAniOrWaitMinusSpeed(T::MinusSpeed, 5.f);
    // The slow replaces the recorded type although the stun is still running, so this field alone
    // does not tell which effect is at work.
    EXPECT_EQ(z->m_aniSpeedType, T::MinusSpeed);
    Step(6);
    ASSERT_TRUE(z->FsmCom);
    EXPECT_FALSE(z->FsmCom->M_FsmMananger->IsMiuns);  // the slow step did nothing
    // The earlier tween (the stun's, 2 s) ends the effect.
    Step(120);
    // 6 + 6 + 120 = 132 frames, about 2.2 s at sixty a second: past the first stun's 2 s but well
    // short of the 5 s asked for later. Had either later call restarted the timer, the effect
    // would still be on.
    EXPECT_EQ(z->AuxiliaryState, GameEnum::ZombieState::One);
    EXPECT_EQ(z->m_aniSpeedType, T::One);
}

}  // namespace
