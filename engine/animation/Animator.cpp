/*
 * Runs a controller's layered state machine and places bones by IK over the resulting pose.
 * Parameters of all types live as floats in values_, indexed like the controller's parameters, and
 * layers_ holds each layer's state and normalized time. A frame takes off the last IK placing,
 * advances the layers, writes curve values into parameters and calls the receivers, then gathers
 * IK goals from the handlers and applies them. The steps must keep that order; Advance runs them
 * for one animator, and each step is also callable on its own so that many animators can go
 * through it together.
 */
#include "engine/animation/Animator.h"

#include <cmath>

#include "engine/animation/AnimationService.h"
#include "engine/core/GameObject.h"

namespace engine {
void Animator::SetController(const std::string& name) { SetController(AnimatorController::Find(name)); }

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    ResetToDefaults();
}

// Rebuilds both arrays to fit the controller, so parameters set earlier fall back to their
// defaults. Without a controller both stay empty.
void Animator::ResetToDefaults() {
    values_.clear();
    layers_.clear();
    if (!controller_) return;
    for (const auto& p : controller_->parameters) values_.push_back(p.defaultValue);
    for (const auto& l : controller_->Resolved().layers) {
        Layer layer;
        layer.state = l.defaultState;
        layers_.push_back(layer);
    }
}

// Returns -1 for an unknown name or when no controller is set; the setters then do nothing and the
// getters give false or 0.
int Animator::ParamIndex(const std::string& name) const {
    if (!controller_) return -1;
    const auto& ps = controller_->parameters;
    for (size_t i = 0; i < ps.size(); ++i)
        if (ps[i].name == name) return static_cast<int>(i);
    return -1;
}

bool Animator::HasParameter(const std::string& name) const { return ParamIndex(name) >= 0; }

// The parameter's declared type is not checked: SetBool on a float parameter stores 1 or 0 in it.
void Animator::SetBool(const std::string& name, bool value) {
    if (int i = ParamIndex(name); i >= 0) values_[i] = value ? 1.f : 0.f;
}
bool Animator::GetBool(const std::string& name) const {
    int i = ParamIndex(name);
    return i >= 0 && values_[i] != 0.f;
}
void Animator::SetInteger(const std::string& name, int value) {
    if (int i = ParamIndex(name); i >= 0) values_[i] = static_cast<float>(value);
}
int Animator::GetInteger(const std::string& name) const {
    int i = ParamIndex(name);
    // The cast drops the fraction, so a float parameter at 2.9 reads as 2.
    return i >= 0 ? static_cast<int>(values_[i]) : 0;
}
void Animator::SetFloat(const std::string& name, float value) {
    if (int i = ParamIndex(name); i >= 0) values_[i] = value;
}
float Animator::GetFloat(const std::string& name) const {
    int i = ParamIndex(name);
    return i >= 0 ? values_[i] : 0.f;
}
// A trigger is a bool that stays set until a transition testing it is taken, or until it is reset
// by hand.
void Animator::SetTrigger(const std::string& name) { SetBool(name, true); }
void Animator::ResetTrigger(const std::string& name) { SetBool(name, false); }

AnimatorStateInfo Animator::GetCurrentStateInfo(int layer) const {
    AnimatorStateInfo info;
    if (!controller_ || layer < 0 || layer >= LayerCount() || layers_[layer].state < 0) return info;
    const auto& l = controller_->layers[layer];
    const auto& s = l.states[layers_[layer].state];
    info.fullPath = controller_->Resolved().layers[layer].paths[layers_[layer].state];
    info.shortName = s.name;
    info.length = s.length;
    // The time is not wrapped: in a looping state 2.25 means a quarter of the way through the
    // third loop.
    info.normalizedTime = layers_[layer].normalizedTime;
    info.speed = s.speed;
    info.loop = s.loop;
    return info;
}

// An unknown state name leaves the current state running. Events at time 0 are not raised here;
// entry events belong to transitions taken in AdvanceLayer.
void Animator::Play(const std::string& state, int layer, float normalizedTime) {
    if (!controller_ || layer < 0 || layer >= LayerCount()) return;
    int i = AnimatorController::StateIndex(controller_->layers[layer], state);
    if (i < 0) return;
    layers_[layer].state = i;
    layers_[layer].normalizedTime = normalizedTime;
}

void Animator::CrossFade(const std::string& state, float normalizedTransition, int layer) {
    (void)normalizedTransition;
    Play(state, layer, 0.f);
}

