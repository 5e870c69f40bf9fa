/*
 * Keeps the three arm flags up to date and answers for a clip name whether its attack is lost, so
 * that the attack states can skip it.
 */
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
    auto type = EnumFromText<AnimatorType>(name);
    // A name that is no AnimatorType counts as lost, so true is the answer for anything but a
    // working arm.
    if (!type) return true;
    switch (*type) {
        case AnimatorType::Attack_M:
            return AttackM;
        case AnimatorType::Attack_L:
            return AttackL;
        case AnimatorType::Attack_R:
            return AttackR;
        case AnimatorType::None:
            return AttackR && AttackL && AttackM;
        default:
            return true;
    }
}
