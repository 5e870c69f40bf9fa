/*
 * Holds the state of the gun in use, filled by separate calls from the enabled gun model. GetInfo
 * brings the numbers, muzzles and animator; the other setters add level, effects, curves and bomb
 * objects. Each call replaces what the previous gun left, and whatever a gun does not push stays
 * from the one before.
 */
#include "battle/hero/Gun.h"

#include "battle/hero/GunArms.h"
#include "engine/animation/Animator.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"
#include "foundation/GunData.h"
#include "foundation/GunDataManager.h"
#include "foundation/SaveData.h"

namespace {
constexpr int kTargetFrameRate = 60;
}

Gun* Gun::Instance() {
    // Set here too: inside a scene builder the wake step runs only once the builder ends.
    if (!instance) instance = engine::GameObject::Create("Gun")->AddComponent<Gun>();
    return instance.Get();
}

void Gun::Awake() {
    // The Gun that woke last becomes the one Instance returns.
    instance = this;
    // Keeps the object through scene changes, so the references to it stay valid.
    engine::SceneManager::DontDestroyOnLoad(GetGameObject());
    engine::Application::SetTargetFrameRate(kTargetFrameRate);
}

void Gun::GetInfo(int id, float shootspeed, float reloadtime,
                  std::vector<engine::Ref<engine::GameObject>> clonepos, engine::Animator* animator,
                  std::vector<engine::Ref<engine::ParticleSystem>> gunfire, int howmany) {
    gunData = GunDataManager::GetGunInfo(id);
    ShotSpeed = shootspeed;
    ReloadTime = reloadtime;
    // With no data for the id, clip size, damage, type and the other table values remain the
    // previous gun's, while the times and muzzles below still change.
    if (gunData) {
        BulletNum = gunData->Clipsize;
        BodyDamage = gunData->Damage;
        weaponType = gunData->WeaponType;
        BulletAdd = gunData->BulletAdd;
        SecondHurt = gunData->SecondHurt;
    }
    ClonePosPool = std::move(clonepos);
    // A model's arms get the state machine made from the numbers its script pushes.
    if (animator && !animator->Controller())
        animator->SetController(GunArms::For(id, shootspeed, reloadtime));
    Ani = animator;
    GunFirePool = std::move(gunfire);
    HowManyPoint = howmany;
}

// The index counts from 0; one outside the saved list leaves GunLevel unchanged.
void Gun::GetGunLevel(int index) {
    const auto& levels = SaveData::Instance()->WeaponLevelList;
    if (index >= 0 && index < static_cast<int>(levels.size())) GunLevel = levels[index];
}

void Gun::GetHideItem(std::vector<engine::Ref<engine::GameObject>> items) {
    NeedHideGunPool = std::move(items);
}

void Gun::GetXY(const engine::AnimationCurve& cx, const engine::AnimationCurve& cy) {
    x = cx;
    y = cy;
}

// Hands the same light back, so a caller can store and use it in one expression; null clears the
// stored one.
engine::Light* Gun::GetLight(engine::Light* light) {
    MyLight = light;
    return light;
}

void Gun::GetCartridge(std::vector<engine::Ref<engine::ParticleSystem>> particles) {
    CartRidgePool = std::move(particles);
}

void Gun::GetSmokePar(engine::ParticleSystem* par, engine::ParticleSystem* par2) {
    Smoke_Particle = par;
    Smoke_Particle2 = par2;
}

// Returns null when there is no origin or the clone fails, so callers must check the result.
engine::GameObject* Gun::InstantiateObjToParent(engine::GameObject* origin, engine::Transform* parent,
                                                const glm::vec3& vector) {
    if (!origin) return nullptr;
    engine::GameObject* copy = engine::Templates::Clone(origin, parent);
    if (!copy) return nullptr;
    auto* t = copy->GetTransform();
    t->SetParent(parent, false);
    // Local values are written after parenting, so they are relative to the new parent: a zero
    // vector puts the copy exactly at the parent's origin.
    t->SetLocalPosition(vector);
    t->SetLocalRotation(origin->GetTransform()->LocalRotation());
    t->SetLocalScale(origin->GetTransform()->LocalScale());
    return copy;
}
