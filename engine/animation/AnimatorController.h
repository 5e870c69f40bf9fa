// Parameter state machines as data: parameters, layers of states with full path names
// ("Base Layer.Idle"), lengths, and transitions on parameter conditions and exit times. Each
// controller is registered once by name and shared by its animators.
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimationCurve.h"

namespace engine {

enum class AnimatorParamType { Bool, Int, Float, Trigger };

struct AnimatorParameter {
    std::string name;
    AnimatorParamType type = AnimatorParamType::Bool;
    float defaultValue = 0.f;
};

enum class ConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
    std::string parameter;
    ConditionMode mode = ConditionMode::If;
    float threshold = 0.f;
};

struct AnimatorTransition {
    std::string from;  // short state name; "" is any state
    std::string to;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1.f;  // normalised time of `from`
};

// A named event a state raises each time its normalised time passes `normalizedTime` (0 also
// on entering the state), for the animator's event handler.
struct AnimatorStateEvent {
    float normalizedTime = 0.f;
    std::string name;
};

// A value over the state's normalised time (0 to 1, each loop afresh) that the animator writes
// into the float parameter of the same name while the state plays.
struct AnimatorStateCurve {
    std::string parameter;
    AnimationCurve curve;
};

struct AnimatorStateData {
    std::string name;    // short name; the full path is "<layer>.<name>"
    float length = 1.f;  // seconds
    bool loop = true;
    float speed = 1.f;
    std::vector<AnimatorStateEvent> events;
    std::vector<AnimatorStateCurve> curves;
};

struct AnimatorLayerData {
    std::string name = "Base Layer";
    std::vector<AnimatorStateData> states;
    std::string defaultState;  // "" is the first state
    std::vector<AnimatorTransition> transitions;
    bool ikPass = false;  // the animated object's components hear an IK pass for this layer
};

// A controller's names as indices, for the animators' every frame: the states a transition leaves
// and enters, the parameter each condition reads, the float parameter each curve writes. -1 names
// nothing.
struct AnimatorResolved {
    struct Transition {
        int from = -1;
        int to = -1;
        std::vector<int> conditions;  // parameter of each condition
    };
    struct Layer {
        int defaultState = -1;
        std::vector<Transition> transitions;
        std::vector<std::vector<int>> curves;  // per state, the parameter of each curve
        std::vector<std::string> paths;        // per state, "<layer>.<name>"
    };
    std::vector<Layer> layers;
};

struct AnimatorController {
    std::string name;
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorLayerData> layers;

    // Worked out on first use, so the controller must not change once animators run it. A copy
    // works its own out afresh.
    const AnimatorResolved& Resolved() const;
    // The first state named `name` by short name or full path ("<layer>.<name>"); -1 if none.
    static int StateIndex(const AnimatorLayerData& layer, const std::string& name);

    static void Register(std::shared_ptr<const AnimatorController> controller);
    static std::shared_ptr<const AnimatorController> Find(const std::string& name);
    // Reads one controller from JSON text: {"name", "parameters": [{"name", "type": "bool" |
    // "int" | "float" | "trigger", "default"}], "layers": [{"name", "default", "states": [{"name",
    // "length", "loop", "speed"}], "transitions": [{"from", "to", "exitTime", "conditions":
    // [{"parameter", "mode": "if" | "ifNot" | "greater" | "less" | "equals" | "notEqual",
    // "threshold"}]}]}]}. Null, with a log line, when the text does not fit.
    static std::shared_ptr<AnimatorController> FromJson(std::string_view text);

private:
    struct Cache {
        Cache() = default;
        Cache(const Cache&) {}
        Cache& operator=(const Cache&) {
            value.reset();
            return *this;
        }
        std::unique_ptr<const AnimatorResolved> value;
    };
    mutable Cache resolved_;
};

}  // namespace engine
