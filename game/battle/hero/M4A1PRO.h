// M4A1PRO: the script of gun 25, the gold-trimmed rifle.
#pragma once
#include "battle/hero/GunProp.h"

class M4A1PRO : public GunProp {
protected:
    void OnEnable() override;
};
