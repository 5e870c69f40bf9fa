// Gun: the current-gun object into which the enabled gun model pushes its numbers, muzzles,
// effects and recoil curves; the hero copies the current gun's numbers from here.
#pragma once
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "engine/animation/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "foundation/WeaponType.h"

class GunData;
namespace engine {
class Transform;
class Animator;
class ParticleSystem;
class Light;
}  // namespace engine

class Gun : public engine::Component {
public:
    // The current gun; the first use makes an object named "Gun" carrying one.
    static Gun* Instance();

    void GetInfo(int id, float shootspeed, float reloadtime,
                 std::vector<engine::Ref<engine::GameObject>> clonepos, engine::Animator* animator,
                 std::vector<engine::Ref<engine::ParticleSystem>> gunfire, int howmany);
    void GetGunLevel(int index);
    void GetHideItem(std::vector<engine::Ref<engine::GameObject>> items);
    void GetXY(const engine::AnimationCurve& x, const engine::AnimationCurve& y);
    engine::Light* GetLight(engine::Light* light);
    void GetCartridge(std::vector<engine::Ref<engine::ParticleSystem>> particles);
    void GetSmokePar(engine::ParticleSystem* par, engine::ParticleSystem* par2);
    void GetGrenade(engine::GameObject* go) { Grenade = go; }
    void GetFlashbomb(engine::GameObject* go) { FlashBomb = go; }
    void GetFireBomb(engine::GameObject* go) { FireBomb = go; }
    void GetSmokeBomb(engine::GameObject* go) { SmokeBomb = go; }
    // A copy of `origin` under `parent` at local `vector`, with origin's local rotation and scale.
    static engine::GameObject* InstantiateObjToParent(engine::GameObject* origin, engine::Transform* parent,
                                                      const glm::vec3& vector);

    std::shared_ptr<GunData> gunData;
    float ShotSpeed = 0;
    float ReloadTime = 0;
    int BulletNum = 0;
    float BodyDamage = 0;
    WeaponType weaponType{};
    engine::Ref<engine::Animator> Ani;
    engine::Ref<engine::GameObject> Grenade, FlashBomb, FireBomb, SmokeBomb;
    engine::Ref<engine::Light> MyLight;
    int GunLevel = 0;
    int BulletAdd = 0;
    int SecondHurt = 0;
    int HowManyPoint = 1;
    std::vector<engine::Ref<engine::GameObject>> ClonePosPool;
    std::vector<engine::Ref<engine::ParticleSystem>> GunFirePool;
    std::vector<engine::Ref<engine::ParticleSystem>> CartRidgePool;
    std::vector<engine::Ref<engine::GameObject>> NeedHideGunPool;
    engine::Ref<engine::ParticleSystem> Smoke_Particle, Smoke_Particle2;
    engine::AnimationCurve x, y;

protected:
    void Awake() override;

private:
    static inline engine::Ref<Gun> instance;
};
