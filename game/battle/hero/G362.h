// G362: the script of gun 18.
#pragma once
#include "battle/hero/AK47.h"

class G362 : public AK47 {
protected:
    void OnEnable() override;
};
