// The animator's humanoid pieces: bone map, the root-motion and IK callbacks, foot goals and the
// look-at placed over the pose by weight, and the pose coming back the next frame.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "support/HeadlessWorld.h"

using namespace engine;

namespace {

// Sets the goals it is given in every IK pass and counts the callbacks.
class Rig : public Component, public AnimatorCallbacks {
public:
    int moves = 0;
    std::vector<int> ikLayers;
    std::function<void(Animator&)> onIK;
    void OnAnimatorMove() override { ++moves; }
    void OnAnimatorIK(int layer) override {
        ikLayers.push_back(layer);
        if (onIK) onIK(*GetComponent<Animator>());
    }
};

class HumanPoseTest : public HeadlessWorld {
protected:
    void SetUp() override {
        HeadlessWorld::SetUp();
        auto c = std::make_shared<AnimatorController>();
        c->name = "figure";
        AnimatorLayerData base, upper;
        base.states = {{"Idle"}};
        base.ikPass = true;
        upper.name = "Upper";
        upper.states = {{"Idle"}};
        c->layers = {base, upper};
        AnimatorController::Register(c);
        root = GameObject::Create("Figure");
        animator = root->AddComponent<Animator>("figure");
        rig = root->AddComponent<Rig>();
        hips = Bone("Hips", root->GetTransform(), {0, 100, 0});
        foot = Bone("LeftFoot", hips, {-10, -90, 0});
        spine = Bone("Spine", hips, {0, 30, 0});
        head = Bone("Head", spine, {0, 40, 0});
        animator->SetBoneTransform(HumanBodyBones::Hips, hips);
        animator->SetBoneTransform(HumanBodyBones::LeftFoot, foot);
        animator->SetBoneTransform(HumanBodyBones::Spine, spine);
        animator->SetBoneTransform(HumanBodyBones::Head, head);
    }
    static Transform* Bone(const char* name, Transform* parent, const glm::vec3& at) {
        Transform* t = GameObject::Create(name)->GetTransform();
        t->SetParent(parent, false);
        t->SetLocalPosition(at);
        return t;
    }
    GameObject* root = nullptr;
    Animator* animator = nullptr;
    Rig* rig = nullptr;
    Transform *hips = nullptr, *foot = nullptr, *spine = nullptr, *head = nullptr;
};

TEST_F(HumanPoseTest, BoneMapAndCallbacksOncePerFrameOnTheLayersThatAsk) {
    EXPECT_TRUE(animator->IsHuman());
    EXPECT_EQ(animator->GetBoneTransform(HumanBodyBones::Head), head);
    EXPECT_EQ(animator->GetBoneTransform(HumanBodyBones::RightFoot), nullptr);
    Step(3);
    EXPECT_EQ(rig->moves, 3);
    EXPECT_EQ(rig->ikLayers, (std::vector<int>{0, 0, 0}));  // "Upper" has no IK pass
    rig->SetEnabled(false);
    Step();
    EXPECT_EQ(rig->moves, 3);
}

TEST_F(HumanPoseTest, FootGoalIsBlendedFromThePoseByItsWeights) {
    const glm::vec3 pose{-10, 10, 0}, goal{-10, 30, 20};
    const glm::quat tilt = glm::angleAxis(glm::radians(40.f), glm::vec3(1, 0, 0));
    for (float w : {0.f, 0.5f, 1.f}) {
        SCOPED_TRACE(w);
        rig->onIK = [&](Animator& a) {
            a.SetIKPositionWeight(AvatarIKGoal::LeftFoot, w);
            a.SetIKRotationWeight(AvatarIKGoal::LeftFoot, w);
            a.SetIKPosition(AvatarIKGoal::LeftFoot, goal);
            a.SetIKRotation(AvatarIKGoal::LeftFoot, tilt);
        };
        Step();
        const glm::vec3 p = foot->Position();
        EXPECT_NEAR(glm::distance(p, glm::mix(pose, goal, w)), 0.f, 1e-3f);
        EXPECT_NEAR(glm::degrees(glm::angle(foot->Rotation())), 40.f * w, 0.05f);
    }
    // Weights alone: the pass starts with the goal at the pose, so the foot stays put.
    rig->onIK = [](Animator& a) { a.SetIKPositionWeight(AvatarIKGoal::LeftFoot, 1); };
    Step();
    EXPECT_NEAR(glm::distance(foot->Position(), pose), 0.f, 1e-3f);
}

TEST_F(HumanPoseTest, PlacingComesOffTheNextFrameUnlessTheBoneWasPosedAnew) {
    rig->onIK = [](Animator& a) {
        a.SetIKPositionWeight(AvatarIKGoal::LeftFoot, 1);
        a.SetIKPosition(AvatarIKGoal::LeftFoot,
                        a.GetIKGoal(AvatarIKGoal::LeftFoot).position + glm::vec3(0, 5, 0));
    };
    Step(10);  // 5 up from the pose each frame, never 50
    EXPECT_NEAR(foot->LocalPosition().y, -85.f, 1e-3f);
    foot->SetLocalPosition({-10, -80, 0});  // posed by something else
    Step();
    EXPECT_NEAR(foot->LocalPosition().y, -75.f, 1e-3f);
    rig->onIK = nullptr;
    Step();
    EXPECT_NEAR(foot->LocalPosition().y, -80.f, 1e-3f);  // no position given: the pose
}

TEST_F(HumanPoseTest, LookAtTurnsBodyAndHeadByTheirWeightsWithinTheClamp) {
    // Target 90 degrees to the right of the head. Overall weight times each part's weight.
    struct Case {
        float weight, body, head, clamp, spineAngle, headAngle;
    } cases[] = {{0, 1, 1, 0, 0, 0},     {1, 0, 1, 0, 0, 90},     {0.5f, 0, 1, 0, 0, 45},
                 {1, 0, 1, 0.5f, 0, 90}, {1, 0, 1, 0.75f, 0, 45}, {1, 0.5f, 1, 0, 45, 90},
                 {1, 0, 1, 1, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.weight << " " << c.body << " " << c.head << " " << c.clamp);
        rig->onIK = [&](Animator& a) {
            a.SetLookAtWeight(c.weight, c.body, c.head, 0, c.clamp);
            a.SetLookAtPosition(head->Position() + glm::vec3(1e5f, 0, 0));  // far: level from both bones
        };
        Step();
        auto yaw = [](Transform* t) { return glm::degrees(std::atan2(t->Forward().x, t->Forward().z)); };
        EXPECT_NEAR(yaw(spine), c.spineAngle, 0.1f);
        EXPECT_NEAR(yaw(head), c.headAngle, 0.1f);
    }
}

}  // namespace
