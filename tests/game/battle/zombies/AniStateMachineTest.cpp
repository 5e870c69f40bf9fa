// The animation side of a zombie: the state machine's switching and slow mode, the banks' draws,
// the states' clips and periods, and the clip events installed at birth, on the arena's zombies.
#include <gtest/gtest.h>

#include "battle/zombies/AniBankBoss.h"
#include "battle/zombies/AniEvent.h"
#include "battle/zombies/AniStates.h"
#include "battle/zombies/AttackState.h"
#include "battle/zombies/FsmCom.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/core/FindObjects.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/navigation/NavMeshAgent.h"
#include "foundation/EventCenter.h"
#include "game/battle/zombies/ZombieFixture.h"

namespace {

using T = AnimatorType;

// A state that writes what the machine asks of it.
class Journal : public FsmBase {
public:
    // All the states of a machine write to one log, so it shows the order of calls across states.
    // The log is borrowed and has to outlive them.
    Journal(std::vector<std::string>* log, std::string tag) : log_(log), tag_(std::move(tag)) {}
    void OnStart(AnimatorType, bool cut) override { log_->push_back(tag_ + " start " + (cut ? "cut" : "-")); }
    void OnExit() override { log_->push_back(tag_ + " exit"); }
    void OnUpdate() override { log_->push_back(tag_ + " tick"); }

private:
    std::vector<std::string>* log_;
    std::string tag_;
};

// Tests here work on zombies from Born, either through the zombie's own machine or through a
// separate one filled with journal states. The fort counters are fed by OnFort once a test has
// registered it for the fort's hits.
class AniStateMachineTest : public ZombieFixture {
protected:
    // A fresh machine of the zombie's with journal states for the types.
    std::unique_ptr<FsmMananger> JournalMachine(ZombiesBasic* z, std::initializer_list<T> types) {
        // Separate from the zombie's own machine: nothing ticks it but the test's own Update
        // calls. It is given its zombie before the states are added, as the cut flag depends on
        // that zombie's bank.
        auto m = std::make_unique<FsmMananger>();
        m->LoadFsmMananger(z);
        for (T t : types) m->AddFsm(std::make_unique<Journal>(&log, AniName(t)), t);
        return m;
    }
    std::vector<std::string> log;
    int fortHits = 0;
    float fortDamage = 0.f;

public:
    // Public because the tests, which are derived classes, name it as
    // &AniStateMachineTest::OnFort; C++ does not let a derived class take a protected member's
    // address through its base.
    void OnFort(float d) {
        ++fortHits;
        fortDamage += d;
    }
};

TEST_F(AniStateMachineTest, SwitchingExitsTheOldStateAndTheFirstStrokeDeathIsFinal) {
    ZombiesBasic* z = Born(100001, 100);
    z->aniBank->idel = T::Idle_1;
    // Set to a walk other than the Walk_1 requested below. The new state is told to cut when the
    // previous key is the bank's idle, and the second Walk_1 start shows that a walk foreign to
    // the bank does not count.
    z->aniBank->walk = T::Walk_2;
    auto m = JournalMachine(z, {T::Idle_1, T::Walk_1, T::Death_From_Stroke_1, T::Death_From_Stroke_2});
    m->ChaneStatus(T::Idle_1);  // the first request exits nothing
    m->ChaneStatus(T::Walk_1);
    m->ChaneStatus(T::Walk_1);   // again: no exit, one more start
    m->ChaneStatus(T::Sleep_3);  // not registered: nothing changes
    EXPECT_EQ(m->ThisAnimatorType, T::Walk_1);
    m->ChaneStatus(T::Death_From_Stroke_2);
    m->ChaneStatus(T::Idle_1);  // after the second stroke death a request still switches
    m->ChaneStatus(T::Death_From_Stroke_1);
    m->ChaneStatus(T::Idle_1);  // ignored from now on
    // The final death refuses requests but is still ticked, which gives the last line of the log.
    m->Update();
    std::vector<std::string> want{"Idle_1 start cut",
                                  "Idle_1 exit",
                                  "Walk_1 start cut",  // the previous key was the bank's idle
                                  "Walk_1 start -",    // Walk_1 is not this bank's walk (Walk_2)
                                  "Walk_1 exit",
                                  "Death_From_Stroke_2 start -",
                                  "Death_From_Stroke_2 exit",
                                  "Idle_1 start -",
                                  "Idle_1 exit",
                                  "Death_From_Stroke_1 start cut",
                                  "Death_From_Stroke_1 tick"};
    // The whole log is compared, so a stray exit, start or tick anywhere fails the test as well.
    EXPECT_EQ(log, want);
    EXPECT_EQ(m->ThisAnimatorType, T::Death_From_Stroke_1);
}

TEST_F(AniStateMachineTest, FirstRegistrationWinsWithItsSpeed) {
    ZombiesBasic* z = Born(100001, 100);
    auto m = JournalMachine(z, {T::Jitui_1});
    FsmBase* first = m->Find(T::Jitui_1);
    // The second state is dropped, and the pointer taken above stays the registered one.
    m->AddFsm(std::make_unique<Journal>(&log, "second"), T::Jitui_1);
    EXPECT_EQ(m->Find(T::Jitui_1), first);
    // The journal sets no speed itself, so the 2 and the clip info below come from registration
    // under this type.
    EXPECT_FLOAT_EQ(first->aniSpeed, 2.f);
    ASSERT_TRUE(first->Aniinfo);
    EXPECT_EQ(first->Aniinfo->name, "Jitui_1");
}

TEST_F(AniStateMachineTest, SlowModeStopsTheTicksAndStartsStatesAtAFifth) {
    ZombiesBasic* z = Born(100001, 100);
    FsmMananger& m = *z->FsmCom->M_FsmMananger;
    m.ChaneStatus(T::Sleep_2);
    ASSERT_EQ(m.ThisAnimatorType, T::Sleep_2);
    FsmBase* sleep = m.Find(T::Sleep_2);
    // Slow mode acts on the current state at once by freezing its clip at speed 0. A state entered
    // afterwards runs at a fifth of its own speed: one of speed 2 would run at 0.4.
    m.SetMinusSpeed(true);
    EXPECT_TRUE(m.IsMiuns);
    EXPECT_FLOAT_EQ(sleep->Aniinfo->speed, 0.f);
    m.ChaneStatus(T::Sleep_4);
    FsmBase* other = m.Find(T::Sleep_4);
    EXPECT_FLOAT_EQ(other->Aniinfo->speed, 0.2f * other->aniSpeed);
    // Ending slow mode gives the current state its full speed back without a new start.
    m.SetMinusSpeed(false);
    EXPECT_FALSE(m.IsMiuns);
    EXPECT_FLOAT_EQ(other->Aniinfo->speed, other->aniSpeed);
}

TEST_F(AniStateMachineTest, LeavingTheMachineWhileAttackingKeepsTheStrike) {
    ZombiesBasic* z = Born(100001, 100);
    FsmCom& com = *z->FsmCom;
    com.CutAniPlay(T::Attack);
    z->IsLock = true;
    // The requested state and the machine's current key are separate. While an attack is
    // requested, OnExit returns early and keeps both the lock and the key.
    z->m_ZombieState = GameEnum::ZombieState::Attack;
    com.OnExit();  // requested attack: nothing at all
    EXPECT_TRUE(z->IsLock);
    EXPECT_EQ(com.GetCurStatus(), T::Attack);
    z->m_ZombieState = GameEnum::ZombieState::Idel;
    com.OnExit();  // the current key is Attack: it stays, the zombie is unlocked
    EXPECT_FALSE(z->IsLock);
    EXPECT_EQ(com.GetCurStatus(), T::Attack);
    // With neither an attack requested nor Attack as the current key, OnExit finally empties the
    // key.
    com.CutAniPlay(T::Idle_2);
    com.OnExit();
    EXPECT_EQ(com.GetCurStatus(), T::None);
}

TEST_F(AniStateMachineTest, BankDrawsOverManyBirths) {
    ZombiesBasic* z = Born(100001, 100);
    engine::ClipPlayer* player = z->m_Animator.Get();
    // A fixed seed makes the counts below the same on every run.
    engine::Random::Seed(7);
    std::map<T, int> idle;
    const int n = 10000;
    for (int i = 0; i < n; ++i) {
        AniBank bank;
        bank.m_AniBank(nullptr, player, z->heroesData, nullptr);
        ++idle[bank.idel];
        ASSERT_EQ(bank.jitui, T::Jitui_1);
        ASSERT_EQ(bank.Dash, T::None);  // the model has no rage clips
    }
    // The shares add up: 0.04 + 4 x 0.24 = 1. In 10000 draws Idle_3 comes about 400 times with a
    // spread of some 20, so the tolerance of 100 is wide enough for chance and still tells 4 from
    // 24 percent.
    EXPECT_NEAR(idle[T::Idle_3] / double(n), 0.04, 0.01);
    for (T t : {T::Idle_1, T::Idle_2, T::Idle_4, T::Idle_5}) EXPECT_NEAR(idle[t] / double(n), 0.24, 0.02);

    ZombiesBasic* boss = Born(100034, 100);
    // A cast to a reference throws if this kind did not get the boss bank, so a wrong bank cannot
    // slip through as null.
    AniBankBoss& b = dynamic_cast<AniBankBoss&>(*boss->aniBank);
    EXPECT_EQ(b.idel, T::Idle_1);
    EXPECT_EQ(b.walk, T::Walk_1);
    EXPECT_EQ(b.run, T::Run_1);
    EXPECT_EQ(b.sleep, T::Sleep_1);
    EXPECT_EQ(b.DaiGongji, T::Idle_1);
    EXPECT_EQ(b.Baotou, T::Baotousiwang_01);
    EXPECT_EQ(b.Death_From_Stroke, T::Death_From_Stroke_1);
    EXPECT_FALSE(boss->FsmCom->GetIsOwnAni(T::Jitui_1));
    std::vector<std::string> idles{"Idle_1", "Idle_2", "Idle_3", "Idle_4", "Idle_5"};
    // The single idle key is fixed for this bank, but it still lists five idle clips.
    EXPECT_EQ(b.IdelAni, idles);
}

TEST_F(AniStateMachineTest, AGuardedStateIgnoresASecondStartUntilItsExit) {
    ZombiesBasic* z = Born(100001, 100);
    FsmMananger& m = *z->FsmCom->M_FsmMananger;
    engine::ClipPlayer* a = z->m_Animator.Get();
    // Three types with the same guard: once started, a state ignores OnStart until OnExit has
    // cleared its cutanimatorType.
    for (T type : {T::Sleep_3, T::Daigongjizhuangtai, T::Jitui_1}) {
        FsmBase* s = m.Find(type);
        ASSERT_TRUE(s) << AniName(type);
        s->OnStart(type, false);
        const float started = s->satrtTime;
        // Half a second passes so that a wrongly accepted second start would show as a later start
        // time.
        Step(30);
        // Stopping the clip by hand makes a restart visible: if the repeated start did anything,
        // the clip would be playing again.
        a->Stop();
        s->OnStart(type, false);  // repeated: the clip is not restarted
        EXPECT_FLOAT_EQ(s->satrtTime, started) << AniName(type);
        EXPECT_FALSE(a->IsPlaying(AniName(type))) << AniName(type);
        s->OnExit();
        EXPECT_EQ(s->cutanimatorType, T::None);
        s->OnStart(type, false);
        EXPECT_GT(s->satrtTime, started) << AniName(type);
        EXPECT_TRUE(a->IsPlaying(AniName(type))) << AniName(type);
        // Releases the state before the loop goes on to the next type.
        s->OnExit();
    }
}

TEST_F(AniStateMachineTest, MeleePeriodIsTheRowsPlusUpToTwoAndLongerWhenSlow) {
    ZombiesBasic* z = Born(100001, 100);
    FsmMananger& m = *z->FsmCom->M_FsmMananger;
    auto* attack = dynamic_cast<AniAttack*>(m.Find(T::Attack));
    auto* ranged = dynamic_cast<::LongAttack*>(m.Find(T::LongAttack));
    auto* crawl = dynamic_cast<AniCrawlAttack*>(m.Find(T::Paxingda));
    ASSERT_TRUE(attack && ranged && crawl);
    const float p = z->heroesData->AttackTime;
    std::vector<std::string> strikes{"Attack_M_1", "Attack_L_1", "Attack_R_1"};
    EXPECT_EQ(attack->attackAni, strikes);
    for (bool slow : {false, true}) {
        // Sets the flag directly instead of calling SetMinusSpeed, so the periods change while the
        // clips keep their speeds.
        m.IsMiuns = slow;
        float lo = 1e9f, hi = -1e9f, rlo = 1e9f;
        // With an even draw over two seconds, the chance that 300 draws all miss the lowest or the
        // highest tenth of a second is about 0.95 to the power of 300, next to nothing.
        for (int i = 0; i < 300; ++i) {
            attack->RandomAttackTime();
            ranged->NewTime();
            lo = std::min(lo, attack->time);
            hi = std::max(hi, attack->time);
            rlo = std::min(rlo, ranged->time);
        }
        // With a row period of 3 s the melee wait runs from 3 to 5 s, and when slow from 5.4 to
        // 7.4 s: the row's part is stretched, the random two seconds are not.
        const float base = slow ? 1.8f * p : p;
        EXPECT_GE(lo, base);
        EXPECT_LE(hi, base + 2.f);
        EXPECT_LT(lo, base + 0.1f);
        EXPECT_GT(hi, base + 1.9f);
        // The ranged strike doubles its period when slow instead of taking 1.8 times; just its
        // lower end is checked.
        EXPECT_NEAR(rlo, slow ? 2.f * p : p, 0.1f);
    }
    // The crawl strike waits the row's period, twice that when slow.
    engine::ClipPlayer* a = z->m_Animator.Get();
    for (bool slow : {false, true}) {
        m.IsMiuns = slow;
        // Leaving first clears what the previous pass left behind, so the start below counts as a
        // new one.
        crawl->OnExit();
        crawl->OnStart(T::Paxingda, false);
        const float start = crawl->satrtTime;
        a->Stop();
        // The condition itself ticks the state once a frame. A strike is noticed by the state
        // writing a new start time, so the difference between the two times is the period.
        StepUntil(
            [&] {
                crawl->OnUpdate();
                return crawl->satrtTime != start;
            },
            60 * 20);
        EXPECT_NEAR(crawl->satrtTime - start, slow ? 2.f * p : p, 0.05f);
    }
}

TEST_F(AniStateMachineTest, IdleFadesAndTheRightArmlessThrowShowsNothing) {
    ZombiesBasic* z = Born(100001, 100);
    FsmMananger& m = *z->FsmCom->M_FsmMananger;
    engine::ClipPlayer* a = z->m_Animator.Get();
    for (auto [type, fade] : {std::pair{T::Idle_4, 0.1f}, {T::Idle_5, 0.1f}, {T::Idle_2, 0.2f}}) {
        a->Stop();
        // A walk has to be playing so that the idle has something to fade from.
        a->Play("Walk_1");
        m.ChaneStatus(type);
        engine::ClipState* s = a->State(AniName(type));
        // The rate is one over the fade's length: 10 a second for 0.1 s, 5 a second for 0.2 s.
        EXPECT_NEAR(s->fadeRate, 1.f / fade, 1e-3f) << AniName(type);
    }
    ::LongAttack ranged(a, T::LongAttack, 3.f, &m);
    // The ordinary case first: with another clip name the state plays what it is told, so the
    // silence checked below comes from the flag and that clip together.
    ranged.aniname = "Walk_2";
    a->Stop();
    ranged.PlayAni();
    EXPECT_TRUE(a->IsPlaying("Walk_2"));
    ranged.aniname = "Yuanchenggongji_01";
    z->attackState->AttackR = true;
    a->Stop();
    ranged.PlayAni();
    // Asked without a name, the player must report no clip at all, so a substitute clip would fail
    // too.
    EXPECT_FALSE(a->IsPlaying());
}

TEST_F(AniStateMachineTest, ArmedTrioDrawsEachStrikeAboutAThird) {
    // The last argument arms the zombie; the test needs the armed strike state under weaponAttack
    // and stops if it is missing.
    ZombiesBasic* z = Born(100001, 100, 10.f, 500005);
    auto* armed = dynamic_cast<AniWeaponAttack*>(z->FsmCom->GetFsmBase(T::weaponAttack));
    ASSERT_TRUE(armed);
    std::map<std::string, int> seen;
    // 1000 of each are expected with a spread of about 26, so the tolerance of 100 leaves nearly
    // four spreads for chance.
    for (int i = 0; i < 3000; ++i) {
        armed->RandonAttackAni();
        ++seen[armed->ani];
    }
    ASSERT_EQ(seen.size(), 3u);
    for (const char* n : {"Attackfz_M_1", "Attackfz_R_1", "Attackfz_L_1"})
        EXPECT_NEAR(seen[n], 1000, 100) << n;
}

// ---- clip events --------------------------------------------------------------------------

const engine::AnimationEvent* EventOn(engine::ClipPlayer* a, const std::string& clip,
                                      const std::string& name) {
    // Returns the first event of that name, or null both when the clip is missing and when it has
    // no such event. The pointer leads into the clip's own list, so do not keep it once events are
    // added or cleared.
    engine::AnimationClip* c = a->GetClip(clip);
    if (!c) return nullptr;
    for (const auto& e : c->Events())
        if (e.functionName == name) return &e;
    return nullptr;
}

TEST_F(AniStateMachineTest, EventsByClipNameAndRowInstalledOncePerClip) {
    ZombiesBasic* z = Born(100001, 100);
    engine::ClipPlayer* a = z->m_Animator.Get();
    const ZombiesData& row = *z->heroesData;
    // A missing event becomes -1, a time none of the expected values has, so the comparison fails
    // instead of following a null pointer.
    auto at = [&](const std::string& clip, const std::string& name) {
        const engine::AnimationEvent* e = EventOn(a, clip, name);
        return e ? e->time : -1.f;
    };
    auto len = [&](const std::string& clip) { return a->GetClip(clip)->Length(); };
    // Strike times come from the zombie's row, while the events checked further down sit at
    // fractions of their clip's length: a head-shot death of 2 s would start to melt at 1.5 s.
    EXPECT_FLOAT_EQ(at("Attack_M_1", "PlayerDamge"), row.AttackEventTime);
    EXPECT_FLOAT_EQ(EventOn(a, "Attack_M_1", "PlayerDamge")->floatParameter, row.Damage);
    EXPECT_FLOAT_EQ(at("Attack_M_1", "PlayerMusic"), 0.f);
    EXPECT_FLOAT_EQ(at("Death_From_Stroke_2", "SatrtMelt"), len("Death_From_Stroke_2"));
    EXPECT_FLOAT_EQ(at("Baotousiwang_01", "SatrtMelt"), 0.75f * len("Baotousiwang_01"));
    EXPECT_FLOAT_EQ(at("Paxingsiwang", "SatrtMelt"), 2.f * len("Paxingsiwang") / 3.f);
    EXPECT_FLOAT_EQ(at("WalkCollide_01", "PlayerDamge"), 0.5f * len("WalkCollide_01"));
    std::string walk = AniName(z->aniBank->walk);
    EXPECT_FLOAT_EQ(at(walk, "SetNavEnable"), 0.25f * len(walk));
    EXPECT_FALSE(a->DefaultClip());
    // A second birth with another damage adds nothing: the first one's numbers stay.
    size_t before = a->GetClip("Attack_M_1")->Events().size();
    // Copied out because row refers to the same data that the next line overwrites.
    const float damage = row.Damage;
    z->heroesData->Damage = 999.f;
    // Running the installer again on the same zombie stands for its second birth.
    z->aniEvent->SetData(z);
    EXPECT_EQ(a->GetClip("Attack_M_1")->Events().size(), before);
    EXPECT_FLOAT_EQ(EventOn(a, "Attack_M_1", "PlayerDamge")->floatParameter, damage);

    // A ranged kind's attack clips strike through their projectile, not a clip event.
    ZombiesBasic* ranged = Born(100031, 100);
    EXPECT_EQ(EventOn(ranged->m_Animator.Get(), "Attack_M_1", "PlayerDamge"), nullptr);
    // This still reads the first zombie's player: the birth of a ranged kind has not taken the
    // strike from the melee zombie's clips.
    EXPECT_FLOAT_EQ(at("Attack_M_1", "PlayerDamge"), row.AttackEventTime);
}

TEST_F(AniStateMachineTest, ANewBattleClearsTheInstalledEvents) {
    ZombiesBasic* z = Born(100001, 100);
    engine::ClipPlayer* a = z->m_Animator.Get();
    ASSERT_TRUE(EventOn(a, "Attack_M_1", "PlayerDamge"));
    ZombieTemplates::ClearClipEvents();
    // Looked up again rather than kept from above, since clearing the list leaves an older event
    // pointer dangling.
    EXPECT_FALSE(EventOn(a, "Attack_M_1", "PlayerDamge"));
}

TEST_F(AniStateMachineTest, AZombieWalksToItsSlotAndStrikesThroughTheClip) {
    EventCenter::Listen<EventTypeEnum::FortBeHit>(this, &AniStateMachineTest::OnFort);
    for (ArenaGun* g : engine::FindObjectsOfType<ArenaGun>()) g->SetEnabled(false);  // it shoots after 10 s
    ZombiesBasic* z = Born(100001, 100);
    engine::Transform* slot = z->point.Get();
    ASSERT_TRUE(slot);
    float start = glm::distance(z->GetTransform()->Position(), slot->Position());
    // Up to a minute of walking. The attack has to begin near the slot, so the distance left is
    // checked against a quarter of the one at birth.
    ASSERT_TRUE(StepUntil([&] { return z->currentState == GameEnum::ZombieState::Attack; }, 60 * 60));
    EXPECT_LT(glm::distance(z->GetTransform()->Position(), slot->Position()), start / 4);
    ASSERT_TRUE(StepUntil([&] { return fortHits >= 2; }, 60 * 15));
    // The wait ends in the first frame with two hits, so the sum is twice the row's damage,
    // provided no single frame brings a third.
    EXPECT_FLOAT_EQ(fortDamage, 2 * z->heroesData->Damage);
    EventCenter::Unlisten<EventTypeEnum::FortBeHit>(this, &AniStateMachineTest::OnFort);
}

TEST_F(AniStateMachineTest, TheDeadMeltAndReturnToThePoolFourAndAHalfSecondsAfterTheEvent) {
    ZombiesBasic* z = Born(100001, 100);
    Step(30);
    Shot(z, "middle", 500);
    ASSERT_TRUE(StepUntil([&] { return z->currentState == GameEnum::ZombieState::die; }, 60));
    const double dead = engine::Time::TimeSinceStart();
    const float clip = z->ClipLength(z->aniBank->Death_From_Stroke);
    ASSERT_TRUE(StepUntil([&] { return !z->GetGameObject()->ActiveSelf(); }, 60 * 12));
    // The melt event sits at the end of a stroke death, so the time from death to the pool is the
    // clip's length plus 4.5 s; the 0.1 s covers a few frames of delay.
    EXPECT_NEAR(engine::Time::TimeSinceStart() - dead, clip + 4.5, 0.1);
    // Being inactive is not enough: the zombie also has to hang under the pool again to be handed
    // out later.
    EXPECT_EQ(z->GetTransform()->Parent(), ZombiesResourcesPool::Get()->GetTransform());
}

TEST_F(AniStateMachineTest, FlameBreathOfThirtyStrikesTwoAPulseForThreeSeconds) {
    EventCenter::Listen<EventTypeEnum::FortBeHit>(this, &AniStateMachineTest::OnFort);
    ZombiesBasic* z = Born(100001, 100);
    z->heroesData->Damage = 30.f;
    z->m_Stop = true;  // only the breath strikes
    std::vector<double> at;
    const double start = engine::Time::TimeSinceStart();
    z->aniEvent->PenHuo(30.f);
    int last = 0;
    // Four seconds are watched, one more than the breath lasts, so a strike that came too late
    // would be recorded.
    for (int f = 0; f < 60 * 4; ++f) {
        Step();
        // Notes a time once per frame in which the count rose, so the list holds pulses by frame,
        // not single hits.
        if (fortHits != last) at.push_back(engine::Time::TimeSinceStart() - start);
        last = fortHits;
    }
    // An empty list would make the division and the calls to back() below invalid, so the test
    // stops here instead.
    ASSERT_FALSE(at.empty());
    EXPECT_FLOAT_EQ(fortDamage / fortHits, 2.f);
    EXPECT_LE(at.back(), 3.05);
    EXPECT_GE(at.back(), 2.8);
    // A pulse per 0.2 s of fixed steps added once an update.
    const double perPulse = 0.2 / engine::Time::FixedDeltaTime() / 60.0;
    // With a fixed step of 0.02 s, for example, 0.2 s is reached after 10 updates, or 0.167 s at
    // 60 updates a second, which gives 18 pulses in 3 s rather than 15.
    EXPECT_NEAR(at.size(), 3.0 / perPulse, 2.0);
    EventCenter::Unlisten<EventTypeEnum::FortBeHit>(this, &AniStateMachineTest::OnFort);
}

}  // namespace
