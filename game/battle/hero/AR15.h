// AR15: the script of gun 15, scoped.
#pragma once
#include "battle/hero/AK47.h"

class AR15 : public AK47 {
protected:
    void OnEnable() override;
};
