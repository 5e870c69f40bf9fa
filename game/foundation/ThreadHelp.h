// ThreadHelp: remembers the game time at which it was made; the zombie list it is given is unused.
#pragma once
#include <vector>

#include "engine/core/Time.h"

class ZombiesBasic;

class ThreadHelp {
public:
    explicit ThreadHelp(const std::vector<ZombiesBasic*>&)
        : time(static_cast<float>(engine::Time::TimeSinceStart())) {}
    float time;
};
