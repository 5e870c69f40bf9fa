// M870: the script of gun 21, a pump shotgun.
#pragma once
#include "battle/hero/AK47.h"

class M870 : public AK47 {
protected:
    void OnEnable() override;
};
