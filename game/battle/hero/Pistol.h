// Pistol: the script of gun 1, the pistol (it carries id 1 and reads its own level).
#pragma once
#include "battle/hero/GunProp.h"

class Pistol : public GunProp {
protected:
    void OnEnable() override;
};
