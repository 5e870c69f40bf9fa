// MachineGun: the script of gun 6, the machine gun.
#pragma once
#include "battle/hero/GunProp.h"

class MachineGun : public GunProp {
protected:
    void OnEnable() override;
};
