// InverseKinematics: foot placement and head look-at for a humanoid animator, set up by the scene
// (pivots, weights, switches) and run from its owner's IK pass. The player's visible body and
// the soldiers use it.
#pragma once
#include "engine/animation/Animator.h"
#include "engine/core/Layers.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace Korvane {

class InverseKinematics {
public:
    // How far below its pivot a foot's ground ray reaches: 1.5 m.
    static constexpr float kFootRayReach = 150;

    engine::Ref<engine::Transform> leftFootPivot;  // each foot's ground ray starts here
    engine::Ref<engine::Transform> rightFootPivot;
    float offsetY = 0;  // height of the foot bone above the ground point
    engine::Ref<engine::Transform> lookTarget;
    float upperBodyIKWeight = 0;
    float bodyIKWeight = 0;
    float headIKWeight = 0;
    float eyesIKWeight = 0;
    float clampWeight = 0;
    bool active = false;
    bool footIKActive = false;
    bool headIKActive = false;

    virtual ~InverseKinematics() = default;

    bool Active() const { return active; }
    bool FootIKActive() const { return footIKActive; }
    bool HeadIKActive() const { return headIKActive; }
    engine::Transform* LookTarget() const { return lookTarget.Get(); }
    void SetLookTarget(engine::Transform* t) { lookTarget = t; }

    void Init(engine::Animator* animator);
    virtual void FootIK();
    virtual void HeadIK();
    void SetActive(bool on) { active = on; }
    void SetFootIKActive(bool on) { footIKActive = on; }
    void SetHeadIKActive(bool on) { headIKActive = on; }
    void UpdateTarget(engine::Transform* target) { lookTarget = target; }

    float LeftFootWeight() const { return leftFootWeight; }
    float RightFootWeight() const { return rightFootWeight; }
    engine::LayerMask IgnoreLayer() const { return ignoreLayer; }

private:
    void PlaceFoot(engine::Transform* pivot, engine::Transform* foot, engine::AvatarIKGoal goal);

    engine::Ref<engine::Animator> animator;
    float leftFootWeight = 0;
    float rightFootWeight = 0;
    engine::Ref<engine::Transform> leftFoot;
    engine::Ref<engine::Transform> rightFoot;
    engine::LayerMask ignoreLayer = 0;  // the layers the foot rays see
};

}  // namespace Korvane
