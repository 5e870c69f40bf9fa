// M3S90PRO: the script of gun 24, the gold-trimmed pump shotgun.
#pragma once
#include "battle/hero/M3S90.h"

class M3S90PRO : public M3S90 {
protected:
    void OnEnable() override;
};
