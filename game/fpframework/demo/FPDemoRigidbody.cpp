/*
 * Builds a small course out of scaled boxes and then assembles the player that runs it. The course
 * takes its heights from two constants, so the ramp, the platform and the height check stay in
 * step. The player's body, camera, controller and head bob are created in that order because the
 * later ones hold pointers to the earlier. A component on the player reports when it has climbed
 * far enough.
 */
#include "fpframework/demo/FPDemoRigidbody.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Primitives.h"
#include "fpframework/demo/FPDemoPlayer.h"
#include "fpframework/demo/FPDemoReport.h"
#include "fpframework/player/NGHeadBob.h"
#include "fpframework/player/RigidbodyFirstPersonController.h"

namespace Korvane {

namespace {
using engine::GameObject;

constexpr float kRampRise = 300;     // the ramp's top, 3 m up
constexpr float kLedgeHeight = 400;  // the ledge over the steep face

// The size goes in as the scale of a unit box, so it gives full edge lengths around the centre at.
// Without a Rigidbody the block stays where it is put.
GameObject* Block(const char* name, const glm::vec4& color, const glm::vec3& at, const glm::vec3& size,
                  const glm::vec3& euler = glm::vec3(0)) {
    GameObject* go = engine::CreatePrimitive(engine::PrimitiveType::Box, name, color);
    go->GetTransform()->SetPosition(at);
    go->GetTransform()->SetEulerAngles(euler);
    go->GetTransform()->SetLocalScale(size);
    go->AddComponent<engine::BoxCollider>();
    return go;
}

// Prints "fpdemo: reached the ramp top" once the player stands at its height.
class RampReport : public engine::Component {
protected:
    void Update() override {
        // The player's origin is the middle of a 180 cm capsule: standing on the platform puts it
        // near 390, well past the limit of 350, while it starts at 100.
        if (!done_ && GetTransform()->Position().y > kRampRise + 50) {
            done_ = true;
            FPDemoReport::Print("reached the ramp top");
        }
    }

private:
    bool done_ = false;
};
}  // namespace

void BuildFPDemoRigidbodyContent() {
    AddFPDemoGravity();
    const glm::vec4 stone{0.55f, 0.56f, 0.58f, 1}, grass{0.36f, 0.52f, 0.3f, 1}, wood{0.6f, 0.42f, 0.24f, 1};
    Block("Floor", grass, {0, -10, 0}, {6000, 20, 6000});
    // The ramp climbs along +z from z 600 to 900 at 45 degrees, onto a platform.
    const float run = kRampRise;
    const float length = std::sqrt(2.f) * run;
    // The centre is lowered by 7 because half the slab's thickness, 10, turned by 45 degrees lifts
    // the surface by 10 * 0.707. With a length of about 424 the walkable top edge then ends at
    // 300, level with the platform.
    Block("Ramp", stone, {0, kRampRise / 2 - 7, 600 + run / 2}, {300, 20, length}, {-45, 0, 0});
    Block("Platform", stone, {0, kRampRise / 2, 900 + 200}, {300, kRampRise, 400});
    // A ledge to the left whose far side falls away along an 85-degree face.
    Block("Ledge", stone, {-800, kLedgeHeight / 2, 600}, {400, kLedgeHeight, 400});
    // Tilting the slab by 5 degrees gives the 85-degree face. Its top leans in to the ledge's edge
    // at x -1000, and its foot stands further out.
    Block("SteepFace", stone, {-1030, kLedgeHeight / 2, 600}, {30, kLedgeHeight + 20, 400}, {0, 0, -5});
    for (int i = 0; i < 4; ++i) {
        GameObject* crate = Block("Crate", wood, {300.f + 120 * i, 30, 200}, {60, 60, 60});
        crate->AddComponent<engine::Rigidbody>()->SetMass(10);
    }

    GameObject* player = GameObject::Create("Player");
    // Kept inactive until the last line, so that no component wakes before its settings and
    // references are filled in.
    player->SetActive(false);
    player->SetTag("Player");
    player->GetTransform()->SetPosition({0, 100, 0});
    auto* capsule = player->AddComponent<engine::CapsuleCollider>();
    capsule->SetRadius(35);
    capsule->SetHeight(180);
    auto* body = player->AddComponent<engine::Rigidbody>();
    body->SetMass(10);
    // Without this the capsule would topple over on the first push.
    body->SetFreezeRotation(true);
    GameObject* camObject = GameObject::Create("MainCamera");
    camObject->SetTag("MainCamera");
    camObject->GetTransform()->SetParent(player->GetTransform(), false);
    // 70 above the capsule's middle is 160 above its feet, about eye height.
    camObject->GetTransform()->SetLocalPosition({0, 70, 0});
    auto* cam = camObject->AddComponent<engine::Camera>();
    cam->fieldOfView = 60;
    cam->nearClipPlane = 5;
    cam->farClipPlane = 20000;
    cam->backgroundColor = {0.55f, 0.68f, 0.82f, 1};
    auto* controller = player->AddComponent<RigidbodyFirstPersonController>();
    controller->cam = cam;
    // The controller's own figures are metres; the demo's are centimetres.
    auto& m = controller->movementSettings;
    m.ForwardSpeed = 800;
    m.BackwardSpeed = 400;
    m.StrafeSpeed = 400;
    m.JumpForce = 4500;
    m.CurrentTargetSpeed = 800;
    controller->advancedSettings.groundCheckDistance = 5;
    controller->advancedSettings.stickToGroundHelperDistance = 50;
    auto* bob = camObject->AddComponent<NGHeadBob>();
    bob->Camera = cam;
    bob->rigidbodyFirstPersonController = controller;
    bob->StrideInterval = 150;
    bob->motionBob.HorizontalBobRange = 3;
    bob->motionBob.VerticalBobRange = 3;
    bob->jumpAndLandingBob.BobDuration = 0.2f;
    bob->jumpAndLandingBob.BobAmount = 10;
    player->AddComponent<RampReport>();
    player->SetActive(true);
}

}  // namespace Korvane
