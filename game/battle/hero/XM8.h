// XM8: the script of gun 16.
#pragma once
#include "battle/hero/AK47.h"

class XM8 : public AK47 {
protected:
    void OnEnable() override;
};
