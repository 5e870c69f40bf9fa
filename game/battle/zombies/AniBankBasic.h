// AniBankBasic: the clip roles of one zombie birth (which clip is its idle, walk, death, ...),
// drawn from the model's clips and the row; AniBank and AniBankBoss fill them.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "foundation/AnimatorType.h"

namespace engine {
class ClipPlayer;
}
class FsmMananger;
class ZombiesBasic;
class ZombiesData;

// Abstract set of clip roles. AniEvent::EventAdd and the states read the fields directly, while
// the pure virtuals leave the choice of clips to a derived bank. EventAdd compares clip names with
// AniName of these roles, and several state constructors copy roles once, so the bank must be
// filled before either runs; a role changed later does not reach them.
class AniBankBasic {
public:
    virtual ~AniBankBasic() = default;

    ZombiesBasic* zombiesBasic = nullptr;  // the owner, which outlives its bank
    FsmMananger* fsmMananger = nullptr;
    engine::Ref<engine::ClipPlayer> Animation;
    std::shared_ptr<ZombiesData> heroesData;

    // Each role starts at None. For idel, walk and run the bank is also the fallback of the armed
    // states: they take the row's weapon clip when it names one, and these roles otherwise.
    AnimatorType Shot = AnimatorType::None, idel = AnimatorType::None, walk = AnimatorType::None,
                 run = AnimatorType::None, sleep = AnimatorType::None, jitui = AnimatorType::None,
                 attackhitM = AnimatorType::None, attackhitL = AnimatorType::None,
                 attackhitR = AnimatorType::None, Death_From_Stroke = AnimatorType::None,
                 Death_Shooting = AnimatorType::None, DaiGongji = AnimatorType::None,
                 Dash = AnimatorType::None, Baotou = AnimatorType::None, ZiBao = AnimatorType::None,
                 RunCollide = AnimatorType::None, WalkCollide = AnimatorType::None, Cure = AnimatorType::None,
                 Resurgence = AnimatorType::None, AwaitResurgence = AnimatorType::None,
                 Crawl = AnimatorType::None, CrawlAttack = AnimatorType::None, CrawlDie = AnimatorType::None,
                 CrawlIdel = AnimatorType::None, LongAttack = AnimatorType::None,
                 LongAttackTuDuYe = AnimatorType::None, Tiaochu = AnimatorType::None,
                 Zhaohuan = AnimatorType::None, flight = AnimatorType::None, Daijidunxia = AnimatorType::None,
                 Daijipaxia = AnimatorType::None, Dazhizhuzhaohuan = AnimatorType::None,
                 Attack = AnimatorType::None, Run_Get_Hit_R_1 = AnimatorType::None,
                 Run_Get_Hit_L_1 = AnimatorType::None, Fission = AnimatorType::None,
                 jump = AnimatorType::None, penHuo = AnimatorType::None, Born = AnimatorType::None,
                 weaponIdel = AnimatorType::None, weaponRun = AnimatorType::None,
                 weaponWalk = AnimatorType::None, weaponAttack = AnimatorType::None;
    std::vector<std::string> IdelAni;  // the idle clips the model has

    // Stores the four references and fills the roles.
    void m_AniBank(FsmMananger* manager, engine::ClipPlayer* animation, std::shared_ptr<ZombiesData> data,
                   ZombiesBasic* zombies);

    // Works on the manager and player passed in. An override may add to the base's work or undo
    // part of it, as the boss bank does when it removes Jitui_1.
    virtual void AddAnimatorType(FsmMananger* M_FsmMananger, engine::ClipPlayer* Animation) = 0;
    // The Random functions return one type for a role; an override may return a fixed one.
    virtual AnimatorType RandomIdel() = 0;
    virtual AnimatorType RandomWalk() = 0;
    virtual AnimatorType RandomRun() = 0;
    virtual AnimatorType RandomSleep() = 0;
    virtual AnimatorType RandomDeath_From_Stroke() = 0;
    virtual AnimatorType RandomBaotousiwang() = 0;
    // An override that only adjusts roles calls its base first, so its own assignments come last.
    virtual void LoadAniBaseData() = 0;
};
