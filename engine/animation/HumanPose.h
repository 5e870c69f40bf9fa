// Humanoid pieces of the animator: the bone map a model's builder sets, the foot goals and the
// look-at that an IK pass sets, and the placing of bones by them over the pose, blended by weight.
// Components on the animated object hear the root-motion moment and the IK pass through
// AnimatorCallbacks.
#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

class Transform;

enum class HumanBodyBones {
    Hips,
    Spine,
    Chest,
    Neck,
    Head,
    LeftEye,
    RightEye,
    LeftUpperLeg,
    LeftLowerLeg,
    LeftFoot,
    RightUpperLeg,
    RightLowerLeg,
    RightFoot,
    LeftUpperArm,
    LeftLowerArm,
    LeftHand,
    RightUpperArm,
    RightLowerArm,
    RightHand,
    Count
};
constexpr int kHumanBoneCount = static_cast<int>(HumanBodyBones::Count);

enum class AvatarIKGoal { LeftFoot, RightFoot, Count };
constexpr int kIKGoalCount = static_cast<int>(AvatarIKGoal::Count);

struct IKGoal {
    glm::vec3 position{0.f};
    glm::quat rotation{1.f, 0.f, 0.f, 0.f};
    float positionWeight = 0.f;
    float rotationWeight = 0.f;
};

struct LookAtGoal {
    glm::vec3 position{0.f};
    float weight = 0.f;  // overall; each part's weight is multiplied by it
    float bodyWeight = 0.f;
    float headWeight = 1.f;
    float eyesWeight = 0.f;
    float clampWeight = 0.5f;  // 0 free, 1 no turn at all; 0.5 up to 90 degrees off the pose
};

// Heard by the components on an animator's object, once a frame after its state machine: the
// root-motion moment first, then the IK pass of every layer that asks for one.
class AnimatorCallbacks {
public:
    virtual ~AnimatorCallbacks() = default;
    virtual void OnAnimatorMove() {}
    virtual void OnAnimatorIK(int layer) { (void)layer; }
};

// The shortest rotation taking direction `from` to `to` (neither need be unit length).
glm::quat FromToRotation(const glm::vec3& from, const glm::vec3& to);

// Places a bone at its goal: world position and rotation each blended from the bone's own by
// their weight (clamped to 0..1).
void PlaceBone(Transform& bone, const IKGoal& goal);

// Turns a bone so its forward axis points at `target`, by `weight` of the way, no further than
// `clampWeight` allows off the bone's own forward direction.
void TurnBoneTowards(Transform& bone, const glm::vec3& target, float weight, float clampWeight);

}  // namespace engine