bool Animator::Holds(const AnimatorCondition& c, int i) const {
    // A condition on an unresolved parameter fails in every mode, so even IfNot does not hold for
    // it.
    if (i < 0) return false;
    float v = values_[i];
    switch (c.mode) {
        case ConditionMode::If:
            return v != 0.f;
        case ConditionMode::IfNot:
            return v == 0.f;
        case ConditionMode::Greater:
            return v > c.threshold;
        case ConditionMode::Less:
            return v < c.threshold;
        case ConditionMode::Equals:
            return v == c.threshold;
        case ConditionMode::NotEqual:
            return v != c.threshold;
    }
    return false;
}

void Animator::Advance(float dt) {
    // Callbacks run inside the steps and may destroy this animator, so the handle is tested before
    // each later step.
    Ref<Animator> self(this);
    RestorePose();
    AdvanceStates(dt);
    if (self) RunIKPass();
    if (self) ApplyIK();
}

void Animator::AdvanceStates(float dt) {
    // Cleared before the early return, so ApplyIK cannot act on a request left from an earlier
    // frame.
    ikPending_ = false;
    if (!controller_) return;
    for (int li = 0; li < LayerCount(); ++li) AdvanceLayer(li, dt);
    // Curves come after all layers have moved, so they are read from the states just entered, and
    // the move callbacks then see the finished parameters.
    WriteCurves();
    RunCallbacks(-1);
}

void Animator::RunIKPass() {
    ikPending_ = false;
    if (!controller_ || !IsActiveAndEnabled()) return;
    bool ik = false;
    for (const auto& l : controller_->layers) ik = ik || l.ikPass;
    if (!ik) return;
    // Goals start each pass at the feet's current pose, so a handler that raises only a weight
    // holds the foot where it is. Weights are not reset here and last until they are set again.
    for (int g = 0; g < kIKGoalCount; ++g)
        if (Transform* foot =
                GetBoneTransform(g == 0 ? HumanBodyBones::LeftFoot : HumanBodyBones::RightFoot)) {
            goals_[g].position = foot->Position();
            goals_[g].rotation = foot->Rotation();
        }
    // On false this object may already be gone, so the function returns without touching a member.
    for (int li = 0; li < LayerCount(); ++li)
        if (controller_->layers[li].ikPass && !RunCallbacks(li)) return;
    ikPending_ = true;
}

void Animator::AdvanceLayer(int li, float dt) {
    Layer& layer = layers_[li];
    const auto& data = controller_->layers[li];
    const auto& resolved = controller_->Resolved().layers[li];
    if (layer.state < 0) return;
    const auto& state = data.states[layer.state];
    // A state without length gets a tiny one, which avoids dividing by zero.
    float len = state.length > 0 ? state.length : 1e-3f;
    float before = layer.normalizedTime;
    // For example, dt 0.1 at speed 1 in a state of speed 2 and length 4 adds 0.05.
    layer.normalizedTime += dt * speed * state.speed / len;
    // Events passed in this tick are raised before transitions are tested, so a state being left
    // still raises its last ones.
    RaiseEvents(state, before, layer.normalizedTime, false);
    // Any-state transitions first, then the current state's, in their order.
    int taken = -1;
    for (int pass = 0; pass < 2 && taken < 0; ++pass)
        for (size_t ti = 0; ti < data.transitions.size(); ++ti) {
            const auto& t = data.transitions[ti];
            const auto& rt = resolved.transitions[ti];
            bool fromHere = pass == 0 ? t.from.empty() : rt.from == layer.state;
            if (!fromHere) continue;
            // An any-state transition into the current state is skipped, or it would restart that
            // state on each tick its conditions hold. A transition naming the state as its own
            // source may re-enter it.
            if (rt.to < 0 || (pass == 0 && rt.to == layer.state)) continue;
            if (t.hasExitTime) {
                // A looping state passes its exit time once per loop.
                float exit = t.exitTime;
                // With exit 0.75, going from 1.7 to 1.8 gives floor(1.05) = 1 above floor(0.95) =
                // 0, so it is reached. An exit of 1 or more, or a state that does not loop, counts
                // as reached from that time on.
                bool reached = state.loop && exit < 1.f
                                   ? std::floor(layer.normalizedTime - exit) > std::floor(before - exit)
                                   : layer.normalizedTime >= exit;
                if (!reached) continue;
            }
            // Without conditions this stays true, so the exit time alone decides, or the
            // transition is taken at once if it has none.
            bool ok = true;
            for (size_t ci = 0; ci < t.conditions.size(); ++ci)
                ok = ok && Holds(t.conditions[ci], rt.conditions[ci]);
            if (!ok) continue;
            taken = static_cast<int>(ti);
            break;
        }
    if (taken < 0) return;
    const auto& rt = resolved.transitions[taken];
    // Only triggers tested by the taken transition are used up. Layers share the values, so a
    // trigger used by one layer is already down when a later layer looks in the same tick.
    for (int i : rt.conditions)
        if (i >= 0 && controller_->parameters[i].type == AnimatorParamType::Trigger) values_[i] = 0.f;
    layer.state = rt.to;
    // Time beyond the exit point is dropped; the new state starts at exactly 0, and the call below
    // raises its events placed there.
    layer.normalizedTime = 0.f;
    RaiseEvents(data.states[layer.state], 0.f, 0.f, true);
}

