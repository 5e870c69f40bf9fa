// Flame: the script of gun 23, the flame thrower.
#pragma once
#include "battle/hero/AK47.h"

class Flame : public AK47 {
protected:
    void OnEnable() override;
};
