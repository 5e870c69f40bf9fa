// Shotgun: the script of gun 3, the pump shotgun of the first rig (id 3, its own level).
#pragma once
#include "battle/hero/GunProp.h"

class Shotgun : public GunProp {
protected:
    void OnEnable() override;
};