// Layers in order, so a later layer's curve wins over an earlier one of the same name.
void Animator::WriteCurves() {
    const auto& resolved = controller_->Resolved();
    for (int li = 0; li < LayerCount(); ++li) {
        if (layers_[li].state < 0) continue;
        const auto& state = controller_->layers[li].states[layers_[li].state];
        if (state.curves.empty()) continue;
        const auto& params = resolved.layers[li].curves[layers_[li].state];
        float t = layers_[li].normalizedTime;
        // Curves run over one loop, so 2.25 is read at 0.25. A state that does not loop keeps
        // growing past 1, where the curve holds its last value.
        if (state.loop) t -= std::floor(t);
        // A curve overwrites its parameter on every tick, including a value set by script; a curve
        // without a matching parameter is skipped.
        for (size_t ci = 0; ci < state.curves.size(); ++ci)
            if (int i = params[ci]; i >= 0) values_[i] = state.curves[ci].curve.Evaluate(t);
    }
}

// The receivers are found again only when the object's components changed since the last look.
void Animator::FindReceivers() {
    const auto& components = GetGameObject()->Components();
    bool same = components.size() == seen_.size();
    // Both id and generation must match at the same position, so a replaced or reordered component
    // also triggers a new search.
    for (size_t i = 0; same && i < components.size(); ++i)
        same = seen_[i].id == components[i]->InstanceId() && seen_[i].gen == components[i]->Generation();
    if (same) return;
    seen_.clear();
    receivers_.clear();
    for (auto& c : components) {
        seen_.push_back({c->InstanceId(), c->Generation()});
        // The cast pointer is kept beside a handle to its component, and RunCallbacks uses the
        // pointer only while that handle still resolves.
        if (auto* r = dynamic_cast<AnimatorCallbacks*>(c.get())) receivers_.push_back({c.get(), r});
    }
}

// A negative ikLayer calls OnAnimatorMove, otherwise OnAnimatorIK for that layer. False means the
// animator was destroyed or switched off by a handler, and the caller must stop.
bool Animator::RunCallbacks(int ikLayer) {
    Ref<Animator> self(this);  // a handler may destroy this object at once
    FindReceivers();
    for (size_t i = 0; i < receivers_.size(); ++i)
        if (Component* c = receivers_[i].component.Get(); c && c->IsActiveAndEnabled()) {
            AnimatorCallbacks* r = receivers_[i].callbacks;
            if (ikLayer < 0)
                r->OnAnimatorMove();
            else
                r->OnAnimatorIK(ikLayer);
            if (!self || !IsActiveAndEnabled()) return false;
        }
    return true;
}

void Animator::SetBoneTransform(HumanBodyBones bone, Transform* transform) {
    if (bone != HumanBodyBones::Count) bones_[static_cast<int>(bone)] = transform;
}

Transform* Animator::GetBoneTransform(HumanBodyBones bone) const {
    return bone == HumanBodyBones::Count ? nullptr : bones_[static_cast<int>(bone)].Get();
}

// RunIKPass overwrites the goal with the foot's pose before the handlers run, so a position takes
// effect when set from OnAnimatorIK.
void Animator::SetIKPosition(AvatarIKGoal goal, const glm::vec3& position) {
    if (goal != AvatarIKGoal::Count) goals_[static_cast<int>(goal)].position = position;
}
void Animator::SetIKRotation(AvatarIKGoal goal, const glm::quat& rotation) {
    if (goal != AvatarIKGoal::Count) goals_[static_cast<int>(goal)].rotation = rotation;
}
void Animator::SetIKPositionWeight(AvatarIKGoal goal, float weight) {
    if (goal != AvatarIKGoal::Count) goals_[static_cast<int>(goal)].positionWeight = weight;
}
void Animator::SetIKRotationWeight(AvatarIKGoal goal, float weight) {
    if (goal != AvatarIKGoal::Count) goals_[static_cast<int>(goal)].rotationWeight = weight;
}

