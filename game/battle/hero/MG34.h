// MG34: gun 13, a "Bip001" model whose muzzle sits under "Bone004"; the light is AK47's.
#pragma once
#include "battle/hero/AK47.h"

class MG34 : public AK47 {
public:
    std::vector<engine::Ref<engine::GameObject>> GetClonePos();
    std::vector<engine::Ref<engine::ParticleSystem>> GetGunFire();
    void GetSomkePar();

protected:
    void OnEnable() override;
};
