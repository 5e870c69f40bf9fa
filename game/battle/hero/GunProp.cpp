/*
 * Finds the muzzle, flash, shell, smoke and light parts under this component's own transform and
 * hands them to the Gun singleton. A part that isn't found is passed on as null instead of
 * stopping the push. PushBspRig runs the lookups in one sequence; SetTimes has to come before it,
 * because both timings are read from the fields there. The lookups it calls are virtual, so a
 * subclass can move a part without touching the sequence.
 */
#include "battle/hero/GunProp.h"

#include "battle/hero/Gun.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"

using engine::GameObject;
using engine::ParticleSystem;
using engine::Ref;

engine::Animator* GunProp::GetAni() const { return GetComponent<engine::Animator>(); }

void GunProp::SetXY() { Gun::Instance()->GetXY(x, y); }

void GunProp::GetGunLevel(int index) { Gun::Instance()->GetGunLevel(index); }

void GunProp::SendNeedHideGun() { Gun::Instance()->GetHideItem(NeedHide); }

GameObject* GunProp::Node(const std::string& relative) const {
    engine::Transform* t = GetTransform()->Find(relative);
    return t ? t->GetGameObject() : nullptr;
}

GameObject* GunProp::NodeOrLog(const std::string& relative) const {
    GameObject* go = Node(relative);
    if (!go) engine::Log::Error("未查找到节点");
    return go;
}

ParticleSystem* GunProp::ParticleAt(const std::string& relative) const {
    GameObject* go = Node(relative);
    return go ? go->GetComponent<ParticleSystem>() : nullptr;
}

std::vector<Ref<GameObject>> GunProp::GetClonePos() {
    // Assigning a fresh one-element list keeps repeated calls from growing the pool. A missing
    // node still leaves one entry, holding null.
    ClonePosPool = {Node(std::string(path) + "FIRESPOT")};
    return ClonePosPool;
}

std::vector<Ref<ParticleSystem>> GunProp::GetGunFire() {
    GunFirePool = {ParticleAt(std::string(path) + "MuzzleFlashEffect")};
    return GunFirePool;
}

void GunProp::GetCartRidge() {
    CartRidgePool = {ParticleAt(std::string(path) + "ThrowShellParticle")};
    Gun::Instance()->GetCartridge(CartRidgePool);
}

void GunProp::GetSomkePar() {
    smoke_Particle = ParticleAt(std::string(path) + "枪口冒烟");
    Gun::Instance()->GetSmokePar(smoke_Particle.Get(), nullptr);
}

void GunProp::GetGrenade() {
    Gun::Instance()->GetGrenade(Node(
        "BSP_rig/BSP_rig_RightShoulder/BSP_rig_RightArm/BSP_rig_RightForeArm/BSP_rig_RightHand/Grenade"));
}

void GunProp::GetLight() {
    GameObject* go = Node(std::string(path) + "Light");
    Gun::Instance()->GetLight(go ? go->GetComponent<engine::Light>() : nullptr);
}

void GunProp::SetTimes(float shotSpeed, float reloadTime) {
    ShotSpeed = shotSpeed;
    ReloadTime = reloadTime;
}

void GunProp::HideList(std::initializer_list<const char*> names) {
    // Rebuilt from nothing on each call; a name that isn't found adds a null entry.
    NeedHide.clear();
    for (const char* n : names) NeedHide.push_back(Node(n));
    SendNeedHideGun();
}

void GunProp::PushBspRig(int id, int levelIndex, bool shells) {
    // The final 1 matches the single entry in each pool. The arguments may be evaluated in any
    // order, which works because each getter fills a pool of its own.
    Gun::Instance()->GetInfo(id, ShotSpeed, ReloadTime, GetClonePos(), GetAni(), GetGunFire(), 1);
    GetLight();
    GetSomkePar();
    if (shells) GetCartRidge();
    SetXY();
    GetGunLevel(levelIndex);
}
