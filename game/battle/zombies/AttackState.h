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
    // Whether the attack clip of that name is still available (not lost with its arm).
    bool GetAttackAniaState(const std::string& name) const;
};
