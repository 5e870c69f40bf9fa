// Foot placement and look-at through the animator's IK pass: the foot ray's reach and layers, the
// weights the state curves give, the foot turned to the ground, and the head's goal.
#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "engine/core/Layers.h"
#include "engine/physics/Collider.h"
#include "fpframework/player/FPSBody.h"
#include "game/fpframework/weapons/CombatFixture.h"

namespace {

using engine::GameObject;
using engine::HumanBodyBones;

// The layer whose colliders the foot ray must pass over. MakeBody gives it the name "Player", so
// it has to run before an InverseKinematics object is set up.
constexpr int kPlayerLayer = 9;
// Given to the IK as offsetY: the distance kept between the ground hit and the foot bone, so the
// sole and not the ankle meets the ground.
constexpr float kFootHalf = 4;

// Builds a minimal figure for the IK pass: hips, two feet and a pivot above each foot from which
// the ray goes down. A test adds the ground, steps the animator and reads the bones.
class InverseKinematicsTest : public CombatFixture {
protected:
    // A figure whose feet rest 10 above the origin, both curves at `weight`, with FPSBody's IK on.
    Korvane::FPSBody* MakeBody(float weight) {
        engine::Layers::SetName(kPlayerLayer, "Player");
        auto c = std::make_shared<engine::AnimatorController>();
        c->name = "Legs";
        // The state's curves below carry the same names as these parameters. That link is how a
        // constant curve of 0.5 arrives as a foot weight of 0.5.
        c->parameters = {{"IK Left Foot", engine::AnimatorParamType::Float},
                         {"IK Right Foot", engine::AnimatorParamType::Float}};
        engine::AnimatorStateData idle{"Idle"};
        idle.curves = {{"IK Left Foot", engine::AnimationCurve::Constant(0, 1, weight)},
                       {"IK Right Foot", engine::AnimationCurve::Constant(0, 1, weight)}};
        engine::AnimatorLayerData layer;
        layer.states = {idle};
        // Without the pass on this layer the animator would not call the IK code, and the feet
        // would keep their pose.
        layer.ikPass = true;
        c->layers = {layer};
        // Registered before the Animator is added, because that finds its controller by the name
        // "Legs".
        engine::AnimatorController::Register(c);

        GameObject* go = GameObject::Create("Body");
        go->SetActive(false);
        auto* animator = go->AddComponent<engine::Animator>("Legs");
        auto* body = go->AddComponent<Korvane::FPSBody>();
        body->stayPoseHeight = 0;
        auto& ik = body->inverseKinematics;
        ik.active = ik.footIKActive = true;
        ik.offsetY = kFootHalf;
        // Bones and pivots are assigned while the object is still inactive, so they are all there
        // when the body starts.
        animator->SetBoneTransform(HumanBodyBones::Hips, Child(go, "Hips", {0, 90, 0}));
        animator->SetBoneTransform(HumanBodyBones::LeftFoot, Child(go, "LeftFoot", {-10, 10, 0}));
        animator->SetBoneTransform(HumanBodyBones::RightFoot, Child(go, "RightFoot", {10, 10, 0}));
        // The pivots are 30 above the feet, so the ray still starts over ground that is higher
        // than the foot, such as a top at 20.
        ik.leftFootPivot = Child(go, "LeftPivot", {-10, 40, 0});
        ik.rightFootPivot = Child(go, "RightPivot", {10, 40, 0});
        go->SetActive(true);
        return body;
    }
    static engine::Transform* Child(GameObject* parent, const char* name, const glm::vec3& at) {
        engine::Transform* t = GameObject::Create(name)->GetTransform();
        t->SetParent(parent->GetTransform(), false);
        t->SetLocalPosition(at);
        return t;
    }
    static GameObject* Ground(float topY, int layer = 0, bool trigger = false,
                              const glm::vec3& tiltDegrees = {0, 0, 0}) {
        GameObject* g = GameObject::Create("Ground");
        g->SetLayer(layer);
        // The box is 10 thick, so a centre 5 lower puts the top face at topY. A tilt turns it
        // about that centre: at 15 degrees the surface above the origin ends up about 0.18 higher.
        g->GetTransform()->SetPosition({0, topY - 5, 0});
        g->GetTransform()->SetEulerAngles(tiltDegrees);
        auto* box = g->AddComponent<engine::BoxCollider>();
        box->SetSize({400, 10, 400});
        box->SetTrigger(trigger);
        return g;
    }
    static engine::Transform* Foot(Korvane::FPSBody* b, HumanBodyBones bone) {
        return b->_Animator()->GetBoneTransform(bone);
    }
};

// Takes the expected foot height from the pose at 10 and the goal at groundTop + 4, blended by the
// weight. For a top at 20 and weight 0.5 that is 10 + 0.5 * (24 - 10) = 17. The ray reaches 150
// down from the pivot at 40, so a top at -109 is found and one at -111 is not. A missed ray leaves
// the foot at 10, whatever the weight.
TEST_F(InverseKinematicsTest, FootRayReachLayersAndCurveWeightPlaceTheFeet) {
    // The pivots are 40 over the origin; a ground hit puts the foot kFootHalf over it.
    struct Case {
        const char* what;
        float groundTop;
        int layer;
        bool trigger;
        float weight;
        float footY;
    } cases[] = {{"weight 1", 20, 0, false, 1, 24},
                 {"weight 0.5", 20, 0, false, 0.5f, 17},
                 {"weight 0", 20, 0, false, 0, 10},
                 {"just within reach", 40 - 149, 0, false, 1, 40 - 149 + kFootHalf},
                 {"out of reach", 40 - 151, 0, false, 1, 10},
                 {"on the player's layer", 20, kPlayerLayer, false, 1, 10},
                 {"a trigger", 20, 0, true, 1, 10},
                 {"enemy layer", 20, 8, false, 1, 24}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears the ground and body of the previous case, which the next ray could otherwise hit.
        ResetWorld();
        Ground(c.groundTop, c.layer, c.trigger);
        Korvane::FPSBody* body = MakeBody(c.weight);
        Step(2);
        EXPECT_FLOAT_EQ(body->inverseKinematics.LeftFootWeight(), c.weight);
        EXPECT_NEAR(Foot(body, HumanBodyBones::LeftFoot)->Position().y, c.footY, 1e-3f);
        EXPECT_NEAR(Foot(body, HumanBodyBones::RightFoot)->Position().y, c.footY, 1e-3f);
        // The goal changes the height only; the foot must not slide sideways.
        EXPECT_NEAR(Foot(body, HumanBodyBones::LeftFoot)->Position().x, -10, 1e-3f);
    }
}

TEST_F(InverseKinematicsTest, FootTurnsToTheGroundAndSwitchesKeepItStill) {
    Ground(0, 0, false, {15, 0, 0});
    Korvane::FPSBody* body = MakeBody(1);
    Step(2);
    const glm::vec3 normal = engine::Transform::EulerToQuat({15, 0, 0}) * glm::vec3(0, 1, 0);
    // A dot product of 1 means both unit vectors point the same way; the tolerance allows a little
    // under one degree.
    EXPECT_NEAR(glm::dot(Foot(body, HumanBodyBones::LeftFoot)->Up(), normal), 1, 1e-4f);
    body->inverseKinematics.SetFootIKActive(false);
    Step();  // the goals keep their last weights, but new goals start at the pose: back upright
    EXPECT_NEAR(Foot(body, HumanBodyBones::LeftFoot)->Up().y, 1, 1e-4f);
    EXPECT_NEAR(Foot(body, HumanBodyBones::LeftFoot)->Position().y, 10, 1e-3f);
}

TEST_F(InverseKinematicsTest, HeadGoalTakesTheWeightsAndTheTargetOnlyWhenSwitchedOn) {
    Korvane::FPSBody* body = MakeBody(0);
    auto* animator = body->GetComponent<engine::Animator>();
    // A second IK object on the same animator. No frames are stepped, so the look-at goal read
    // below comes from the direct HeadIK calls.
    Korvane::InverseKinematics ik;
    ik.Init(animator);
    // The five weights all differ, so two of them swapped on the way to the animator would show.
    ik.upperBodyIKWeight = 0.8f;
    ik.bodyIKWeight = 0.2f;
    ik.headIKWeight = 0.6f;
    ik.eyesIKWeight = 0.1f;
    ik.clampWeight = 0.4f;
    engine::Transform* target = Child(GameObject::Create("Root"), "Target", {5, 150, 300});
    ik.UpdateTarget(target);
    ik.active = true;
    // `active` alone is not enough: the head has its own switch, and until that is on the goal
    // keeps weight 0.
    ik.HeadIK();  // head switch still off
    EXPECT_EQ(animator->GetLookAt().weight, 0);
    ik.SetHeadIKActive(true);
    ik.HeadIK();
    const engine::LookAtGoal& look = animator->GetLookAt();
    EXPECT_FLOAT_EQ(look.weight, 0.8f);
    EXPECT_FLOAT_EQ(look.bodyWeight, 0.2f);
    EXPECT_FLOAT_EQ(look.headWeight, 0.6f);
    EXPECT_FLOAT_EQ(look.eyesWeight, 0.1f);
    EXPECT_FLOAT_EQ(look.clampWeight, 0.4f);
    EXPECT_EQ(look.position, glm::vec3(5, 150, 300));
    // Despite its name the mask holds the layers the foot ray can hit, which is every bit except
    // the player's.
    EXPECT_EQ(ik.IgnoreLayer(), engine::kAllLayers & ~engine::Layers::Bit(kPlayerLayer));
}

}  // namespace
