#include "battle/zombies/AttackState.h"

void AttackState::SetIsDie(AnimatorType type, bool isDie) {
    switch (type) {
        case AnimatorType::Attack_M:
            AttackM = isDie;
            break;
        case AnimatorType::Attack_L:
            AttackL = isDie;
            break;
        case AnimatorType::Attack_R:
            AttackR = isDie;
            break;
        default:
            break;
    }
}

bool AttackState::GetAttackAniaState(const std::string& name) const {
    if (name == "Attack_M") return !AttackM;
    if (name == "Attack_L") return !AttackL;
    if (name == "Attack_R") return !AttackR;
    return true;
}
