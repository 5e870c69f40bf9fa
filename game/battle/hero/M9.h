// M9: the script of gun 12.
#pragma once
#include "battle/hero/AK47.h"

class M9 : public AK47 {
protected:
    void OnEnable() override;
};
