// Animator: runs a registered parameter state machine. Parameters are set by name (unknown names
// are ignored); each update advances the current state of every layer and takes the first
// transition whose conditions and exit time hold, using up the triggers it tests. Changes of
// state are immediate. Then the current states' curves are written into their parameters, the
// object's AnimatorCallbacks hear the root-motion moment and the IK pass, and the foot goals and
// the look-at place the mapped bones over the pose.
#pragma once
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/AnimatorController.h"
#include "engine/animation/HumanPose.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {

struct AnimatorStateInfo {
    std::string fullPath;   // "Base Layer.Idle"
    std::string shortName;  // "Idle"
    float length = 0.f;
    float normalizedTime = 0.f;  // grows past 1 on states that do not loop
    float speed = 1.f;
    bool loop = false;
    // Matches the full path or the short name.
    bool IsName(const std::string& name) const { return name == fullPath || name == shortName; }
};

class Animator : public Component {
public:
    Animator() = default;
    explicit Animator(const std::string& controller) { SetController(controller); }
    void SetController(const std::string& name);
    void SetController(std::shared_ptr<const AnimatorController> controller);
    const AnimatorController* Controller() const { return controller_.get(); }

    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;
    void SetInteger(const std::string& name, int value);
    int GetInteger(const std::string& name) const;
    void SetFloat(const std::string& name, float value);
    float GetFloat(const std::string& name) const;
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    bool HasParameter(const std::string& name) const;

    int LayerCount() const { return static_cast<int>(layers_.size()); }
    AnimatorStateInfo GetCurrentStateInfo(int layer) const;
    bool IsInTransition(int layer) const { return false; }
    // Jumps to a state by short name or full path.
    void Play(const std::string& state, int layer = 0, float normalizedTime = 0.f);
    // Cross-fades to a state over a transition given as a fraction of its length; changes of
    // state are immediate here, so the state starts at once from its beginning.
    void CrossFade(const std::string& state, float normalizedTransition, int layer = 0);
    float speed = 1.f;
    // Hears the state events of every layer, by name.
    std::function<void(const std::string& event)> onStateEvent;

    // Humanoid bone map, set by the model's builder; unmapped bones read as null.
    void SetBoneTransform(HumanBodyBones bone, Transform* transform);
    Transform* GetBoneTransform(HumanBodyBones bone) const;
    bool IsHuman() const { return GetBoneTransform(HumanBodyBones::Hips) != nullptr; }

    // Goals for the IK pass. Each frame's pass starts with the foot goals at the feet's pose, so
    // a goal given only weights leaves its bone where the pose has it; weights and the look-at
    // stay as set until changed.
    void SetIKPosition(AvatarIKGoal goal, const glm::vec3& position);
    void SetIKRotation(AvatarIKGoal goal, const glm::quat& rotation);
    void SetIKPositionWeight(AvatarIKGoal goal, float weight);
    void SetIKRotationWeight(AvatarIKGoal goal, float weight);
    const IKGoal& GetIKGoal(AvatarIKGoal goal) const { return goals_[static_cast<int>(goal)]; }
    void SetLookAtWeight(float weight, float bodyWeight = 0.f, float headWeight = 1.f, float eyesWeight = 0.f,
                         float clampWeight = 0.5f);
    void SetLookAtPosition(const glm::vec3& position) { lookAt_.position = position; }
    const LookAtGoal& GetLookAt() const { return lookAt_; }

    // Advances every layer by `dt` seconds: the four steps below in order.
    void Advance(float dt);
    // The steps, which the animation service runs for all animators one step at a time, so
    // the IK passes' ground rays all meet a physics world that no other figure has moved since
    // the last ray (each move would make the next query sync every body again).
    void RestorePose();            // takes last frame's IK placing off
    void AdvanceStates(float dt);  // state machine, curves, the root-motion moment
    void RunIKPass();              // goals start at the pose; the IK callbacks set them
    void ApplyIK();                // places the bones, when this frame's pass ran

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Layer {
        int state = -1;
        float normalizedTime = 0.f;
    };
    int ParamIndex(const std::string& name) const;
    // Back to the controller's defaults: parameters and every layer's default state.
    void ResetToDefaults();
    void RaiseEvents(const AnimatorStateData& state, float before, float after, bool entered) const;
    bool Holds(const AnimatorCondition& c, int param) const;
    void AdvanceLayer(int index, float dt);
    void WriteCurves();
    // The root-motion moment (layer < 0) or the IK pass of a layer; false when a handler
    // destroyed or switched off this animator.
    bool RunCallbacks(int ikLayer);

    // A bone the IK moved: its pose before, and what the IK left, so the next frame can tell
    // whether anything else has posed it since.
    struct Placed {
        Ref<Transform> bone;
        glm::vec3 posePosition, placedPosition;
        glm::quat poseRotation, placedRotation;
    };

    std::shared_ptr<const AnimatorController> controller_;
    std::vector<float> values_;  // one per parameter; bools and triggers are 0 or 1
    std::vector<Layer> layers_;
    std::array<Ref<Transform>, kHumanBoneCount> bones_;
    std::array<IKGoal, kIKGoalCount> goals_;
    LookAtGoal lookAt_;
    std::vector<Placed> placed_;
    void FindReceivers();
    struct Seen {
        uint32_t id, gen;
    };
    struct Receiver {
        Ref<Component> component;
        AnimatorCallbacks* callbacks;  // the same object, valid while `component` is
    };
    std::vector<Seen> seen_;  // the object's components when receivers_ was made
    std::vector<Receiver> receivers_;
    bool ikPending_ = false;  // this frame's IK pass ran and is to be applied
};

}  // namespace engine
