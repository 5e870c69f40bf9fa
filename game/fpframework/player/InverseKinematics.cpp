/*
 * Plants the animated feet on the ground and turns the head towards a target. Init must run first
 * to fetch the foot bones; FootIK then sets both feet's weights from animator values and lets
 * PlaceFoot find the ground below each pivot. HeadIK is independent of the feet and has its own
 * switch.
 */
#include "fpframework/player/InverseKinematics.h"

#include "engine/physics/Physics.h"

namespace Korvane {

void InverseKinematics::Init(engine::Animator* a) {
    animator = a;
    leftFoot = a ? a->GetBoneTransform(engine::HumanBodyBones::LeftFoot) : nullptr;
    rightFoot = a ? a->GetBoneTransform(engine::HumanBodyBones::RightFoot) : nullptr;
    // The feet stand on anything but the player's own capsule.
    ignoreLayer = engine::Layers::AllBut({"Player"});
}

void InverseKinematics::FootIK() {
    engine::Animator* a = animator.Get();
    if (!active || !footIKActive || !a) return;
    using Goal = engine::AvatarIKGoal;
    leftFootWeight = a->GetFloat("IK Left Foot");
    rightFootWeight = a->GetFloat("IK Right Foot");
    a->SetIKPositionWeight(Goal::LeftFoot, leftFootWeight);
    a->SetIKRotationWeight(Goal::LeftFoot, leftFootWeight);
    a->SetIKPositionWeight(Goal::RightFoot, rightFootWeight);
    a->SetIKRotationWeight(Goal::RightFoot, rightFootWeight);
    PlaceFoot(leftFootPivot.Get(), leftFoot.Get(), Goal::LeftFoot);
    PlaceFoot(rightFootPivot.Get(), rightFoot.Get(), Goal::RightFoot);
}

void InverseKinematics::PlaceFoot(engine::Transform* pivot, engine::Transform* foot,
                                  engine::AvatarIKGoal goal) {
    if (!pivot || !foot) return;
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(pivot->Position(), {0, -1, 0}, &hit, kFootRayReach, ignoreLayer,
                                  engine::QueryTriggers::Ignore))
        return;
    const glm::quat current = foot->Rotation();
    // Tilts the foot by the turn that takes its up axis onto the ground normal; multiplying on the
    // left applies that turn in world space.
    glm::quat rotation = engine::FromToRotation(foot->Up(), hit.normal) * current;
    rotation.y = current.y;  // keeps the foot's own heading component
    const glm::vec3 at = foot->Position();
    // Keeps the animated x and z and takes only the height from the ground: a hit at 0.5 with
    // offsetY 0.1 gives 0.6.
    animator->SetIKPosition(goal, glm::vec3(at.x, hit.point.y, at.z) + glm::vec3(0, offsetY, 0));
    // Overwriting y can leave the quaternion off unit length, so it is normalised before it is
    // used as a rotation.
    animator->SetIKRotation(goal, glm::normalize(rotation));
}

void InverseKinematics::HeadIK() {
    engine::Animator* a = animator.Get();
    if (!active || !headIKActive || !a) return;
    a->SetLookAtWeight(upperBodyIKWeight, bodyIKWeight, headIKWeight, eyesIKWeight, clampWeight);
    if (engine::Transform* t = lookTarget.Get()) a->SetLookAtPosition(t->Position());
}

}  // namespace Korvane