void Animator::SetLookAtWeight(float weight, float bodyWeight, float headWeight, float eyesWeight,
                               float clampWeight) {
    // ApplyIK multiplies the overall weight into each part: weight 0.5 with headWeight 0.8 turns
    // the head by 0.4, and weight 0 turns nothing.
    lookAt_.weight = weight;
    lookAt_.bodyWeight = bodyWeight;
    lookAt_.headWeight = headWeight;
    lookAt_.eyesWeight = eyesWeight;
    lookAt_.clampWeight = clampWeight;
}

void Animator::ApplyIK() {
    if (!ikPending_) return;
    ikPending_ = false;
    // Saves a bone's pose before its first change in this pass. If two bone ids share a transform,
    // the second call returns early and does not take the placed pose for the original.
    auto remember = [this](Transform* bone) {
        for (const Placed& p : placed_)
            if (p.bone.Get() == bone) return;
        placed_.push_back({bone, bone->LocalPosition(), bone->LocalPosition(), bone->LocalRotation(),
                           bone->LocalRotation()});
    };
    // The body turns first, so the head and eyes aim from where it leaves them.
    const std::pair<HumanBodyBones, float> looks[] = {
        {GetBoneTransform(HumanBodyBones::Chest) ? HumanBodyBones::Chest : HumanBodyBones::Spine,
         lookAt_.bodyWeight},
        {HumanBodyBones::Head, lookAt_.headWeight},
        {HumanBodyBones::LeftEye, lookAt_.eyesWeight},
        {HumanBodyBones::RightEye, lookAt_.eyesWeight}};
    if (lookAt_.weight > 0.f)
        for (const auto& [id, w] : looks)
            if (Transform* bone = GetBoneTransform(id); bone && w * lookAt_.weight > 0.f) {
                remember(bone);
                TurnBoneTowards(*bone, lookAt_.position, w * lookAt_.weight, lookAt_.clampWeight);
            }
    for (int g = 0; g < kIKGoalCount; ++g) {
        const IKGoal& goal = goals_[g];
        Transform* foot = GetBoneTransform(g == 0 ? HumanBodyBones::LeftFoot : HumanBodyBones::RightFoot);
        if (!foot || (goal.positionWeight <= 0.f && goal.rotationWeight <= 0.f)) continue;
        remember(foot);
        PlaceBone(*foot, goal);
    }
    // The placed values are read back after all turning and placing is done, because RestorePose
    // compares them exactly with what the bone holds next frame.
    for (Placed& p : placed_)
        if (Transform* bone = p.bone.Get()) {
            p.placedPosition = bone->LocalPosition();
            p.placedRotation = bone->LocalRotation();
        }
}

// The IK places bones over the pose, so last frame's placing comes off before this frame's. A
// bone posed anew since (by a clip, a script or physics) keeps that pose.
void Animator::RestorePose() {
    for (const Placed& p : placed_)
        if (Transform* bone = p.bone.Get()) {
            // Position and rotation are judged apart: if a script has since changed only the
            // rotation, that rotation stays while the position still goes back to the pose.
            if (bone->LocalPosition() == p.placedPosition) bone->SetLocalPosition(p.posePosition);
            if (bone->LocalRotation() == p.placedRotation) bone->SetLocalRotation(p.poseRotation);
        }
    placed_.clear();
}

// A state played once raises an event in the interval after before up to and including after: one
// at 0.5 fires going from 0.4 to 0.5, but not again from 0.5 to 0.6. In a looping state a tick
// spanning several loops raises it once.
void Animator::RaiseEvents(const AnimatorStateData& state, float before, float after, bool entered) const {
    if (!onStateEvent || state.events.empty()) return;
    for (const auto& e : state.events) {
        bool passed = entered ? e.normalizedTime <= 0.f
                      : state.loop
                          ? std::floor(after - e.normalizedTime) > std::floor(before - e.normalizedTime)
                          : before < e.normalizedTime && after >= e.normalizedTime;
        if (passed) onStateEvent(e.name);
    }
}

// A model switched off in the middle of an action (a reload cut by a gun swap) starts afresh.
void Animator::OnEnable() {
    // Parameters set while the animator was disabled are lost here and must be set again after
    // enabling.
    ResetToDefaults();
    AnimationService::Get().Add(this);
}

void Animator::OnDisable() {
    // The service is looked up with a null test, so disabling does nothing more when there is no
    // service to leave.
    if (auto* a = World::Get().FindService<AnimationService>()) a->Remove(this);
}

}  // namespace engine
