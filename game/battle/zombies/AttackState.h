// AttackState: which arm attacks a zombie has lost this life; the attack states skip lost ones.
#pragma once
#include <string>

#include "foundation/AnimatorType.h"

class AttackState {
public:
    bool AttackR = false;
    bool AttackL = false;
    bool AttackM = false;

    // Sets the flag of Attack_M, Attack_L or Attack_R; other types are ignored.
    void SetIsDie(AnimatorType type, bool isDie);
    // Attack_M, Attack_L, Attack_R answer their flag, None all three together, other names true.
    bool GetAttackAniaState(const std::string& name) const;
};
