#include "battle/zombies/AniBank.h"

#include "battle/zombies/FsmMananger.h"
#include "engine/animation/ClipPlayer.h"
#include "foundation/EnumNames.h"
#include "foundation/ZombiesData.h"

// The draws and the state registrations belong to the animation side; until they stand, every
// role takes the first clip of its kind that the model has.

void AniBankBasic::m_AniBank(FsmMananger* manager, engine::ClipPlayer* animation,
                             std::shared_ptr<ZombiesData> data, ZombiesBasic* zombies) {
    fsmMananger = manager;
    Animation = animation;
    heroesData = std::move(data);
    zombiesBasic = zombies;
    IdelAni.clear();
    LoadAniBaseData();
}

bool AniBank::GetOwnAni(const std::string& name) const {
    auto* a = Animation.Get();
    return a && a->GetClip(name);
}

AnimatorType AniBank::FirstOwned(std::initializer_list<AnimatorType> names) const {
    for (AnimatorType t : names)
        if (GetOwnAni(std::string(EnumName(t)))) return t;
    return AnimatorType::None;
}

void AniBank::AddAnimatorType(FsmMananger*, engine::ClipPlayer*) {}

AnimatorType AniBank::RandomIdel() {
    return FirstOwned({AnimatorType::Idle_1, AnimatorType::Idle_2, AnimatorType::Idle_3});
}
AnimatorType AniBank::RandomWalk() { return FirstOwned({AnimatorType::Walk_1, AnimatorType::Walk_2}); }
AnimatorType AniBank::RandomRun() {
    return FirstOwned({AnimatorType::Run_1, AnimatorType::Run_2, AnimatorType::Run_3});
}
AnimatorType AniBank::RandomSleep() { return FirstOwned({AnimatorType::Sleep_1, AnimatorType::Sleep_2}); }
AnimatorType AniBank::RandomDeath_From_Stroke() {
    return FirstOwned({AnimatorType::Death_From_Stroke_1, AnimatorType::Death_From_Stroke_2});
}
AnimatorType AniBank::RandomBaotousiwang() {
    return FirstOwned({AnimatorType::Baotousiwang_01, AnimatorType::Baotousiwang_02});
}
void AniBank::AddAniList() {
    for (AnimatorType t : {AnimatorType::Idle_1, AnimatorType::Idle_2, AnimatorType::Idle_3,
                           AnimatorType::Idle_4, AnimatorType::Idle_5})
        if (GetOwnAni(std::string(EnumName(t)))) IdelAni.emplace_back(EnumName(t));
}
AnimatorType AniBank::GetJituiAni() { return FirstOwned({AnimatorType::Jitui_1}); }
AnimatorType AniBank::RandomShot() { return AnimatorType::Shout_1; }
AnimatorType AniBank::RandomDash() { return FirstOwned({AnimatorType::Shout_1}); }

void AniBank::LoadAniBaseData() {
    attackhitM = AnimatorType::Get_hit_1;
    attackhitL = AnimatorType::Get_Hit_L_1;
    attackhitR = AnimatorType::Get_Hit_R_1;
    Run_Get_Hit_R_1 = AnimatorType::Run_Get_Hit_R_1;
    Run_Get_Hit_L_1 = AnimatorType::Run_Get_Hit_L_1;
    jitui = GetJituiAni();
    Death_Shooting = AnimatorType::Death_Shooting_1;
    Death_From_Stroke = RandomDeath_From_Stroke();
    Baotou = RandomBaotousiwang();
    RunCollide = AnimatorType::RunCollide_01;
    WalkCollide = AnimatorType::WalkCollide_01;
    Cure = AnimatorType::Cure_01;
    Resurgence = AnimatorType::Dunxiazhanqi;
    AwaitResurgence = AnimatorType::Dunxiadaiji;
    Crawl = AnimatorType::Paxing;
    CrawlAttack = AnimatorType::Paxingda;
    CrawlDie = AnimatorType::Paxingsiwang;
    CrawlIdel = AnimatorType::Paxingdaiji;
    weaponIdel = AnimatorType::weaponIdel;
    weaponRun = AnimatorType::weaponRun;
    weaponWalk = AnimatorType::weaponWalk;
    weaponAttack = AnimatorType::weaponAttack;
    LongAttackTuDuYe = AnimatorType::Tuduye;
    Tiaochu = AnimatorType::Tiaochu;
    Zhaohuan = AnimatorType::Zhaohuan;
    flight = AnimatorType::Fly;
    Daijidunxia = AnimatorType::Daijidunxia;
    Daijipaxia = AnimatorType::Daijipaxia;
    Dazhizhuzhaohuan = AnimatorType::Zhaohuanxiaoguai;
    Attack = AnimatorType::Attack;
    DaiGongji = AnimatorType::Daigongjizhuangtai;
    ZiBao = AnimatorType::Zibao_01;
    Fission = heroesData ? heroesData->SummonAni : AnimatorType::None;
    jump = AnimatorType::Jump_1;
    penHuo = AnimatorType::Penhuo;
    Born = AnimatorType::Born;
    Shot = RandomShot();
    Dash = RandomDash();
    idel = RandomIdel();
    walk = RandomWalk();
    run = RandomRun();
    sleep = RandomSleep();
    AddAniList();
}
