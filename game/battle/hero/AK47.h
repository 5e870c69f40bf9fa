// AK47: the gun script of gun 7 and the base of the "Bip001" models' scripts, whose parts sit
// under "Bone001". Its lookups hide the base ones (they are not overrides).
#pragma once
#include "battle/hero/GunProp.h"

class AK47 : public GunProp {
public:
    static constexpr const char* GrenadePath =
        "Bip001/Bip001 Pelvis/Bip001 Spine/Bip001 Neck/Bip001 L Clavicle/Bip001 R UpperArm/Bip001 R Forearm/"
        "Bip001 R Hand/Grenade";

    std::vector<engine::Ref<engine::GameObject>> GetClonePos();
    std::vector<engine::Ref<engine::ParticleSystem>> GetGunFire();
    void GetCartRidge();
    void GetSomkePar();
    void GetGrenade();
    void GetLight();

protected:
    void OnEnable() override;
    // The push of a "Bip001" script with the AK47 lookups, its hide list last.
    void PushAk47(int id, int levelIndex, bool shells, std::initializer_list<const char*> hide);
};
