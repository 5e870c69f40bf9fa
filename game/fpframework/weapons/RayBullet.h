// RayBullet: the record of an instant-ray cartridge (damage, pellets and their spread, marks).
#pragma once
#include <string>
#include <vector>

#include "fpframework/weapons/Decal.h"

namespace Korvane {

struct RayBullet {
    std::string model;
    std::string caliber;
    std::string type;
    int damage = 0;
    float variance = 0;
    int numberbullet = 1;
    std::vector<DecalParams> bulletHitEffects;

    const std::string& Model() const { return model; }
    int Damage() const { return damage; }
    float Variance() const { return variance; }
    int Numberbullet() const { return numberbullet; }
    const std::vector<DecalParams>& BulletHitEffects() const { return bulletHitEffects; }
};

}  // namespace Korvane
