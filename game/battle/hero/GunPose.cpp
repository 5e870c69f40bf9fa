/*
 * Moves a gun model's top-level parts to match the state its arms animator is in. Start records
 * where the parts rest and hooks the shot sound, and LateUpdate looks up a pose whenever the state
 * name changes. Each pose is computed from the recorded rest places, so changes of state do not
 * add up.
 */
#include "battle/hero/GunPose.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/resources/Resources.h"
#include "foundation/AudioMananger.h"

GunPose::Pose GunPose::PoseOf(const std::string& state, const glm::vec3& zoomShift) {
    if (state == "Reload") return {{0.f, -0.05f, -0.02f}, {-35.f, 0.f, 25.f}};
    if (state == "Exchange" || state == "TakeIn") return {{0.f, -0.18f, 0.f}, {-40.f, 0.f, 0.f}};
    if (state == "fire" || state == "fire 0") return {{0.f, 0.f, -0.012f}, {-2.f, 0.f, 0.f}};
    if (state == "ZoomIdle") return {zoomShift, {}};
    if (state == "ZoomSingleFire" || state == "ZoomAutomaticFireLoop")
        return {zoomShift + glm::vec3(0.f, 0.f, -0.01f), {-1.5f, 0.f, 0.f}};
    // Matching by prefix covers both halves of the throw, "TakeIn 0" and "TakeIn 0 0"; plain
    // "TakeIn" has returned above.
    if (state.rfind("GrenadeThrow", 0) == 0 || state.rfind("TakeIn 0", 0) == 0)
        return {{0.f, -0.2f, 0.f}, {-50.f, 0.f, 0.f}};
    return {};
}

void GunPose::Start() {
    // Direct children are enough, since deeper nodes follow them.
    for (engine::Transform* c : GetTransform()->Children())
        rest_.push_back({c, c->LocalPosition(), c->LocalRotation()});
    if (auto* ani = GetComponent<engine::Animator>()) {
        // The callback checks this reference first, as it may be called once the component is
        // gone.
        engine::Ref<GunPose> self = this;
        ani->onStateEvent = [self](const std::string& event) {
            if (!self || event != "Shot" || self->shotSound.empty()) return;
            if (auto clip = engine::Resources::LoadAudioClip(self->shotSound))
                AudioMananger::GetAudioMananger()->SoundPlay(clip, 1.f, self->GetGameObject(), 1.f);
        };
    }
}

// Forgetting the shown state makes the next LateUpdate apply its pose again.
void GunPose::OnEnable() { shown_.clear(); }

engine::Animator* GunPose::Arms() {
    engine::Animator* ani = arms_.Get();
    if (ani && !ani->IsDestroying()) return ani;
    ani = GetComponent<engine::Animator>();
    arms_ = ani;
    return ani;
}

void GunPose::LateUpdate() {
    auto* ani = Arms();
    if (!ani || rest_.empty()) return;
    std::string state = ani->GetCurrentStateInfo(0).shortName;
    if (state == shown_) return;
    shown_ = state;
    Apply(PoseOf(state, zoomShift));
}

void GunPose::Apply(const Pose& pose) {
    const glm::quat turn(glm::radians(pose.turn));
    for (auto& r : rest_) {
        if (!r.part) continue;
        // A part resting on the pivot only shifts; others also swing around it.
        r.part->SetLocalPosition(pivot + turn * (r.position - pivot) + pose.shift);
        r.part->SetLocalRotation(turn * r.rotation);
    }
}
