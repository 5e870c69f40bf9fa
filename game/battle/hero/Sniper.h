// Sniper: the script of gun 5, the scoped sniper rifle.
#pragma once
#include "battle/hero/GunProp.h"

class Sniper : public GunProp {
protected:
    void OnEnable() override;
};
