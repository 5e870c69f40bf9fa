// G36: the script of gun 17, scoped.
#pragma once
#include "battle/hero/AK47.h"

class G36 : public AK47 {
protected:
    void OnEnable() override;
};
