// NGHeadBob: head bob and landing dip for a player moved by a rigid body rather than a capsule
// controller; it reads the mover through IHeadBobSource.
#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "fpframework/player/CameraFeel.h"

namespace Korvane {

// What the bob needs of the mover: the rigid body's velocity and whether it stands on ground.
class IHeadBobSource {
public:
    virtual ~IHeadBobSource() = default;
    virtual glm::vec3 Velocity() const = 0;
    virtual bool Grounded() const = 0;
};

class NGHeadBob : public engine::Component {
public:
    engine::Ref<engine::Camera> Camera;
    NGCurveControlledBob motionBob;
    NGLerpControlledBob jumpAndLandingBob;
    engine::Ref<engine::Component> rigidbodyFirstPersonController;  // its IHeadBobSource
    float StrideInterval = 0;
    float RunningStrideLengthen = 0;  // kept with the scene's values; not read

protected:
    void Start() override;
    void Update() override;

private:
    IHeadBobSource* Source() const;

    bool m_PreviouslyGrounded = false;
    glm::vec3 m_OriginalCameraPosition{0};
};

}  // namespace Korvane
