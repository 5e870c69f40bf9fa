// M10: gun 8, twin guns firing from their two muzzles in turn (one under each child whose name
// holds "Bone001").
#pragma once
#include "battle/hero/GunProp.h"

class M10 : public GunProp {
public:
    int firenum = 2;

    std::vector<engine::Ref<engine::GameObject>> GetClonePos();
    std::vector<engine::Ref<engine::ParticleSystem>> GetGunFire();
    void GetCartRidge();
    void GetSomkePar();
    void GetSmokePar2() {}
    void GetGrenade();
    void GetLight();

protected:
    void OnEnable() override;
};
