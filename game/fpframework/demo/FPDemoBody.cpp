/*
 * Builds the figure from empty joints that carry the pose and box models that are merely seen. The
 * animator controller is registered first, then the body is assembled while inactive, its joints
 * mapped to humanoid bones and its foot pivots handed to the inverse kinematics, and finally
 * switched on. Positions under the scaled node are in metres, those above it in world units.
 */
#include "fpframework/demo/FPDemoBody.h"

#include <memory>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Primitives.h"
#include "fpframework/player/FPSBody.h"

namespace Korvane {
namespace {
using engine::GameObject;
using engine::PrimitiveType;
using Bone = engine::HumanBodyBones;

constexpr int kPlayerLayer = 9;
// The figure is authored in metres under a node scaled by 100, so the body's pose heights and its
// pose speed (7 a second) are metres as well.
constexpr float kMetre = 100;
constexpr float kStandHeight = -0.9f;    // the feet at the bottom of the 1.8 m capsule
constexpr float kCrouchHeight = -0.45f;  // of the capsule halved
constexpr float kFootHalf = 0.04f;
constexpr float kWalkSpeed = 0.1f, kRunSpeed = 1.5f;  // of the body's "Speed": the input axis, or 2 running

// Idle and crouched both feet hold the ground; walking and running they take turns.
std::shared_ptr<engine::AnimatorController> BodyController() {
    using T = engine::AnimatorParamType;
    using M = engine::ConditionMode;
    using engine::AnimationCurve;
    // Speed picks the gait, while the two foot parameters share their names with the curves in
    // each state, which say how firmly each foot is planted.
    auto c = std::make_shared<engine::AnimatorController>();
    c->name = "FPSBody";
    c->parameters = {{"Speed", T::Float},
                     {"Direction", T::Float},
                     {"IsCrouching", T::Bool},
                     {"IK Left Foot", T::Float},
                     {"IK Right Foot", T::Float}};
    const AnimationCurve planted = AnimationCurve::Constant(0, 1, 1);
    // Mirror images over one cycle: at 0 the first foot is fully planted and the second free, at
    // 0.5 the reverse.
    const AnimationCurve first{{0, 1}, {0.5f, 0}, {1, 1}}, second{{0, 0}, {0.5f, 1}, {1, 0}};
    engine::AnimatorStateData idle{"Idle"}, walk{"Walk"}, run{"Run", 0.7f}, crouch{"Crouch"};
    idle.curves = crouch.curves = {{"IK Left Foot", planted}, {"IK Right Foot", planted}};
    walk.curves = run.curves = {{"IK Left Foot", first}, {"IK Right Foot", second}};
    engine::AnimatorLayerData layer;
    layer.states = {idle, walk, run, crouch};
    layer.defaultState = "Idle";
    layer.ikPass = true;
    // Conditions within one entry must all hold, so Idle needs Speed between -0.1 and 0.1, while
    // separate entries are alternatives. Input of 1 or -1 walks and 2 runs; dropping from 2 to 0
    // passes through Walk, as Run has no direct way to Idle.
    layer.transitions = {
        {"", "Crouch", {{"IsCrouching", M::If}}},
        {"Crouch", "Idle", {{"IsCrouching", M::IfNot}}},
        {"Idle", "Walk", {{"Speed", M::Greater, kWalkSpeed}}},
        {"Idle", "Walk", {{"Speed", M::Less, -kWalkSpeed}}},
        {"Walk", "Run", {{"Speed", M::Greater, kRunSpeed}}},
        {"Run", "Walk", {{"Speed", M::Less, kRunSpeed}}},
        {"Walk", "Idle", {{"Speed", M::Less, kWalkSpeed}, {"Speed", M::Greater, -kWalkSpeed}}}};
    c->layers = {layer};
    return c;
}

// The position is local to the parent, so its unit depends on whether the parent sits above or
// below the scaled node.
engine::Transform* Joint(engine::Transform* parent, const char* name, const glm::vec3& at) {
    GameObject* go = GameObject::Create(name);
    go->SetLayer(kPlayerLayer);
    go->GetTransform()->SetParent(parent, false);
    go->GetTransform()->SetLocalPosition(at);
    return go->GetTransform();
}

GameObject* Model(engine::Transform* parent, PrimitiveType type, const char* name, const glm::vec4& color,
                  const glm::vec3& at, const glm::vec3& size) {
    GameObject* part = engine::AddPart(parent->GetGameObject(), type, name, color, at, size);
    part->SetLayer(kPlayerLayer);
    return part;
}
}  // namespace

GameObject* BuildFPDemoBody(engine::Transform* player) {
    // Must precede the Animator below, which asks for the controller by the name "FPSBody".
    engine::AnimatorController::Register(BodyController());
    engine::Transform* scale = Joint(player, "BodyScale", {0, 0, -0.2f * kMetre});  // behind the eyes
    scale->SetLocalScale(glm::vec3(kMetre));
    GameObject* body = GameObject::Create("Body");
    // Stays inactive until the end so that the components don't start before bones, pose heights
    // and pivots are set.
    body->SetActive(false);
    body->SetLayer(kPlayerLayer);
    engine::Transform* root = body->GetTransform();
    root->SetParent(scale, false);
    // -0.9 under the scale of 100 is 90 units below the player's pivot, half of the 180 capsule.
    root->SetLocalPosition({0, kStandHeight, 0});

    auto* animator = body->AddComponent<engine::Animator>("FPSBody");
    auto* fpsBody = body->AddComponent<FPSBody>();
    fpsBody->stayPoseHeight = kStandHeight;
    fpsBody->crouchPoseHeight = kCrouchHeight;

    // No head or arms: the camera is the head and the weapon has its own arms.
    const glm::vec4 shirt{0.36f, 0.42f, 0.3f, 1}, trousers{0.22f, 0.26f, 0.3f, 1},
        boots{0.25f, 0.17f, 0.1f, 1};
    engine::Transform* hips = Joint(root, "Hips", {0, 0.92f, 0});
    Model(hips, PrimitiveType::Box, "HipsModel", trousers, {0, 0, 0}, {0.32f, 0.18f, 0.18f});
    engine::Transform* spine = Joint(hips, "Spine", {0, 0.1f, 0});
    // The box is centred half its height above the joint, so the torso rises from the spine
    // instead of straddling it.
    Model(spine, PrimitiveType::Box, "SpineModel", shirt, {0, 0.16f, 0}, {0.34f, 0.32f, 0.2f});
    animator->SetBoneTransform(Bone::Hips, hips);
    animator->SetBoneTransform(Bone::Spine, spine);
    InverseKinematics& ik = fpsBody->inverseKinematics;
    struct Side {
        const char *leg, *legModel, *foot, *pivot;
        Bone legBone, footBone;
        float x;
    };
    for (const Side& s : {Side{"LeftUpperLeg", "LeftLegModel", "LeftFoot", "LeftFootPivot",
                               Bone::LeftUpperLeg, Bone::LeftFoot, -0.1f},
                          Side{"RightUpperLeg", "RightLegModel", "RightFoot", "RightFootPivot",
                               Bone::RightUpperLeg, Bone::RightFoot, 0.1f}}) {
        engine::Transform* leg = Joint(root, s.leg, {s.x, 0.88f, 0});
        // Centred at 0.88 - 0.42 = 0.46 and 0.8 tall, the leg spans 0.06 to 0.86 above the sole,
        // overlapping the 0.08 high boot by 0.02 so no gap shows.
        Model(leg, PrimitiveType::Box, s.legModel, trousers, {0, -0.42f, 0}, {0.14f, 0.8f, 0.14f});
        // Parented to the root rather than the leg, so foot and leg are placed independently. The
        // pivot below shares its x and z but sits at 0.4.
        GameObject* foot =
            Model(root, PrimitiveType::Box, s.foot, boots, {s.x, kFootHalf, 0.1f}, {0.12f, 0.08f, 0.26f});
        animator->SetBoneTransform(s.legBone, leg);
        animator->SetBoneTransform(s.footBone, foot->GetTransform());
        (s.x < 0 ? ik.leftFootPivot : ik.rightFootPivot) = Joint(root, s.pivot, {s.x, 0.4f, 0.1f});
    }
    ik.active = ik.footIKActive = true;
    // The foot's origin is the middle of its box, so raising it by 0.04 * 100 = 4 units rests the
    // sole on the ground.
    ik.offsetY = kFootHalf * kMetre;  // added in the world, after the ground ray
    body->SetActive(true);
    return body;
}

}  // namespace Korvane
