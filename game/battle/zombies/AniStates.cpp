/*
 * Plays and times the clips of each zombie animation state. A constructor settles the state's
 * clips from the bank and the row, OnStart plays the first one and notes the time, OnUpdate
 * compares AniNow with that time to replay or fall back to an idle, and OnExit clears both the
 * time and the start guard. A guarded state left without OnExit would ignore its next start. Melee
 * and ranged strikes are not dealt here: the clips' events do that, so a clip that is not played
 * does not strike.
 */
#include "battle/zombies/AniStates.h"

#include "battle/zombies/AniBankBasic.h"
#include "battle/zombies/AttackState.h"
#include "battle/zombies/FsmMananger.h"
#include "battle/zombies/ZombiesBasic.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "foundation/ZombiesData.h"

namespace {
constexpr float kFade = engine::ClipPlayer::kDefaultFade;

// Guarded states ignore a second start with the type they run.
bool Repeated(FsmBase& s, AnimatorType type) {
    // The first start after a Reset records the type and goes ahead; a second start with that type
    // returns true and is dropped. A start with another type goes ahead too, but the recorded type
    // stays the first one.
    if (s.cutanimatorType == AnimatorType::None) {
        s.cutanimatorType = type;
        return false;
    }
    return s.cutanimatorType == type;
}

// Clearing the type is what allows the same state to start again later.
void Reset(FsmBase& s) {
    s.satrtTime = 0.f;
    s.cutanimatorType = AnimatorType::None;
}

bool Slow(const FsmBase& s) { return s.fsmMananger && s.fsmMananger->IsMiuns; }

// Null when the manager has no zombie, as in the AniHelp preview, so callers test the result.
const AniBankBasic* BankOf(const FsmMananger* m) {
    return m && m->zombiesBasic ? m->zombiesBasic->aniBank.get() : nullptr;
}

// The attack sound of the zombie's row, at the zombie.
void AttackSound(const FsmMananger* m) {
    if (m && m->zombiesBasic && m->zombiesBasic->heroesData)
        m->zombiesBasic->PlayZombieSound(m->zombiesBasic->heroesData->attack);
}
}  // namespace

const std::string& AniName(AnimatorType type) {
    // Built on first use by counting from 0 up to None, so None must remain the last value and the
    // values must have no gaps. The table lives until the program ends, which keeps the returned
    // references valid.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> v;
        for (int i = 0; i <= static_cast<int>(AnimatorType::None); ++i)
            v.push_back(EnumName(static_cast<AnimatorType>(i)));
        return v;
    }();
    static const std::string empty;
    auto i = static_cast<size_t>(type);
    // A value outside the table, negative ones included after the cast, gives the empty name.
    return i < names.size() ? names[i] : empty;
}

float AniNow() { return static_cast<float>(engine::Time::TimeSinceStart()); }

// ---- melee ----------------------------------------------------------------------------------

AniAttack::AniAttack(engine::ClipPlayer* animator, AnimatorType animatorType, float period,
                     FsmMananger* manager, std::function<void()> active) {
    m_FsmBase(animator, animatorType, period);
    fsmMananger = manager;
    ColliAction = std::move(active);
    // Number outside, arm inside: the list runs M_1, L_1, R_1, M_2, L_2, R_2, less the clips the
    // model lacks. The order matters because GetIsOwnAni falls back to the front entry.
    for (const char* n : {"1", "2"})
        for (const char* arm : {"Attack_M_", "Attack_L_", "Attack_R_"}) {
            std::string name = std::string(arm) + n;
            if (animator && animator->GetClip(name)) attackAni.push_back(name);
        }
    if (manager) idelAni = manager->IdelAni();
}

void AniAttack::GetIsOwnAni() {
    if (attackAni.empty()) {
        aniname.clear();
        return;
    }
    // The upper bound is exclusive, so size() itself is never drawn and the index stays valid.
    const std::string& drawn =
        attackAni[engine::Random::RangeExclusive(0, static_cast<int>(attackAni.size()))];
    // A drawn clip that the manager's parts check rejects is replaced by the first one in the
    // list.
    aniname = fsmMananger && !fsmMananger->GetPartsAniIsPlay(drawn) ? attackAni.front() : drawn;
}

void AniAttack::SetIdel() {
    if (idelAni.empty()) {
        IdelanimatorType.clear();
        return;
    }
    IdelanimatorType = idelAni[engine::Random::RangeExclusive(0, static_cast<int>(idelAni.size()))];
}

