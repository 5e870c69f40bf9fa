// Obstacle and Puppet: scene props without behaviour; an obstacle only sets its numbers.
#pragma once
#include <cstdint>

#include "battle/hero/Prop.h"

enum class ObstacleType : std::int32_t { BombBarrel = 0, SlowDownBucket = 1 };

class Obstacle : public Prop {
public:
    ObstacleType obstacleType = ObstacleType::BombBarrel;

protected:
    void Start() override {
        Hp = 10;
        Range_Damage = 100;
        Damage = 10;
        Length = 10;
    }
};

class Puppet : public Prop {};
