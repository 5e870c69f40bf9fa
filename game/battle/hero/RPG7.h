// RPG7: the script of gun 22, the rocket launcher.
#pragma once
#include "battle/hero/GunProp.h"

class RPG7 : public GunProp {
protected:
    void OnEnable() override;
};