// A period of 2 gives a wait of 2 to 4 s. Slowed, the period first grows by 80% to 3.6, for 3.6 to
// 5.6 s.
void AniAttack::RandomAttackTime() {
    float p = AttackTime;
    if (Slow(*this)) p += 0.8f * p;
    time = p + engine::Random::RangeFloat(0.f, 2.f);
}

void AniAttack::PlaySound() { AttackSound(fsmMananger); }

// The idle and the wait are drawn now, so that OnUpdate has both ready when the strike ends.
void AniAttack::OnStart(AnimatorType animator, bool) {
    if (Repeated(*this, animator)) return;
    satrtTime = AniNow();
    PlaySound();
    GetIsOwnAni();
    if (auto* a = Animation.Get(); a && !aniname.empty()) a->CrossFade(aniname, 0.2f);
    SetIdel();
    RandomAttackTime();
}

void AniAttack::OnExit() { Reset(*this); }

void AniAttack::OnUpdate() {
    // A slowed zombie neither strikes again nor queues its idle from here.
    if (Slow(*this)) return;
    auto* a = Animation.Get();
    if (!a) return;
    // Needs both the wait to be over and GetAniIsPlay to be false. The timer restarts only when a
    // strike is played, so a strike held up this way stays due and comes on the first update that
    // allows it.
    if (AniNow() - satrtTime > time && !(fsmMananger && fsmMananger->GetAniIsPlay())) {
        GetIsOwnAni();
        if (!aniname.empty()) {
            PlaySound();
            a->CrossFade(aniname, kFade);
            satrtTime = AniNow();
            RandomAttackTime();
            SetIdel();
            return;
        }
    }
    // Also reached when a strike is due but the model has no attack clip, so such a zombie keeps
    // idling.
    if (!IdelanimatorType.empty()) a->CrossFadeQueued(IdelanimatorType, kFade);
}

// ---- armed melee ----------------------------------------------------------------------------

AniWeaponAttack::AniWeaponAttack(engine::ClipPlayer* animator, AnimatorType animatorType, float period,
                                 FsmMananger* manager, std::function<void()> active)
    : AniAttack(animator, animatorType, period, manager, std::move(active)) {
    const AniBankBasic* bank = BankOf(manager);
    zombiesBasic = manager ? manager->zombiesBasic : nullptr;
    if (bank) IdelanimatorType = AniName(bank->idel);
    const ZombiesData* row = manager ? manager->m_zombiesData.get() : nullptr;
    int weaponId = row ? row->WeaponID : 0;
    if (weaponId == 500004)
        trio = {"AttackCddft_M_1", "AttackCddft_R_1", "AttackCddft_L_1"};
    else if (weaponId == 500005)
        trio = {"Attackfz_M_1", "Attackfz_R_1", "Attackfz_L_1"};
    else if (weaponId == 500006)
        trio = {"Attacklyb_M_1", "Attacklyb_R_1", "Attacklyb_L_1"};
    // Only these three weapons have a middle, right and left clip to draw from. Any other weapon
    // uses the row's single weaponAttack, or the type given to the constructor if the row names
    // none.
    hasTrio = weaponId == 500004 || weaponId == 500005 || weaponId == 500006;
    if (!hasTrio && row && row->weaponAttack != AnimatorType::None) Aniname = row->weaponAttack;
    idel = row && row->weaponIdel != AnimatorType::None ? row->weaponIdel
                                                        : (bank ? bank->idel : AnimatorType::None);
}

void AniWeaponAttack::RandonAttackAni() {
    ani = hasTrio ? trio[static_cast<size_t>(engine::Random::RangeExclusive(0, 3))] : AniName(Aniname);
}

namespace {
void WeaponSound(ZombiesBasic* z) {
    if (z) z->PlayZombieSound(DBMusic::dunpiaAttack_a);
}
}  // namespace

void AniWeaponAttack::OnStart(AnimatorType animator, bool) {
    // Drawn ahead of the guard: a repeated start changes ani but plays nothing, and OnUpdate draws
    // again before it plays.
    RandonAttackAni();
    if (Repeated(*this, animator)) return;
    satrtTime = AniNow();
    // Of the ten values 0 to 9, the six from 4 up run the callback in place of the opening swing
    // and its sound. Without a callback the swing always plays.
    if (ColliAction && engine::Random::RangeInclusive(0, 9) > 3) {
        ColliAction();
    } else if (auto* a = Animation.Get()) {
        a->CrossFade(ani, kFade);
        WeaponSound(zombiesBasic);
    }
    RandomAttackTime();
}

