/*
 * Holds one ability object per key for a zombie and runs one of them at a time. Construction fills
 * the map, TriggleEvent leaves the current ability and moves to another, and OnUpdate and
 * CoerceStop act on whichever key ThisspecialEnemy names.
 */
#include "battle/zombies/SpecialZombiesBasicMananger.h"

#include "battle/zombies/FsmCom.h"
#include "battle/zombies/SpecialAbilities.h"
#include "battle/zombies/ZombiesBasic.h"

SpecialZombiesBasicMananger::SpecialZombiesBasicMananger(ZombiesBasic* zombies) : m_ZombiesBasic(zombies) {
    Animation = zombies->m_Animator;
    AddState();
}

void SpecialZombiesBasicMananger::AddState() {
    ZombiesBasic* z = m_ZombiesBasic;
    zombiesDic[SpecialEnemy::Destruction] = std::make_unique<SpecialDestruction>(z);
    zombiesDic[SpecialEnemy::Dash] = std::make_unique<SpecialDash>(z);
    zombiesDic[SpecialEnemy::Invincible] = std::make_unique<SpecialInvincible>(z);
    zombiesDic[SpecialEnemy::Resurgence] = std::make_unique<SpecialResurgence>(z);
    zombiesDic[SpecialEnemy::Cure] = std::make_unique<SpecialCure>(z);
    zombiesDic[SpecialEnemy::Crawl] = std::make_unique<SpecialCrawl>(z);
    zombiesDic[SpecialEnemy::Summon] = std::make_unique<SpecialSummon>(z);
    zombiesDic[SpecialEnemy::Fission] = std::make_unique<SpecialFission>(z);
    zombiesDic[SpecialEnemy::PenHuo] = std::make_unique<SpecialFlame>(z);
    zombiesDic[SpecialEnemy::Snake] = std::make_unique<SpecialSnake>(z);
}

SpecialBasic* SpecialZombiesBasicMananger::GetZombiesSpecialStaet(SpecialEnemy specialEnemy) const {
    auto it = zombiesDic.find(specialEnemy);
    return it == zombiesDic.end() ? nullptr : it->second.get();
}

SpecialBasic* SpecialZombiesBasicMananger::TriggleEvent(SpecialEnemy specialEnemy) {
    n_SpecialEnemy = specialEnemy;
    // The request is stored in n_SpecialEnemy even when it repeats the current key; the null
    // returned here means nothing changed, while a null from the end of the method means the key
    // has no object.
    if (specialEnemy == ThisspecialEnemy) return nullptr;
    if (ThisspecialEnemy != SpecialEnemy::One)
        if (SpecialBasic* cur = GetZombiesSpecialStaet(ThisspecialEnemy)) cur->OnExit();
    SpecialBasic* next = GetZombiesSpecialStaet(specialEnemy);
    // OnStart runs while the ability's state is still One; an ability that has moved on becomes
    // current again without being restarted.
    if (next && next->GetZombiesSpecialStaet() == GameEnum::ZombiesSpecialStaet::One) {
        if (m_ZombiesBasic->FsmCom) m_ZombiesBasic->FsmCom->OnExit();
        next->OnStart();
    }
    ThisspecialEnemy = specialEnemy;
    return next;
}

// The key stays current after this exit, so OnUpdate keeps reaching the same ability and
// triggering that key again returns null.
void SpecialZombiesBasicMananger::CoerceStop() {
    if (SpecialBasic* cur = GetZombiesSpecialStaet(ThisspecialEnemy)) cur->OnExit();
}

void SpecialZombiesBasicMananger::OnUpdate() {
    if (SpecialBasic* cur = GetZombiesSpecialStaet(ThisspecialEnemy)) cur->OnUpdate();
}
