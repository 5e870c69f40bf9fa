/*
 * Collects the muzzles and flashes of a gun with several barrels and pushes them into the Gun
 * singleton on enabling. Both lookups walk the list from Barrels, so their pools follow the same
 * barrel order. Neither is cut off at firenum, yet firenum is the count given to GetInfo, so it
 * has to agree with the model.
 */
#include "battle/hero/M134.h"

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
// Each barrel's "Bone006", in child order.
std::vector<Transform*> Barrels(const Transform* root) {
    std::vector<Transform*> out;
    // Matching part of the name takes in suffixed copies of the bone; one without a "Bone006"
    // child is skipped.
    for (Transform* c : root->Children())
        if (c->GetGameObject()->Name().find("Bone005") != std::string::npos)
            if (Transform* b = c->Find("Bone006")) out.push_back(b);
    return out;
}
}  // namespace

std::vector<Ref<GameObject>> M134::GetClonePos() {
    ClonePosPool.clear();
    for (Transform* b : Barrels(GetTransform()))
        for (Transform* c : b->Children())
            if (c->GetGameObject()->Name() == "FIRESPOT") ClonePosPool.push_back(c->GetGameObject());
    return ClonePosPool;
}

std::vector<Ref<ParticleSystem>> M134::GetGunFire() {
    GunFirePool.clear();
    for (Transform* b : Barrels(GetTransform()))
        if (Transform* point = b->Find("Point001"))
            for (Transform* c : point->Children())
                if (c->GetGameObject()->Name() == "MuzzleFlashEffect")
                    GunFirePool.push_back(c->GetGameObject()->GetComponent<ParticleSystem>());
    return GunFirePool;
}

void M134::GetSomkePar() {
    // An exact path, so the smoke comes from a single barrel and the second slot is passed as
    // null.
    smoke_Particle = ParticleAt("Bone005/Bone006/枪口冒烟");
    Gun::Instance()->GetSmokePar(smoke_Particle.Get(), nullptr);
}

void M134::GetLight() {
    GameObject* go = Node("Light");
    Gun::Instance()->GetLight(go ? go->GetComponent<engine::Light>() : nullptr);
}

void M134::OnEnable() {
    SetTimes(0.08f, 3.5f);
    Gun::Instance()->GetInfo(19, ShotSpeed, ReloadTime, GetClonePos(), GetAni(), GetGunFire(), firenum);
    GetLight();
    GetSomkePar();
    SetXY();
    // The level index is the gun id less one: 19 - 1 = 18.
    GetGunLevel(18);
    HideList({"加特林"});
}
