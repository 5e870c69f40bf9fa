// GunProp: base of the 27 gun scripts on the first-person models. When a model is enabled its
// script looks up the parts of its own model and pushes them, its constants and its table row
// into the current gun (Gun). The lookups here are those of the "BSP_rig" models.
#pragma once
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/animation/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Animator;
class ParticleSystem;
class Light;
}  // namespace engine

class GunProp : public engine::Component {
public:
    static constexpr const char* path = "BSP_rig/BSP_rig_Gun/";

    float ShotSpeed = 0;
    float ReloadTime = 0;
    engine::AnimationCurve x, y;  // recoil curves, set on the model
    std::vector<engine::Ref<engine::GameObject>> ClonePosPool;
    std::vector<engine::Ref<engine::ParticleSystem>> GunFirePool;
    std::vector<engine::Ref<engine::ParticleSystem>> CartRidgePool;
    engine::Ref<engine::ParticleSystem> smoke_Particle;
    std::vector<engine::Ref<engine::GameObject>> NeedHide;

    engine::Animator* GetAni() const;
    void SetXY();
    void GetGunLevel(int index);
    void SendNeedHideGun();

    virtual std::vector<engine::Ref<engine::GameObject>> GetClonePos();
    virtual std::vector<engine::Ref<engine::ParticleSystem>> GetGunFire();
    virtual void GetCartRidge();
    virtual void GetSomkePar();
    virtual void GetGrenade();
    virtual void GetLight();

protected:
    // The object at `relative` under the model's root, or null.
    engine::GameObject* Node(const std::string& relative) const;
    // Like Node, logging "未查找到节点" when missing.
    engine::GameObject* NodeOrLog(const std::string& relative) const;
    engine::ParticleSystem* ParticleAt(const std::string& relative) const;
    void SetTimes(float shotSpeed, float reloadTime);
    // Fills NeedHide with the named parts of the model and pushes it.
    void HideList(std::initializer_list<const char*> names);
    // The whole push of a "BSP_rig" script: info, light, smoke, shells when asked, curves, level.
    void PushBspRig(int id, int levelIndex, bool shells);
};
