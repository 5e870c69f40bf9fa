#include "engine/animation/Animator.h"

#include <cmath>

#include "engine/animation/AnimationService.h"

namespace engine {
namespace {
int StateIndex(const AnimatorLayerData& layer, const std::string& name) {
    for (size_t i = 0; i < layer.states.size(); ++i)
        if (layer.states[i].name == name || layer.name + "." + layer.states[i].name == name)
            return static_cast<int>(i);
    return -1;
}
}  // namespace

void Animator::SetController(const std::string& name) { SetController(AnimatorController::Find(name)); }

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    ResetToDefaults();
}

void Animator::ResetToDefaults() {
    values_.clear();
    layers_.clear();
    if (!controller_) return;
    for (const auto& p : controller_->parameters) values_.push_back(p.defaultValue);
    for (const auto& l : controller_->layers) {
        Layer layer;
        layer.state = l.states.empty() ? -1 : std::max(0, StateIndex(l, l.defaultState));
        layers_.push_back(layer);
    }
}

int Animator::ParamIndex(const std::string& name) const {
    if (!controller_) return -1;
    const auto& ps = controller_->parameters;
    for (size_t i = 0; i < ps.size(); ++i)
        if (ps[i].name == name) return static_cast<int>(i);
    return -1;
}

bool Animator::HasParameter(const std::string& name) const { return ParamIndex(name) >= 0; }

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
    return i >= 0 ? static_cast<int>(values_[i]) : 0;
}
void Animator::SetFloat(const std::string& name, float value) {
    if (int i = ParamIndex(name); i >= 0) values_[i] = value;
}
float Animator::GetFloat(const std::string& name) const {
    int i = ParamIndex(name);
    return i >= 0 ? values_[i] : 0.f;
}
void Animator::SetTrigger(const std::string& name) { SetBool(name, true); }
void Animator::ResetTrigger(const std::string& name) { SetBool(name, false); }

AnimatorStateInfo Animator::GetCurrentStateInfo(int layer) const {
    AnimatorStateInfo info;
    if (!controller_ || layer < 0 || layer >= LayerCount() || layers_[layer].state < 0) return info;
    const auto& l = controller_->layers[layer];
    const auto& s = l.states[layers_[layer].state];
    info.fullPath = l.name + "." + s.name;
    info.shortName = s.name;
    info.length = s.length;
    info.normalizedTime = layers_[layer].normalizedTime;
    info.speed = s.speed;
    info.loop = s.loop;
    return info;
}

void Animator::Play(const std::string& state, int layer, float normalizedTime) {
    if (!controller_ || layer < 0 || layer >= LayerCount()) return;
    int i = StateIndex(controller_->layers[layer], state);
    if (i < 0) return;
    layers_[layer].state = i;
    layers_[layer].normalizedTime = normalizedTime;
}

void Animator::CrossFade(const std::string& state, float normalizedTransition, int layer) {
    (void)normalizedTransition;
    Play(state, layer, 0.f);
}

bool Animator::Holds(const AnimatorCondition& c) const {
    int i = ParamIndex(c.parameter);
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
    if (!controller_) return;
    for (size_t li = 0; li < layers_.size(); ++li) {
        Layer& layer = layers_[li];
        const auto& data = controller_->layers[li];
        if (layer.state < 0) continue;
        const auto& state = data.states[layer.state];
        float len = state.length > 0 ? state.length : 1e-3f;
        float before = layer.normalizedTime;
        layer.normalizedTime += dt * speed * state.speed / len;
        RaiseEvents(state, before, layer.normalizedTime, false);
        // Any-state transitions first, then the current state's, in their order.
        const AnimatorTransition* taken = nullptr;
        for (int pass = 0; pass < 2 && !taken; ++pass)
            for (const auto& t : data.transitions) {
                bool fromHere = pass == 0 ? t.from.empty() : StateIndex(data, t.from) == layer.state;
                if (!fromHere) continue;
                int to = StateIndex(data, t.to);
                if (to < 0 || (pass == 0 && to == layer.state)) continue;
                if (t.hasExitTime) {
                    // A looping state passes its exit time once per loop.
                    float exit = t.exitTime;
                    bool reached = state.loop && exit < 1.f
                                       ? std::floor(layer.normalizedTime - exit) > std::floor(before - exit)
                                       : layer.normalizedTime >= exit;
                    if (!reached) continue;
                }
                bool ok = true;
                for (const auto& c : t.conditions) ok = ok && Holds(c);
                if (!ok) continue;
                taken = &t;
                break;
            }
        if (!taken) continue;
        for (const auto& c : taken->conditions)
            if (int i = ParamIndex(c.parameter);
                i >= 0 && controller_->parameters[i].type == AnimatorParamType::Trigger)
                values_[i] = 0.f;
        layer.state = StateIndex(data, taken->to);
        layer.normalizedTime = 0.f;
        RaiseEvents(data.states[layer.state], 0.f, 0.f, true);
    }
}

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
    ResetToDefaults();
    AnimationService::Get().Add(this);
}

void Animator::OnDisable() {
    if (auto* a = World::Get().FindService<AnimationService>()) a->Remove(this);
}

}  // namespace engine
