/*
 * On each enable, looks up the model's muzzle, flash and smoke nodes by path and hands them to the
 * shared Gun.
 */
#include "battle/hero/MG34.h"

#include "battle/hero/Gun.h"
#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"

using engine::GameObject;
using engine::ParticleSystem;
using engine::Ref;

std::vector<Ref<GameObject>> MG34::GetClonePos() {
    // Assigned, not appended, so enabling the gun again leaves one muzzle in the pool.
    ClonePosPool = {Node("Bone004/FIRESPOT")};
    return ClonePosPool;
}

std::vector<Ref<ParticleSystem>> MG34::GetGunFire() {
    GunFirePool = {ParticleAt("Bone004/Point001/MuzzleFlashEffect")};
    return GunFirePool;
}

void MG34::GetSomkePar() {
    smoke_Particle = ParticleAt("Bone004/枪口冒烟");
    Gun::Instance()->GetSmokePar(smoke_Particle.Get(), nullptr);
}

void MG34::OnEnable() {
    SetTimes(0.1f, 2.f);
    // Comes after SetTimes, because ShotSpeed and ReloadTime are read here.
    Gun::Instance()->GetInfo(13, ShotSpeed, ReloadTime, GetClonePos(), GetAni(), GetGunFire(), 1);
    AK47::GetLight();
    GetSomkePar();
    SetXY();
    // One less than the gun id passed to GetInfo, 13.
    GetGunLevel(12);
    HideList({"MG -34"});
}
