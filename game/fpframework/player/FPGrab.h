// FPGrab: "Grab" picks up a loose rigid body under the crosshair and carries it on a spring
// joint in front of the camera, with heavy drag; a second press or the player's death lets go.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/physics/SpringJoint.h"
#include "engine/routine/Routine.h"
#include "fpframework/player/IHealthCallbacks.h"
#include "fpframework/weapons/FPInventory.h"

namespace Korvane {

class FPGrab : public engine::Component {
public:
    engine::Ref<engine::Transform> fpCamera;
    float grabRange = 0;
    float grabDistance = 0;
    float heightOffset = 0;
    float spring = 50;
    float damper = 5;
    float drag = 10;
    float angularDrag = 5;
    float distance = 0.2f;
    engine::Ref<engine::GameObject> grabObject;
    engine::Ref<engine::SpringJoint> springJoint;

    bool IsGrabbing() const { return isGrabbing; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    engine::Routine DragObject(float distance);
    IHealthCallbacks* health = nullptr;  // sibling components
    IInventoryCallbacks* inventory = nullptr;
    bool isGrabbing = false;
};

}  // namespace Korvane
