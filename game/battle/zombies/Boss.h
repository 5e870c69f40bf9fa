// Boss: a Zombies whose animation bank is the boss bank.
#pragma once
#include "battle/zombies/Zombies.h"

class Boss : public Zombies {
public:
    void NewAniBrand() override;
};
