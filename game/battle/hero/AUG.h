// AUG: the script of gun 14, scoped.
#pragma once
#include "battle/hero/AK47.h"

class AUG : public AK47 {
protected:
    void OnEnable() override;
};
