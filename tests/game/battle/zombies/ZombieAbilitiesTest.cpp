// The abilities, the hit reaction, the flyers, the snake and the summoner on the arena's zombies.
#include <gtest/gtest.h>

#include "battle/zombies/AniBankBasic.h"
#include "battle/zombies/AniStates.h"
#include "battle/zombies/FlightZombies.h"
#include "battle/zombies/FsmCom.h"
#include "battle/zombies/HitState.h"
#include "battle/zombies/SnakeZombies.h"
#include "battle/zombies/SpecialAbilities.h"
#include "battle/zombies/SpecialZombiesBasicMananger.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/core/FindObjects.h"
#include "engine/core/Time.h"
#include "foundation/EventCenter.h"
#include "game/battle/zombies/ZombieFixture.h"

namespace {

using GameEnum::SpecialDataDisposeStaet;
using GameEnum::ZombiesSpecialStaet;
using GameEnum::ZombieState;

// Plays abilities on live zombies, mostly by shooting them and stepping until a state appears,
// then reads health, state and the ability's own stage. SetUp switches off the arena's guns so
// that the damage comes from the test's own shots, and it counts hits on the fort through an
// event. TearDown removes that listener before the fixture goes, since the event centre would
// otherwise keep calling a destroyed object.
class ZombieAbilitiesTest : public ZombieFixture {
protected:
    void SetUp() override {
        ZombieFixture::SetUp();
        for (ArenaGun* g : engine::FindObjectsOfType<ArenaGun>()) g->SetEnabled(false);
        EventCenter::Listen<EventTypeEnum::FortBeHit>(this, &ZombieAbilitiesTest::OnFort);
    }
    void TearDown() override {
        EventCenter::Unlisten<EventTypeEnum::FortBeHit>(this, &ZombieAbilitiesTest::OnFort);
        ZombieFixture::TearDown();
    }
    SpecialBasic* Ability(ZombiesBasic* z, SpecialEnemy key) {
        return z->specialZombiesBasic->GetZombiesSpecialStaet(key);
    }
    int fortHits = 0;

public:
    void OnFort(float) { ++fortHits; }
};

TEST_F(ZombieAbilitiesTest, RepeatingAbilitiesWithNoPauseAndNoClipEndTheirUseAtOnceOrNextTick) {
    ZombiesBasic* z = Born(100050, 1000);
    z->m_Stop = true;  // the test ticks the abilities itself
    // A zero here and in each ability's WaitTime removes the pauses, leaving only the ticks the
    // ability itself needs.
    z->heroesData->CollingTime = 0.f;
    struct Case {
        std::unique_ptr<SpecialRepeating> ability;
        int ticksInUse;  // ticks after the first that the use lasts
    };
    std::vector<Case> cases;
    cases.push_back({std::make_unique<SpecialCure>(z), 0});
    cases.push_back({std::make_unique<SpecialFlame>(z), 0});
    cases.push_back({std::make_unique<SpecialSummon>(z), 1});
    for (auto& c : cases) {
        c.ability->WaitTime = 0.f;
        // Each case starts from Walk, and the last check in the loop wants the zombie back in
        // Walk, so an ability must restore the state it interrupted.
        z->m_ZombieState = ZombieState::Walk;
        c.ability->OnStart();
        EXPECT_EQ(c.ability->zombiesSpecialStaet, ZombiesSpecialStaet::Active);
        c.ability->OnUpdate();
        for (int i = 0; i < c.ticksInUse; ++i) {
            // Still in use after the first tick. Only the summon case enters this loop; the cure
            // and the flame have finished by then.
            EXPECT_TRUE(c.ability->GetDataDisposeStaet());
            c.ability->OnUpdate();
        }
        EXPECT_EQ(c.ability->specialDataDisposeStaet, SpecialDataDisposeStaet::DisposeData);
        EXPECT_EQ(z->m_ZombieState, ZombieState::Walk);
    }
}

TEST_F(ZombieAbilitiesTest, TheDashRollIsMadeOncePerLife) {
    reader->WaveDataStage->RunRatio = 10;  // always dashes
    ZombiesBasic* z = Born(100001, 1000);  // a critter without ability: the hit state's branch B
    ASSERT_TRUE(StepUntil([&] { return z->m_ZombieState == ZombieState::Walk; }, 120));
    Step(30);
    Shot(z, "middle", 10);
    ASSERT_TRUE(StepUntil([&] { return z->HitState->IsOpenDesh; }, 10));
    // The dash changes the movement state to Run as well, so the zombie keeps running once the
    // dash is over.
    EXPECT_TRUE(z->HitState->WalkCutRun);
    EXPECT_EQ(z->MovezombieState, ZombieState::Run);
    EXPECT_EQ(Ability(z, SpecialEnemy::Dash)->zombiesSpecialStaet, ZombiesSpecialStaet::Active);
    ASSERT_TRUE(StepUntil([&] { return z->M_hit == ZombieState::One; }, 200));
    // The ability stays at Exit, and the later hit below finds it used up.
    EXPECT_EQ(Ability(z, SpecialEnemy::Dash)->zombiesSpecialStaet, ZombiesSpecialStaet::Exit);
    // A later hit on the running zombie plays a run-hit clip, no second dash.
    ASSERT_TRUE(StepUntil([&] { return z->currentState == ZombieState::Run; }, 120));
    Shot(z, "middle", 10);
    Step(3);
    EXPECT_FALSE(z->HitState->IsOpenDesh);
    // Either side's clip is accepted, as the test does not fix which one is played.
    EXPECT_TRUE(z->HitState->hitAni == AnimatorType::Run_Get_Hit_L_1 ||
                z->HitState->hitAni == AnimatorType::Run_Get_Hit_R_1);
}

TEST_F(ZombieAbilitiesTest, InvincibleFirstHitCountsThenNothingForCollingTime) {
    ZombiesBasic* z = Born(100013, 1000);
    ASSERT_TRUE(StepUntil([&] { return z->m_ZombieState == ZombieState::Walk; }, 120));
    Step(10);
    Shot(z, "middle", 100);
    EXPECT_FLOAT_EQ(z->m_Hp, 900.f);
    Step(3);
    // The immunity starts a few frames after the first hit, which is why that hit still takes 100
    // and the next one takes nothing.
    EXPECT_EQ(z->M_hit, ZombieState::Invincible);
    EXPECT_EQ(z->HitState->hitAni, AnimatorType::None);
    Shot(z, "middle", 100);
    EXPECT_FLOAT_EQ(z->m_Hp, 900.f);
    // Turns the cooling time from seconds into frames, with five more as slack.
    Step(static_cast<int>(60 * z->heroesData->CollingTime) + 5);
    EXPECT_EQ(z->M_hit, ZombieState::One);
    Shot(z, "middle", 100);
    EXPECT_FLOAT_EQ(z->m_Hp, 800.f);
    EXPECT_EQ(Ability(z, SpecialEnemy::Invincible)->zombiesSpecialStaet, ZombiesSpecialStaet::Exit);
}

TEST_F(ZombieAbilitiesTest, ResurgenceRisesEarlyWhenHealthIsFullAndASecondLethalHitKills) {
    ZombiesBasic* z = Born(100023, 100);
    Step(10);
    Shot(z, "middle", 500);
    // The lethal hit of 500 leaves 1 health instead of killing, which keeps the zombie alive for
    // the rise.
    EXPECT_FLOAT_EQ(z->m_Hp, 1.f);
    ASSERT_TRUE(StepUntil([&] { return z->m_ZombieState == ZombieState::Resurgence; }, 10));
    EXPECT_FLOAT_EQ(z->ResurgenceHp, 100.f);
    Shot(z, "middle", 30);  // the rise's pool takes it
    // During the rise, damage comes off the second pool: 100 less 30 leaves 70.
    EXPECT_FLOAT_EQ(z->ResurgenceHp, 70.f);
    // The wait below lasts at most six seconds, far less than 100, so reaching Exit in that time
    // means that full health ended the regeneration. AddTime below 100 confirms it.
    z->heroesData->CollingTime = 100.f;  // health, not time, ends the regeneration
    auto* res = dynamic_cast<SpecialResurgence*>(Ability(z, SpecialEnemy::Resurgence));
    res->WaitResurgebcxceTime = 1.f;
    ASSERT_TRUE(StepUntil([&] { return res->zombiesSpecialStaet == ZombiesSpecialStaet::Exit; }, 60 * 6));
    EXPECT_LT(res->AddTime, 100.f);
    EXPECT_FLOAT_EQ(z->m_Hp, 100.f);
    EXPECT_FLOAT_EQ(z->ResurgenceHp, 0.f);
    // The ability is struck off the list after one use, so the next lethal hit has nothing to
    // catch it.
    EXPECT_TRUE(z->SpecialEnemyList.empty());
    Shot(z, "middle", 500);
    EXPECT_EQ(z->m_ZombieState, ZombieState::die);
}

TEST_F(ZombieAbilitiesTest, FissionSurvivesItsLethalHitForOneTick) {
    ZombiesBasic* z = Born(100018, 100);
    Step(10);
    Shot(z, "middle", 500);
    // Unlike the resurgence, which drops health to 1, this ability leaves it at 100 and GetIsDie
    // answers false. The death follows within ten frames, and only then does health reach 0.
    EXPECT_FLOAT_EQ(z->m_Hp, 100.f);  // unchanged by the lethal hit
    EXPECT_FALSE(z->GetIsDie(500));
    ASSERT_TRUE(StepUntil([&] { return z->m_ZombieState == ZombieState::die; }, 10));
    EXPECT_FLOAT_EQ(z->m_Hp, 0.f);
}

TEST_F(ZombieAbilitiesTest, AFlyerStrikesOncePerLapAndTheFastKindHopsTwiceAsFast) {
    auto* flyer = dynamic_cast<FlightZombies*>(Born(100039, 100000));
    auto* fast = dynamic_cast<FlightZombies*>(Born(100057, 100000));
    ASSERT_TRUE(flyer && fast);
    const int points = static_cast<int>(slots->FlightList().size());
    // One lap of the slow one: six hops of 1.5 s after the approach.
    StepUntil([&] { return flyer->Strikes == 1; }, 60 * 60);
    ASSERT_EQ(flyer->Strikes, 1);
    // Timing runs from one strike to the next, which leaves out the approach. Six points at 1.5 s
    // make a lap of 9 s, and the fast kind needs 0.75 s a point, or 4.5 s.
    double first = engine::Time::TimeSinceStart();
    StepUntil([&] { return flyer->Strikes == 2; }, 60 * 60);
    EXPECT_NEAR(engine::Time::TimeSinceStart() - first, 1.5 * points, 0.2);  // a frame a hop at most
    // The fast flyer has been striking while the slow one was timed, so its count is already
    // unknown here. Timing starts at its next strike rather than in the middle of a lap.
    int at = fast->Strikes;
    StepUntil([&] { return fast->Strikes == at + 1; }, 60 * 60);
    first = engine::Time::TimeSinceStart();
    StepUntil([&] { return fast->Strikes == at + 2; }, 60 * 60);
    EXPECT_NEAR(engine::Time::TimeSinceStart() - first, 0.75 * points, 0.2);
    // The fort's hit events may come later than the strikes, so they get up to ten more seconds.
    StepUntil([&] { return fortHits >= 2; }, 600);
    EXPECT_GE(fortHits, 2);
}

TEST_F(ZombieAbilitiesTest, ADiverShotDownBeforeItsDiveHurtsOnlyTheZombiesAround) {
    auto* diver = dynamic_cast<FlightZombies*>(Born(100040, 100));
    ASSERT_TRUE(diver);
    Step(30);
    diver->Hit("middle", 500, diver->GetTransform()->Position(), false, 0.f);
    ASSERT_TRUE(StepUntil([&] { return diver->IsDie; }, 10));
    // Read on the frame the diver is found dead, before the wait for its object to switch off.
    EXPECT_EQ(fortHits, 0);
    ASSERT_TRUE(StepUntil([&] { return !diver->GetGameObject()->ActiveSelf(); }, 120));
}

TEST_F(ZombieAbilitiesTest, SnakesWaitForAFreeBornPointAndAReusedOneRisesAgain) {
    // With both born points taken, the snake has nowhere to rise and must stay hidden for the
    // whole second that follows.
    slots->SetBornStatus(0, true);
    slots->SetBornStatus(1, true);
    auto* snake = dynamic_cast<SnakeZombies*>(Born(100058, 100));
    ASSERT_TRUE(snake);
    Step(60);
    EXPECT_FALSE(snake->m_Animator->GetGameObject()->ActiveSelf());  // hidden, waiting
    slots->SetBornStatus(1, false);
    ASSERT_TRUE(StepUntil([&] { return snake->m_ZombieState == ZombieState::Attack; }, 600));
    EXPECT_EQ(snake->index, 1);  // the first point is in use
    EXPECT_TRUE(snake->m_Animator->GetGameObject()->ActiveSelf());
    // Freed before the kill so that the reused snake finds both points open and can choose again.
    slots->SetBornStatus(0, false);
    Shot(snake, "middle", 500);
    ASSERT_TRUE(StepUntil([&] { return !snake->GetGameObject()->ActiveSelf(); }, 60 * 12));
    // The death gives the point back; otherwise it would stay taken for later snakes.
    EXPECT_FALSE(slots->BornAttackPoint[1].IsUse);
    // From the pool again: placed and risen anew.
    ZombiesBasic* again = Make(100058);
    ASSERT_EQ(again, snake);
    // The pooled object still carries the values of its last life, so both the full and the
    // current health are set again before the release.
    again->heroesData->Hp = again->m_Hp = 100;
    Release({again});
    ASSERT_TRUE(StepUntil([&] { return snake->m_ZombieState == ZombieState::Attack; }, 60 * 10));
    // It rose at point 1 the first time, so 0 shows that the place was chosen anew and not kept
    // from its last life.
    EXPECT_EQ(snake->index, 0);
}

TEST_F(ZombieAbilitiesTest, SummonedZombiesAreReleasedOneSecondApartUnlessAtAPosition) {
    Born(100003, 100);  // a released wave to summon into
    // Instances are made first and activated in a second call, with the same id and count in both.
    reader->IntanceCommonObj(100001, 3, nullptr);
    engine::Transform* at = reader->GetTransform()->Find("Spawn2");
    reader->ActiveCommonObj(100001, 3, at, false);
    std::vector<ZombiesBasic*> summoned;
    // The list also holds the zombie of the released wave, so entries are picked by id, and empty
    // references are skipped.
    for (const auto& r : reader->UpdatezombiesBasics)
        if (r && r->EnemyId == 100001) summoned.push_back(r.Get());
    ASSERT_EQ(summoned.size(), 3u);
    // The waits are 0, 1 and 2 seconds, in the order of the list.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(summoned[i]->W_WaitTime, i);
    reader->IntanceCommonObj(100002, 2, nullptr);
    // The true flag asks for a release at the given position, which leaves every wait at 0 so that
    // they come out together.
    reader->ActiveCommonObj(100002, 2, at, true);
    for (const auto& r : reader->UpdatezombiesBasics) {
        if (r && r->EnemyId == 100002) {
            EXPECT_EQ(r->W_WaitTime, 0);
        }
    }
}

}  // namespace
