// KillCam: while the player is dead, swaps the first-person view for a camera that backs away
// from nearby obstacles and turns towards a target, and shows the ragdoll model.
#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/physics/CharacterController.h"

namespace Korvane {

class KillCam {
public:
    engine::Ref<engine::Transform> killCamera;
    float radius = 0;
    float minDistance = 0;
    engine::Ref<engine::GameObject> playerModel;
    engine::Ref<engine::GameObject> _FPSBody;
    engine::Ref<engine::Transform> lookAt;

    engine::Transform* Camera() const { return killCamera.Get(); }
    float Radius() const { return radius; }
    engine::GameObject* PlayerModel() const { return playerModel.Get(); }

    void Init(engine::Transform* fpsCamera, engine::CharacterController* controller);
    void Play();
    void Reset();
    void SetKinematic(bool active);

private:
    void DisableInterferingComponents();
    void EnableRequiredComponents();

    engine::Ref<engine::CharacterController> characterController;
    engine::Ref<engine::Transform> playerCamera;
};

}  // namespace Korvane
