// Rifle: the script of gun 2, the rifle.
#pragma once
#include "battle/hero/GunProp.h"

class Rifle : public GunProp {
protected:
    void OnEnable() override;
};
