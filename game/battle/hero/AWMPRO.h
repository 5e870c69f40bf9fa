// AWMPRO: the script of gun 27, the gold-trimmed sniper rifle.
#pragma once
#include "battle/hero/Sniper.h"

class AWMPRO : public Sniper {
protected:
    void OnEnable() override;
};
