/*
 * Gathers the parts of a gun with two barrels by scanning the model's children, and pushes them
 * into the Gun singleton on enabling. Muzzles and flashes are collected bone by bone in child
 * order, so equal indices in the two pools mean the same barrel as long as each barrel carries one
 * of each.
 */
#include "battle/hero/M10.h"

#include "battle/hero/AK47.h"
#include "battle/hero/Gun.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"

using engine::GameObject;
using engine::ParticleSystem;
using engine::Ref;
using engine::Transform;

namespace {
// A substring match, so that "Bone001(mirrored)" counts as a barrel too; an exact comparison would
// lose it.
bool Holds(const Transform* t, const char* part) {
    return t->GetGameObject()->Name().find(part) != std::string::npos;
}
}  // namespace

std::vector<Ref<GameObject>> M10::GetClonePos() {
    // The pool outlives the call. Without clearing, the old entries would already fill the firenum
    // limit and a new scan would add nothing.
    ClonePosPool.clear();
    for (Transform* bone : GetTransform()->Children()) {
        if (!Holds(bone, "Bone001")) continue;
        for (Transform* c : bone->Children())
            if (static_cast<int>(ClonePosPool.size()) < firenum && c->GetGameObject()->Name() == "FIRESPOT")
                ClonePosPool.push_back(c->GetGameObject());
    }
    return ClonePosPool;
}

std::vector<Ref<ParticleSystem>> M10::GetGunFire() {
    GunFirePool.clear();
    for (Transform* bone : GetTransform()->Children()) {
        if (!Holds(bone, "Bone001")) continue;
        Transform* point = bone->Find("Point001");
        if (!point) continue;
        for (Transform* c : point->Children())
            if (static_cast<int>(GunFirePool.size()) < firenum &&
                c->GetGameObject()->Name() == "MuzzleFlashEffect")
                GunFirePool.push_back(c->GetGameObject()->GetComponent<ParticleSystem>());
    }
    return GunFirePool;
}

void M10::GetCartRidge() {
    CartRidgePool.clear();
    for (Transform* c : GetTransform()->Children())
        if (static_cast<int>(CartRidgePool.size()) < firenum &&
            c->GetGameObject()->Name() == "ThrowShellParticle")
            CartRidgePool.push_back(c->GetGameObject()->GetComponent<ParticleSystem>());
    Gun::Instance()->GetCartridge(CartRidgePool);
}

void M10::GetSomkePar() {
    smoke_Particle = ParticleAt("Bone001/枪口冒烟");
    // The second barrel's smoke goes straight to Gun; only the first is kept in a field.
    Gun::Instance()->GetSmokePar(smoke_Particle.Get(), ParticleAt("Bone001(mirrored)/枪口冒烟"));
}

void M10::GetGrenade() {
    GameObject* go = NodeOrLog(AK47::GrenadePath);
    // A missing node is logged and nothing is pushed, unlike the base method, which passes null
    // on.
    if (go) Gun::Instance()->GetGrenade(go);
}

void M10::GetLight() {
    GameObject* go = NodeOrLog("Light");
    if (go) Gun::Instance()->GetLight(go->GetComponent<engine::Light>());
}

void M10::OnEnable() {
    SetTimes(0.04f, 1.5f);
    // SetTimes must come first, as both timings are read here. The level index 7 below is the id 8
    // less one.
    Gun::Instance()->GetInfo(8, ShotSpeed, ReloadTime, GetClonePos(), GetAni(), GetGunFire(), firenum);
    GetLight();
    GetSomkePar();
    SetXY();
    GetGunLevel(7);
    HideList({"UMP9_00", "UMP9_01"});
}