void AniWeaponAttack::OnExit() { Reset(*this); }

void AniWeaponAttack::OnUpdate() {
    auto* a = Animation.Get();
    if (!a) return;
    if (AniNow() - satrtTime > time) {
        RandonAttackAni();
        a->CrossFade(ani, kFade);
        WeaponSound(zombiesBasic);
        satrtTime = AniNow();
        RandomAttackTime();
        // Later swings wait up to 2 whole seconds more than the first: with a period of 2 and no
        // slowing, the first wait is 2 to 4 s and the later ones 2 to 6 s.
        time += static_cast<float>(engine::Random::RangeInclusive(0, 2));
    } else {
        a->CrossFadeQueued(AniName(idel), 0.2f);
    }
}

// ---- crawl strike, stance, ranged -----------------------------------------------------------

AniCrawlAttack::AniCrawlAttack(engine::ClipPlayer* animator, AnimatorType animatorType, float period,
                               FsmMananger* manager) {
    m_FsmBase(animator, animatorType, period);
    fsmMananger = manager;
    // Without a bank the idle keeps its default.
    if (const AniBankBasic* bank = BankOf(manager)) IdelanimatorType = bank->CrawlIdel;
}

void AniCrawlAttack::OnStart(AnimatorType animator, bool) {
    if (Repeated(*this, animator)) return;
    if (auto* a = Animation.Get()) a->CrossFade(AniName(Aniname), kFade);
    satrtTime = AniNow();
}

void AniCrawlAttack::OnExit() { Reset(*this); }

void AniCrawlAttack::OnUpdate() {
    auto* a = Animation.Get();
    if (!a) return;
    // Slowing doubles the wait, from 2 s to 4 s for a period of 2, with no random part.
    float p = Slow(*this) ? 2.f * AttackTime : AttackTime;
    if (AniNow() - satrtTime > p) {
        a->CrossFade(AniName(Aniname), kFade);
        satrtTime = AniNow();
    }
    // Queued, not faded in, so the idle follows the strike started just above and does not cut it
    // off.
    a->CrossFadeQueued(AniName(IdelanimatorType), kFade);
}

AniShot::AniShot(engine::ClipPlayer* animator, AnimatorType animatorType, FsmMananger* manager,
                 float period) {
    m_FsmBase(animator, animatorType, period);
    fsmMananger = manager;
}

void AniShot::OnStart(AnimatorType animator, bool) {
    if (Repeated(*this, animator)) return;
    satrtTime = AniNow();
    if (auto* a = Animation.Get()) a->CrossFade(AniName(Aniname), 0.2f);
    waitTime = static_cast<float>(engine::Random::RangeInclusive(0, 4));
}

void AniShot::OnExit() { Reset(*this); }

void AniShot::OnUpdate() {
    auto* a = Animation.Get();
    // No shot is repeated while any clip still plays, however long the wait has been over.
    if (!a || a->IsPlaying()) return;
    // The wait counts from the start of the last shot, not its end. With a 3 s clip, a draw of 2
    // fires again as soon as the clip ends, and a draw of 4 leaves a pause of about 1 s.
    if (AniNow() - satrtTime > waitTime) {
        satrtTime = AniNow();
        waitTime = static_cast<float>(engine::Random::RangeInclusive(0, 4));
        a->CrossFade(AniName(Aniname), 0.2f);
    }
}

LongAttack::LongAttack(engine::ClipPlayer* animator, AnimatorType animatorType, float period,
                       FsmMananger* manager) {
    m_FsmBase(animator, animatorType, period);
    fsmMananger = manager;
    if (const AniBankBasic* bank = BankOf(manager)) IdelanimatorType = bank->idel;
    // The clip comes from the row, not from the type the state was given.
    if (manager && manager->m_zombiesData) aniname = AniName(manager->m_zombiesData->LongAttackAni);
    zombiesBasic = manager ? manager->zombiesBasic : nullptr;
}

void LongAttack::PlaySound() { AttackSound(fsmMananger); }

void LongAttack::PlayAni() {
    // Without the right arm the throw is not shown, and so strikes nothing.
    if (aniname == "Yuanchenggongji_01" && zombiesBasic && zombiesBasic->attackState &&
        zombiesBasic->attackState->AttackR)
        return;
    if (auto* a = Animation.Get()) a->CrossFade(aniname, kFade);
}

void LongAttack::NewTime() {
    // Slowing doubles only the fixed part: a period of 2 gives 2 to 4 s normally and 4 to 6 s when
    // slowed.
    float p = Slow(*this) ? 2.f * AttackTime : AttackTime;
    time = p + engine::Random::RangeFloat(0.f, 2.f);
}

