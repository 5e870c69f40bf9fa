/*
 * Sets the camera's local position every frame from the mover's speed and ground contact. Moving
 * on the ground takes the bob's position; otherwise the present one is kept and its height returns
 * to the one recorded in Start. The landing dip is subtracted in both cases.
 */
#include "fpframework/player/NGHeadBob.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace Korvane {

IHeadBobSource* NGHeadBob::Source() const {
    return dynamic_cast<IHeadBobSource*>(rigidbodyFirstPersonController.Get());
}

void NGHeadBob::Start() {
    engine::Camera* cam = Camera.Get();
    motionBob.Setup(cam, StrideInterval);
    if (cam) m_OriginalCameraPosition = cam->GetTransform()->LocalPosition();
}

void NGHeadBob::Update() {
    engine::Camera* cam = Camera.Get();
    IHeadBobSource* source = Source();
    if (!cam || !source) return;
    engine::Transform* t = cam->GetTransform();
    float speed = glm::length(source->Velocity());
    bool grounded = source->Grounded();
    glm::vec3 p;
    if (speed > 0 && grounded) {
        p = motionBob.DoHeadBob(speed, engine::Time::DeltaTime());
        p.y -= jumpAndLandingBob.Offset();
    } else {
        p = t->LocalPosition();
        p.y = m_OriginalCameraPosition.y - jumpAndLandingBob.Offset();
    }
    t->SetLocalPosition(p);
    // Tested before the flag is updated, so one landing starts one dip.
    if (!m_PreviouslyGrounded && grounded) StartRoutine(jumpAndLandingBob.DoBobCycle());
    m_PreviouslyGrounded = grounded;
}

}  // namespace Korvane
