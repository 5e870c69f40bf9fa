/*
 * Finds the parts of an AK47 model by node path and hands them to the shared Gun. OnEnable starts
 * the push, and PushAk47 sends the main data first, then light, shells and smoke, before hiding
 * the listed nodes.
 */
#include "battle/hero/AK47.h"

#include "battle/hero/Gun.h"
#include "engine/core/GameObject.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"

using engine::GameObject;
using engine::ParticleSystem;
using engine::Ref;

std::vector<Ref<GameObject>> AK47::GetClonePos() {
    ClonePosPool = {Node("Bone001/FIRESPOT")};
    return ClonePosPool;
}

std::vector<Ref<ParticleSystem>> AK47::GetGunFire() {
    GunFirePool = {ParticleAt("Bone001/Point001/MuzzleFlashEffect")};
    return GunFirePool;
}

void AK47::GetCartRidge() {
    GameObject* go = NodeOrLog("ThrowShellParticle");
    if (!go) return;
    CartRidgePool = {go->GetComponent<ParticleSystem>()};
    Gun::Instance()->GetCartridge(CartRidgePool);
}

void AK47::GetSomkePar() {
    smoke_Particle = ParticleAt("Bone001/枪口冒烟");
    Gun::Instance()->GetSmokePar(smoke_Particle.Get(), nullptr);
}

void AK47::GetGrenade() {
    GameObject* go = NodeOrLog(GrenadePath);
    if (go) Gun::Instance()->GetGrenade(go);
}

void AK47::GetLight() {
    GameObject* go = NodeOrLog("Light");
    if (go) Gun::Instance()->GetLight(go->GetComponent<engine::Light>());
}

// These lookups are not virtual, so a derived script calling this still gets the AK47 versions,
// even if it declares its own.
void AK47::PushAk47(int id, int levelIndex, bool shells, std::initializer_list<const char*> hide) {
    Gun::Instance()->GetInfo(id, ShotSpeed, ReloadTime, GetClonePos(), GetAni(), GetGunFire(), 1);
    GetLight();
    if (shells) GetCartRidge();
    GetSomkePar();
    SetXY();
    GetGunLevel(levelIndex);
    HideList(hide);
}

void AK47::OnEnable() {
    // Comes first because PushAk47 passes ShotSpeed and ReloadTime on to Gun.
    SetTimes(0.16f, 2.f);
    PushAk47(7, 6, false, {"AK47"});
}
