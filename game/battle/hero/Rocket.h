// Rocket: a gun kind a scene may hold; it keeps its own numbers and never becomes the current gun.
#pragma once
#include "battle/hero/Gun.h"

class Rocket : public Gun {
protected:
    // Not the current gun: the base's wake would make it so.
    void Awake() override {}
};
