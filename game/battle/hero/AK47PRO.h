// AK47PRO: the script of gun 26, the gold-trimmed AK47.
#pragma once
#include "battle/hero/AK47.h"

class AK47PRO : public AK47 {
protected:
    void OnEnable() override;
};
