#include "battle/zombies/SpecialZombiesBasicMananger.h"

#include "battle/zombies/FsmCom.h"
#include "battle/zombies/ZombiesBasic.h"

SpecialZombiesBasicMananger::SpecialZombiesBasicMananger(ZombiesBasic* zombies) : m_ZombiesBasic(zombies) {
    Animation = zombies->m_Animator;
    AddState();
}

// The ability objects come with the abilities themselves; until then no key has an object.
void SpecialZombiesBasicMananger::AddState() {}

SpecialBasic* SpecialZombiesBasicMananger::GetZombiesSpecialStaet(SpecialEnemy specialEnemy) const {
    auto it = zombiesDic.find(specialEnemy);
    return it == zombiesDic.end() ? nullptr : it->second.get();
}

SpecialBasic* SpecialZombiesBasicMananger::TriggleEvent(SpecialEnemy specialEnemy) {
    n_SpecialEnemy = specialEnemy;
    if (specialEnemy == ThisspecialEnemy) return nullptr;
    if (ThisspecialEnemy != SpecialEnemy::One)
        if (SpecialBasic* cur = GetZombiesSpecialStaet(ThisspecialEnemy)) cur->OnExit();
    SpecialBasic* next = GetZombiesSpecialStaet(specialEnemy);
    if (next && next->GetZombiesSpecialStaet() == GameEnum::ZombiesSpecialStaet::One) {
        if (m_ZombiesBasic->FsmCom) m_ZombiesBasic->FsmCom->OnExit();
        next->OnStart();
    }
    ThisspecialEnemy = specialEnemy;
    return next;
}

void SpecialZombiesBasicMananger::CoerceStop() {
    if (SpecialBasic* cur = GetZombiesSpecialStaet(ThisspecialEnemy)) cur->OnExit();
}

void SpecialZombiesBasicMananger::OnUpdate() {
    if (SpecialBasic* cur = GetZombiesSpecialStaet(ThisspecialEnemy)) cur->OnUpdate();
}
