// SCAR: the script of gun 9.
#pragma once
#include "battle/hero/AK47.h"

class SCAR : public AK47 {
protected:
    void OnEnable() override;
};