void LongAttack::OnStart(AnimatorType animator, bool) {
    if (Repeated(*this, animator)) return;
    PlaySound();
    PlayAni();
    satrtTime = AniNow();
    NewTime();
}

void LongAttack::OnExit() { Reset(*this); }

void LongAttack::OnUpdate() {
    auto* a = Animation.Get();
    if (!a) return;
    if (AniNow() - satrtTime > time) {
        // The sound and the new wait do not depend on PlayAni, so they go on even when the missing
        // arm keeps the clip from showing.
        PlaySound();
        PlayAni();
        satrtTime = AniNow();
        NewTime();
    } else if (!a->IsPlaying()) {
        // Queued only once the player has stopped, so the throw runs to its end.
        a->CrossFadeQueued(AniName(IdelanimatorType), kFade);
    }
}

// ---- idles, moves, sleep --------------------------------------------------------------------

AniIdle::AniIdle(engine::ClipPlayer* animator, AnimatorType animatorType, FsmMananger* manager,
                 float period) {
    m_FsmBase(animator, animatorType, period);
    fsmMananger = manager;
}

void AniIdle::OnStart(AnimatorType animator, bool) {
    if (Repeated(*this, animator)) return;
    satrtTime = AniNow();
    // Set before the fade, so the idle begins at the speed that suits the slowed or normal state.
    SetPlaySpeed(Slow(*this));
    bool quick = Aniname == AnimatorType::Idle_4 || Aniname == AnimatorType::Idle_5;
    if (auto* a = Animation.Get()) a->CrossFade(AniName(Aniname), quick ? 0.1f : 0.2f);
}

void AniIdle::OnExit() { Reset(*this); }

void AniIdle::OnUpdate() {
    auto* a = Animation.Get();
    // The idle is restarted only when its period is over, the player has stopped and the zombie is
    // not slowed.
    if (!a || AniNow() - satrtTime <= AttackTime || a->IsPlaying() || Slow(*this)) return;
    SetPlaySpeed(false);
    satrtTime = AniNow();
    a->CrossFade(AniName(Aniname), 0.2f);
}

AniWeaponIdel::AniWeaponIdel(engine::ClipPlayer* animator, AnimatorType animatorType, FsmMananger* manager,
                             float period, ZombiesBasic* zombies)
    : AniIdle(animator, animatorType, manager, period) {
    const ZombiesData* row = zombies && zombies->heroesData ? zombies->heroesData.get() : nullptr;
    const AniBankBasic* bank = zombies ? zombies->aniBank.get() : nullptr;
    // The row's armed idle goes first, then the bank's idle; with neither, the type from the
    // constructor stays. The armed run and walk below choose in the same order.
    if (row && row->weaponIdel != AnimatorType::None)
        Aniname = row->weaponIdel;
    else if (bank)
        Aniname = bank->idel;
}

void AniWeaponIdel::OnUpdate() {
    auto* a = Animation.Get();
    if (a && a->IsPlaying()) a->CrossFade(AniName(Aniname), kFade);
}

AniRun::AniRun(engine::ClipPlayer* animator, AnimatorType animatorType, float period) {
    m_FsmBase(animator, animatorType, period);
}

// Not guarded: a repeated start fades to the clip again.
void AniRun::OnStart(AnimatorType, bool) {
    if (auto* a = Animation.Get()) a->CrossFade(AniName(Aniname), kFade);
}

void AniRun::OnExit() { Reset(*this); }

void AniRun::OnUpdate() {
    auto* a = Animation.Get();
    // Asks about its own clip by name, so the run comes back after another clip has taken over the
    // player, and is left alone while it plays.
    if (a && !a->IsPlaying(AniName(Aniname))) a->CrossFade(AniName(Aniname), kFade);
}

AniWeaponRun::AniWeaponRun(engine::ClipPlayer* animator, AnimatorType animatorType, float period,
                           ZombiesBasic* zombies)
    : AniRun(animator, animatorType, period) {
    const ZombiesData* row = zombies && zombies->heroesData ? zombies->heroesData.get() : nullptr;
    const AniBankBasic* bank = zombies ? zombies->aniBank.get() : nullptr;
    if (row && row->weaponRun != AnimatorType::None)
        Aniname = row->weaponRun;
    else if (bank)
        Aniname = bank->run;
}

