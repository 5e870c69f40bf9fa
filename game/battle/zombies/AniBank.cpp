/*
 * Chooses which animation type a zombie uses for each role and fills its state machine with one
 * state per type. m_AniBank stores the zombie's parts and then loads the roles, some fixed and
 * some drawn at random, so zombies with the same model can move differently. AddAnimatorType is a
 * separate step that registers the states, including the variants that were not drawn. It reads
 * the data and zombie stored by m_AniBank, so it has to run after it.
 */
#include "battle/zombies/AniBank.h"

#include "battle/zombies/AniStates.h"
#include "battle/zombies/FsmMananger.h"
#include "battle/zombies/ZombiesBasic.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/core/Random.h"
#include "foundation/ZombiesData.h"

using T = AnimatorType;

void AniBankBasic::m_AniBank(FsmMananger* manager, engine::ClipPlayer* animation,
                             std::shared_ptr<ZombiesData> data, ZombiesBasic* zombies) {
    fsmMananger = manager;
    Animation = animation;
    // Moved from, so `data` is empty after this line; use heroesData instead.
    heroesData = std::move(data);
    zombiesBasic = zombies;
    // AddAniList appends to this list, so loading again without the clear would double its names.
    IdelAni.clear();
    // Comes last because it reads Animation to look for clips and heroesData for the summon type.
    LoadAniBaseData();
}

// False when the player is gone as well as when the clip is missing.
bool AniBank::GetOwnAni(const std::string& name) const {
    auto* a = Animation.Get();
    return a && a->GetClip(name);
}

// The order of `names` is the order of preference.
AnimatorType AniBank::FirstOwned(std::initializer_list<AnimatorType> names) const {
    for (AnimatorType t : names)
        if (GetOwnAni(AniName(t))) return t;
    return T::None;
}

namespace {
// The n-th (1-based) of a run of consecutive types.
AnimatorType Nth(AnimatorType first, int n) {
    // Relies on the enum values of a run being consecutive: Nth(Idle_1, 3) is two past Idle_1, so
    // Idle_3. Putting another value inside a run would break the random picks.
    return static_cast<AnimatorType>(static_cast<int>(first) + n - 1);
}
}  // namespace

AnimatorType AniBank::RandomIdel() {
    int n = engine::Random::RangeInclusive(1, 5);
    // A 3 is drawn again once, so Idle_3 needs two 3s in a row: 1 in 25, or 4%. Each of the other
    // four comes up in 1/5 + 1/25, or 24%.
    if (n == 3) n = engine::Random::RangeInclusive(1, 5);  // Idle_3 is the rare one
    return Nth(T::Idle_1, n);
}
// Both ends of the range count, so the upper bound must equal the number of variants in the run.
AnimatorType AniBank::RandomWalk() { return Nth(T::Walk_1, engine::Random::RangeInclusive(1, 2)); }
AnimatorType AniBank::RandomRun() { return Nth(T::Run_1, engine::Random::RangeInclusive(1, 5)); }
AnimatorType AniBank::RandomSleep() { return Nth(T::Sleep_1, engine::Random::RangeInclusive(1, 5)); }
AnimatorType AniBank::RandomDeath_From_Stroke() {
    return Nth(T::Death_From_Stroke_1, engine::Random::RangeInclusive(1, 4));
}
AnimatorType AniBank::RandomBaotousiwang() {
    return Nth(T::Baotousiwang_01, engine::Random::RangeInclusive(1, 2));
}
// Despite the name, this picks one of the Shout types.
AnimatorType AniBank::RandomShot() { return Nth(T::Shout_1, engine::Random::RangeInclusive(1, 3)); }
AnimatorType AniBank::RandomDash() {
    AnimatorType t = Nth(T::Fanu_1, engine::Random::RangeInclusive(1, 2));
    // The drawn type is checked against the model, and None is returned when that clip is missing;
    // there is no second draw.
    return GetOwnAni(AniName(t)) ? t : T::None;
}
// None when the model has no such clip.
AnimatorType AniBank::GetJituiAni() { return FirstOwned({T::Jitui_1}); }

void AniBank::AddAniList() {
    // Lists just the idle clips the model really has, by name; a model with Idle_1 and Idle_4 gets
    // two entries.
    for (int n = 1; n <= 5; ++n)
        if (GetOwnAni("Idle_" + std::to_string(n))) IdelAni.push_back("Idle_" + std::to_string(n));
}

// Most roles are set without asking whether the model has the clip; jitui and Dash are the ones
// checked here and may become None.
void AniBank::LoadAniBaseData() {
    attackhitM = T::Get_hit_1;
    attackhitL = T::Get_Hit_L_1;
    attackhitR = T::Get_Hit_R_1;
    Run_Get_Hit_R_1 = T::Run_Get_Hit_R_1;
    Run_Get_Hit_L_1 = T::Run_Get_Hit_L_1;
    jitui = GetJituiAni();
    Death_Shooting = T::Death_Shooting_1;
    RunCollide = T::RunCollide_01;
    WalkCollide = T::WalkCollide_01;
    Cure = T::Cure_01;
    Resurgence = T::Dunxiazhanqi;
    AwaitResurgence = T::Dunxiadaiji;
    Crawl = T::Paxing;
    CrawlAttack = T::Paxingda;
    CrawlDie = T::Paxingsiwang;
    CrawlIdel = T::Paxingdaiji;
    weaponIdel = T::weaponIdel;
    weaponRun = T::weaponRun;
    weaponWalk = T::weaponWalk;
    weaponAttack = T::weaponAttack;
    LongAttackTuDuYe = T::Tuduye;
    Tiaochu = T::Tiaochu;
    Zhaohuan = T::Zhaohuan;
    flight = T::Fly;
    Daijidunxia = T::Daijidunxia;
    Daijipaxia = T::Daijipaxia;
    Dazhizhuzhaohuan = T::Zhaohuanxiaoguai;
    Attack = T::Attack;
    DaiGongji = T::Daigongjizhuangtai;
    ZiBao = T::Zibao_01;
    // The one role taken from the zombie's data row, so it is None without a row.
    Fission = heroesData ? heroesData->SummonAni : T::None;
    jump = T::Jump_1;
    penHuo = T::Penhuo;
    Born = T::Born;
    AddAniList();
    // The draws from here on are made once per load and kept, so a zombie holds the same idle,
    // walk, run and death types until the bank is loaded again.
    Shot = RandomShot();
    Dash = RandomDash();
    idel = RandomIdel();
    walk = RandomWalk();
    run = RandomRun();
    sleep = RandomSleep();
    Baotou = RandomBaotousiwang();
    Death_From_Stroke = RandomDeath_From_Stroke();
}

