// FN2000: the script of gun 11, with its under-barrel grenade.
#pragma once
#include "battle/hero/AK47.h"

class FN2000 : public AK47 {
protected:
    void OnEnable() override;
};
