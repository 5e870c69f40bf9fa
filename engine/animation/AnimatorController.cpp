/*
 * Turns controller descriptions into shared objects that animators find by name and run by index.
 * FromJson builds a controller from text but leaves it unregistered; Register puts it in a
 * process-wide map, from which Find hands out shared ownership. Resolved replaces the names in
 * transitions, conditions and curves with indices on its first call and keeps the result in the
 * controller. Its vectors run parallel to the controller's own, so reordering states or parameters
 * after that call would make the indices wrong.
 */
#include "engine/animation/AnimatorController.h"

#include <algorithm>
#include <map>

#include "engine/core/Log.h"
#include "engine/io/Json.h"

namespace engine {
namespace {
std::map<std::string, std::shared_ptr<const AnimatorController>>& Registry() {
    static std::map<std::string, std::shared_ptr<const AnimatorController>> controllers;
    return controllers;
}

// The row count N is deduced, so a new row in a table needs no change here. A key holding an empty
// string counts as missing, and `out` is written only on a match.
template <class E, size_t N>
bool ReadEnum(const nlohmann::json& obj, const char* key, const std::pair<const char*, E> (&names)[N],
              E& out) {
    std::string text;
    if (!Json::Field(obj, key, text)) return false;
    if (text.empty()) return true;  // missing: the default stays
    for (const auto& [name, value] : names)
        if (text == name) {
            out = value;
            return true;
        }
    return false;  // unknown names are refused, never taken as the first entry
}

constexpr std::pair<const char*, AnimatorParamType> kTypes[] = {{"bool", AnimatorParamType::Bool},
                                                                {"int", AnimatorParamType::Int},
                                                                {"float", AnimatorParamType::Float},
                                                                {"trigger", AnimatorParamType::Trigger}};
constexpr std::pair<const char*, ConditionMode> kModes[] = {
    {"if", ConditionMode::If},     {"ifNot", ConditionMode::IfNot},   {"greater", ConditionMode::Greater},
    {"less", ConditionMode::Less}, {"equals", ConditionMode::Equals}, {"notEqual", ConditionMode::NotEqual}};

// Stops at the first misfit, so after false `layer` may be half filled and FromJson drops the
// whole controller. Events, curves and the IK flag are not read and keep their defaults.
bool ReadLayer(const nlohmann::json& j, AnimatorLayerData& layer) {
    if (!j.is_object() || !Json::Field(j, "name", layer.name) ||
        !Json::Field(j, "default", layer.defaultState))
        return false;
    // A missing key reads as an empty array. The contains test is needed because const operator[]
    // must not be asked for an absent key; the conditional yields a temporary, which the reference
    // keeps alive.
    const auto& states = j.contains("states") ? j["states"] : nlohmann::json::array();
    const auto& transitions = j.contains("transitions") ? j["transitions"] : nlohmann::json::array();
    if (!states.is_array() || !transitions.is_array()) return false;
    for (const auto& s : states) {
        AnimatorStateData st;
        // A state must have a name: an empty `from` means any state and has to resolve to -1, not
        // match a nameless state.
        if (!s.is_object() || !Json::Field(s, "name", st.name) || !Json::Field(s, "length", st.length) ||
            !Json::Field(s, "loop", st.loop) || !Json::Field(s, "speed", st.speed) || st.name.empty())
            return false;
        layer.states.push_back(st);
    }
    for (const auto& t : transitions) {
        AnimatorTransition tr;
        if (!t.is_object() || !Json::Field(t, "from", tr.from) || !Json::Field(t, "to", tr.to)) return false;
        if (t.contains("exitTime")) {
            tr.hasExitTime = true;
            if (!Json::Field(t, "exitTime", tr.exitTime)) return false;
        }
        const auto& conds = t.contains("conditions") ? t["conditions"] : nlohmann::json::array();
        if (!conds.is_array()) return false;
        for (const auto& c : conds) {
            AnimatorCondition cond;
            if (!c.is_object() || !Json::Field(c, "parameter", cond.parameter) ||
                !ReadEnum(c, "mode", kModes, cond.mode) || !Json::Field(c, "threshold", cond.threshold))
                return false;
            tr.conditions.push_back(cond);
        }
        layer.transitions.push_back(tr);
    }
    return true;
}
}  // namespace

// A second controller of the same name replaces the first in the map, while holders of the old one
// keep it alive. The pointer is emptied inside the assignment, after its name has served as the
// key.
void AnimatorController::Register(std::shared_ptr<const AnimatorController> controller) {
    if (controller) Registry()[controller->name] = std::move(controller);
}

std::shared_ptr<const AnimatorController> AnimatorController::Find(const std::string& name) {
    auto it = Registry().find(name);
    return it == Registry().end() ? nullptr : it->second;
}

int AnimatorController::StateIndex(const AnimatorLayerData& layer, const std::string& name) {
    for (size_t i = 0; i < layer.states.size(); ++i)
        if (layer.states[i].name == name || layer.name + "." + layer.states[i].name == name)
            return static_cast<int>(i);
    return -1;
}

// The cache is set only once the whole result is built. The reference stays good until the
// controller is destroyed or assigned to, since assignment resets the cache.
const AnimatorResolved& AnimatorController::Resolved() const {
    if (resolved_.value) return *resolved_.value;
    auto param = [this](const std::string& name) {
        for (size_t i = 0; i < parameters.size(); ++i)
            if (parameters[i].name == name) return static_cast<int>(i);
        return -1;
    };
    auto r = std::make_unique<AnimatorResolved>();
    for (const auto& l : layers) {
        auto& out = r->layers.emplace_back();
        // An empty or unmatched default gives -1, which max lifts to 0, the first state; only a
        // layer without states keeps -1.
        out.defaultState = l.states.empty() ? -1 : std::max(0, StateIndex(l, l.defaultState));
        for (const auto& t : l.transitions) {
            auto& rt = out.transitions.emplace_back();
            rt.from = StateIndex(l, t.from);
            rt.to = StateIndex(l, t.to);
            for (const auto& c : t.conditions) rt.conditions.push_back(param(c.parameter));
        }
        for (const auto& s : l.states) {
            out.paths.push_back(l.name + "." + s.name);
            auto& curves = out.curves.emplace_back();
            for (const auto& c : s.curves) {
                int i = param(c.parameter);
                // Only float parameters can be written: with Speed (float) and Armed (bool), a
                // curve on Speed gets 0 and one on Armed gets -1. The -1 is stored too, so that
                // positions still match s.curves.
                curves.push_back(i >= 0 && parameters[i].type == AnimatorParamType::Float ? i : -1);
            }
        }
    }
    resolved_.value = std::move(r);
    return *resolved_.value;
}

std::shared_ptr<AnimatorController> AnimatorController::FromJson(std::string_view text) {
    std::string error;
    auto j = Json::Parse(text, &error);
    auto c = std::make_shared<AnimatorController>();
    bool ok = j && j->is_object() && Json::Field(*j, "name", c->name) && !c->name.empty();
    if (ok) {
        const auto& params = j->contains("parameters") ? (*j)["parameters"] : nlohmann::json::array();
        const auto& layers = j->contains("layers") ? (*j)["layers"] : nlohmann::json::array();
        ok = params.is_array() && layers.is_array();
        // `ok` in the loop condition ends the reading at the first misfit. The bad entry is still
        // pushed, but the controller is then dropped.
        for (size_t i = 0; ok && i < params.size(); ++i) {
            AnimatorParameter p;
            ok = params[i].is_object() && Json::Field(params[i], "name", p.name) &&
                 ReadEnum(params[i], "type", kTypes, p.type) &&
                 Json::Field(params[i], "default", p.defaultValue);
            c->parameters.push_back(p);
        }
        for (size_t i = 0; ok && i < layers.size(); ++i) {
            AnimatorLayerData l;
            ok = ReadLayer(layers[i], l);
            c->layers.push_back(l);
        }
    }
    if (!ok) {
        Log::Error("animator controller could not be read" + (error.empty() ? std::string() : ": " + error));
        return nullptr;
    }
    return c;
}

}  // namespace engine
