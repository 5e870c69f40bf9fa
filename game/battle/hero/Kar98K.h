// Kar98K: the script of gun 10, a bolt-action scoped rifle.
#pragma once
#include "battle/hero/AK47.h"

class Kar98K : public AK47 {
protected:
    void OnEnable() override;
};