AniWeaponWalk::AniWeaponWalk(engine::ClipPlayer* animator, AnimatorType animatorType, float period,
                             ZombiesBasic* zombies)
    : AniWalk(animator, animatorType, period) {
    const ZombiesData* row = zombies && zombies->heroesData ? zombies->heroesData.get() : nullptr;
    const AniBankBasic* bank = zombies ? zombies->aniBank.get() : nullptr;
    if (row && row->weaponWalk != AnimatorType::None)
        Aniname = row->weaponWalk;
    else if (bank)
        Aniname = bank->walk;
}

Anisleep5::Anisleep5(engine::ClipPlayer* animator, AnimatorType animatorType, float period) {
    m_FsmBase(animator, animatorType, period);
}

void Anisleep5::OnStart(AnimatorType animator, bool) {
    if (Repeated(*this, animator)) return;
    satrtTime = AniNow();
    if (auto* a = Animation.Get()) a->CrossFade(AniName(Aniname), 0.2f);
}

void Anisleep5::OnExit() { Reset(*this); }

void Anisleep5::OnUpdate() {
    auto* a = Animation.Get();
    // Keeps the sleep going by starting the clip again each time the player stops.
    if (a && !a->IsPlaying()) a->CrossFade(AniName(Aniname), kFade);
}

// ---- one-shots ------------------------------------------------------------------------------

AniJump::AniJump(engine::ClipPlayer* animator, AnimatorType animatorType, float period) {
    m_FsmBase(animator, animatorType, period);
}

void AniJump::OnStart(AnimatorType, bool) {
    auto* a = Animation.Get();
    if (!a) return;
    a->CrossFade(AniName(Aniname), kFade);
    a->Play();  // the default clip, cleared at birth: nothing more
}

void AniJump::OnExit() { Reset(*this); }

AniJitui::AniJitui(engine::ClipPlayer* animator, AnimatorType animatorType, float period) {
    m_FsmBase(animator, animatorType, period);
}

void AniJitui::OnStart(AnimatorType animator, bool) {
    if (Repeated(*this, animator)) return;
    auto* a = Animation.Get();
    // A knock-back that still runs is not restarted.
    bool runningKnockBack = Aniinfo && Aniinfo->name == "Jitui_1" && a && a->IsPlaying("Jitui_1");
    // Only the fade is skipped; the start time is renewed either way.
    if (a && !runningKnockBack) a->CrossFade(AniName(Aniname), 0.2f);
    satrtTime = AniNow();
}

void AniJitui::OnExit() { Reset(*this); }

AniGetHit::AniGetHit(engine::ClipPlayer* animator, AnimatorType animatorType, float period) {
    m_FsmBase(animator, animatorType, period);
}

// Not guarded, so hits in quick succession each ask for the clip.
void AniGetHit::OnStart(AnimatorType, bool) {
    if (auto* a = Animation.Get()) a->CrossFade(AniName(Aniname), 0.2f);
}

void AniGetHit::OnExit() { Reset(*this); }

AniDeath_From_Stroke::AniDeath_From_Stroke(engine::ClipPlayer* animator, AnimatorType animatorType,
                                           float period) {
    m_FsmBase(animator, animatorType, period);
}

void AniDeath_From_Stroke::OnStart(AnimatorType animator, bool) {
    if (Repeated(*this, animator)) return;
    satrtTime = AniNow();
    // Play instead of a cross-fade: the death starts at once, with no blend from the clip before
    // it.
    if (auto* a = Animation.Get()) a->Play(AniName(Aniname));
}

void AniDeath_From_Stroke::OnExit() { Reset(*this); }

void AniDeath_From_Stroke::OnUpdate() {
    auto* a = Animation.Get();
    // Asking again while it plays lets the clip go on: it runs to its end and its melt event.
    if (a && AniNow() - satrtTime > AttackTime && a->IsPlaying()) a->Play(AniName(Aniname));
}

void AniHit::OnStart(AnimatorType animator, bool) {
    // As with the other guarded states, a repeat does not renew the start time that
    // AniNear::OnUpdate measures from.
    if (Repeated(*this, animator)) return;
    satrtTime = AniNow();
    if (auto* a = Animation.Get()) a->CrossFade(AniName(Aniname), 0.2f);
}

void AniNear::OnUpdate() {
    auto* a = Animation.Get();
    // After AttackTime the fade is requested on each update for as long as the player is running;
    // once it stops, nothing here starts it again.
    if (a && AniNow() - satrtTime > AttackTime && a->IsPlaying()) a->CrossFade(AniName(Aniname), 0.2f);
}