// Registers a state for each type below without checking that the model has its clip. Does nothing
// without a state machine.
void AniBank::AddAnimatorType(FsmMananger* m, engine::ClipPlayer* a) {
    if (!m) return;
    // The time between attacks, shared by the melee, crawl, weapon and long attack states; 0
    // without a data row.
    const float period = heroesData ? heroesData->AttackTime : 0.f;
    // The state machine takes ownership of each state. The type is given twice, to the state and
    // as its key, and the two must agree.
    auto add = [m](std::unique_ptr<FsmBase> s, T type) { m->AddFsm(std::move(s), type); };
    for (T t : {T::FenLie, T::Fanu_1, T::Fanu_2, T::Shout_1, T::Shout_2, T::Shout_3, T::Jump_1})
        add(std::make_unique<AniJump>(a, t, 0.f), t);
    // Idle states also receive the state machine, unlike the jump states above.
    for (T t : {T::Fly, T::Idle_1, T::Idle_2, T::Idle_3, T::Idle_4, T::Idle_5})
        add(std::make_unique<AniIdle>(a, t, m, 0.f), t);
    // All of these share the AniJitui state class, though their roles range from being born to
    // dying.
    for (T t : {T::Tiaochu, T::Born, T::Zhaohuan, T::Zhaohuanxiaoguai, T::Tuduye, T::Dazhizhutudu,
                T::Yuanchenggongji_01, T::Paxingsiwang, T::Dunxiazhanqi, T::Dunxiadaiji, T::Jitui_1,
                T::RunCollide_01, T::WalkCollide_01, T::Zibao_01, T::Cure_01, T::Penhuo, T::Baotousiwang_01,
                T::Baotousiwang_02})
        add(std::make_unique<AniJitui>(a, t, 0.f), t);
    add(std::make_unique<AniCrawlAttack>(a, T::Paxingda, period, m), T::Paxingda);
    for (T t : {T::Paxing, T::Run_1, T::Run_2, T::Run_3, T::Run_4, T::Run_5})
        add(std::make_unique<AniRun>(a, t, 0.f), t);
    for (T t : {T::Run_Get_Hit_R_1, T::Run_Get_Hit_L_1, T::Get_Hit_R_1})
        add(std::make_unique<AniGet_Hit_R>(a, t, 0.f), t);
    add(std::make_unique<AniGet_hit>(a, T::Get_hit_1, 0.f), T::Get_hit_1);
    add(std::make_unique<AniGet_Hit_L>(a, T::Get_Hit_L_1, 0.f), T::Get_Hit_L_1);
    // This state gets a fixed 5 instead of the attack period from the data row.
    add(std::make_unique<AniShot>(a, T::Daigongjizhuangtai, m, 5.f), T::Daigongjizhuangtai);
    for (T t : {T::Death_From_Stroke_1, T::Death_From_Stroke_2, T::Death_From_Stroke_3,
                T::Death_From_Stroke_4, T::Death_Shooting_1})
        add(std::make_unique<AniDeath_From_Stroke>(a, t, 0.f), t);
    for (T t : {T::Walk_1, T::Walk_2}) add(std::make_unique<AniWalk>(a, t, 0.f), t);
    // The weapon walk, run and idle states also receive the zombie itself, which their plain
    // counterparts do not.
    add(std::make_unique<AniWeaponWalk>(a, T::weaponWalk, 0.f, zombiesBasic), T::weaponWalk);
    add(std::make_unique<AniWeaponRun>(a, T::weaponRun, 0.f, zombiesBasic), T::weaponRun);
    add(std::make_unique<AniWeaponIdel>(a, T::weaponIdel, m, 0.f, zombiesBasic), T::weaponIdel);
    for (T t : {T::Sleep_1, T::Sleep_2, T::Sleep_3, T::Sleep_4, T::Sleep_5})
        add(std::make_unique<Anisleep5>(a, t, 0.f), t);
    // Called once for each attack state, so each gets its own callback from CollideMove; without a
    // zombie the callback is empty.
    auto collide = [this] { return zombiesBasic ? zombiesBasic->CollideMove() : std::function<void()>(); };
    add(std::make_unique<AniWeaponAttack>(a, T::weaponAttack, period, m, collide()), T::weaponAttack);
    for (T t : {T::Attack, T::Attack_L, T::Attack_M, T::Attack_R})
        add(std::make_unique<AniAttack>(a, t, period, m, collide()), t);
    // The leading :: names the state class at global scope, apart from the enum value of the same
    // name.
    add(std::make_unique<::LongAttack>(a, T::LongAttack, period, m), T::LongAttack);
}
