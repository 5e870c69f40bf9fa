// Submachine: the script of gun 4, the submachine gun.
#pragma once
#include "battle/hero/GunProp.h"

class Submachine : public GunProp {
protected:
    void OnEnable() override;
};
