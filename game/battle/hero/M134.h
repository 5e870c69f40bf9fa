// M134: gun 19, six barrels firing in turn: a muzzle under "Bone006" of each child whose name
// holds "Bone005".
#pragma once
#include "battle/hero/GunProp.h"

class M134 : public GunProp {
public:
    int firenum = 6;

    std::vector<engine::Ref<engine::GameObject>> GetClonePos();
    std::vector<engine::Ref<engine::ParticleSystem>> GetGunFire();
    void GetSomkePar();
    void GetLight();

protected:
    void OnEnable() override;
};
