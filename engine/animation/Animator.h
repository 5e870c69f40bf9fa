// Animator: runs a registered parameter state machine. Parameters are set by name (unknown names
// are ignored); each update advances the current state of every layer and takes the first
// transition whose conditions and exit time hold, using up the triggers it tests. Changes of
// state are immediate.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/AnimatorController.h"
#include "engine/core/Component.h"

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

    // Advances every layer by `dt` seconds; called by the animation service.
    void Advance(float dt);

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
    bool Holds(const AnimatorCondition& c) const;

    std::shared_ptr<const AnimatorController> controller_;
    std::vector<float> values_;  // one per parameter; bools and triggers are 0 or 1
    std::vector<Layer> layers_;
};

}  // namespace engine
