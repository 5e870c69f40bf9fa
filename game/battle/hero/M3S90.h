// M3S90: the script of gun 20, a pump shotgun loading shell by shell.
#pragma once
#include "battle/hero/AK47.h"

class M3S90 : public AK47 {
protected:
    void OnEnable() override;
};
