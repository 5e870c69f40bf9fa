/*
 * Switches between the living player's view and a death view. Play is a step to be repeated while
 * the player is dead: each call applies the switch again, then moves and turns the kill camera by
 * amounts scaled to the frame time. Reset undoes the switch in one call. Init supplies two of the
 * references involved, and an unset reference is skipped.
 */
#include "fpframework/player/KillCam.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

namespace Korvane {

void KillCam::Init(engine::Transform* fpsCamera, engine::CharacterController* controller) {
    playerCamera = fpsCamera;
    characterController = controller;
}

void KillCam::DisableInterferingComponents() {
    if (auto* c = characterController.Get()) c->SetEnabled(false);
    if (auto* body = _FPSBody.Get()) body->SetActive(false);
    if (auto* cam = playerCamera.Get()) cam->GetGameObject()->SetActive(false);
    SetKinematic(false);
}

void KillCam::EnableRequiredComponents() {
    if (auto* cam = killCamera.Get()) cam->GetGameObject()->SetActive(true);
    if (auto* model = playerModel.Get()) model->SetActive(true);
}

void KillCam::Play() {
    DisableInterferingComponents();
    EnableRequiredComponents();
    engine::Transform* cam = killCamera.Get();
    if (!cam) return;
    float dt = engine::Time::DeltaTime();
    for (engine::Collider* c : engine::Physics::OverlapSphere(cam->Position(), radius)) {
        engine::Transform* t = c->GetTransform();
        if (t == cam->Root()) continue;
        glm::vec3 p = cam->Position(), q = t->Position();
        if (glm::distance(p, q) <= minDistance) continue;
        // The goal lies twice the gap away on the far side: with the camera at x 0 and the
        // collider at x 1 it is x -2. The position is read anew for each collider, so several
        // pushes in one call add up.
        glm::vec3 goal = p + 2.f * (p - q);
        glm::vec3 d = goal - p;
        float len = glm::length(d), step = 5.f * dt;
        cam->SetPosition(len <= step || len == 0 ? goal : p + d / len * step);
    }
    if (engine::Transform* target = lookAt.Get()) {
        glm::vec3 dir = target->Position() - cam->Position();
        if (glm::dot(dir, dir) > 0) {
            glm::quat look = glm::quatLookAtLH(glm::normalize(dir), glm::vec3(0, 1, 0));
            // Blending component by component shortens the quaternion, so it is normalised again;
            // a frame of 0.02 s gives a blend factor of 0.04.
            cam->SetRotation(glm::normalize(glm::lerp(cam->Rotation(), look, 2.f * dt)));
        }
    }
}

void KillCam::Reset() {
    if (auto* cam = killCamera.Get()) cam->GetGameObject()->SetActive(false);
    // This has to come before the model is switched off, because SetKinematic does nothing on an
    // inactive model.
    SetKinematic(true);
    if (auto* model = playerModel.Get()) model->SetActive(false);
    if (auto* c = characterController.Get()) c->SetEnabled(true);
    if (auto* cam = playerCamera.Get()) cam->GetGameObject()->SetActive(true);
    if (auto* body = _FPSBody.Get()) body->SetActive(true);
}

void KillCam::SetKinematic(bool active) {
    engine::GameObject* model = playerModel.Get();
    if (!model || !model->ActiveInHierarchy()) return;
    for (engine::Rigidbody* rb : model->GetComponentsInChildren<engine::Rigidbody>())
        rb->SetKinematic(active);
}

}  // namespace Korvane
