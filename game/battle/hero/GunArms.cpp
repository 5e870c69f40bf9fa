/*
 * Builds the state machine that drives a gun model's arms and shares it through the animator
 * registry, one per gun id. For looks the id's name up first and builds states, then transitions,
 * when nothing is registered yet. The small id tests bend the graph: they turn "Reload" into a
 * counter, add a second way into a reload, or let "Wait" hold the fire state. GunPose turns the
 * state names made here into poses, so the two have to agree.
 */
#include "battle/hero/GunArms.h"

#include "engine/animation/AnimatorController.h"

using engine::AnimatorCondition;
using engine::AnimatorController;
using engine::AnimatorParamType;
using engine::AnimatorTransition;
using engine::ConditionMode;

namespace {
AnimatorCondition If(const char* p) { return {p, ConditionMode::If, 0.f}; }
AnimatorCondition IfNot(const char* p) { return {p, ConditionMode::IfNot, 0.f}; }

// Shotguns load shell by shell: their "Reload" counts the shells.
bool CountsShells(int id) { return id == 3 || id == 20 || id == 21 || id == 24; }
bool Pump(int id) { return id == 20 || id == 21 || id == 24; }
// The M134 spins up and the flame thrower lights while "Wait" is held.
bool Spins(int id) { return id == 19 || id == 23; }
}  // namespace

// BuildModel in GunModels.cpp picks the rig by the same set of ids, so moving a gun to the other
// rig means changing both.
bool GunArms::FirstRig(int id) { return (id >= 1 && id <= 6) || id == 22 || id == 25 || id == 27; }

std::shared_ptr<const AnimatorController> GunArms::For(int id, float shotSpeed, float reloadTime) {
    const std::string name = "Arms/" + std::to_string(id);
    // The two times count only when the controller is built: a later call for the same id with
    // another shotSpeed gets the first one's timing.
    if (auto known = AnimatorController::Find(name)) return known;
    auto c = std::make_shared<AnimatorController>();
    c->name = name;
    for (const char* b : {"Fire", "FireFire", "Zoom", "Wait", "Reload1", "Exchange", "Grenade"})
        c->parameters.push_back({b, AnimatorParamType::Bool, 0.f});
    c->parameters.push_back(
        {"Reload", CountsShells(id) ? AnimatorParamType::Int : AnimatorParamType::Bool, 0.f});

    engine::AnimatorLayerData layer;
    const float shot = shotSpeed > 0 ? shotSpeed : 0.1f;
    const std::vector<engine::AnimatorStateEvent> shotSound = {{0.f, "Shot"}};
    // A spinning gun enters "fire" on "Wait" alone, before it shoots, so its "fire" carries no
    // "Shot" event; the sound starts with "fire 0".
    layer.states = {
        {"Idle", 1.f, true, 1.f, {}},
        {"fire", shot, true, 1.f, Spins(id) ? std::vector<engine::AnimatorStateEvent>{} : shotSound},
        {"fire 0", shot, true, 1.f, shotSound},
        {"ZoomIdle", 0.3f, true, 1.f, {}},
        {"ZoomSingleFire", shot, true, 1.f, shotSound},
        {"ZoomAutomaticFireLoop", shot, true, 1.f, shotSound},
        {"Reload", reloadTime > 0 ? reloadTime : 1.f, true, 1.f, {}},
        {"Exchange", 0.2f, true, 1.f, {}},
        {"TakeIn", 0.3f, false, 1.f, {}},
    };
    const bool first = FirstRig(id);
    const char* throwState = first ? "GrenadeThrow" : "TakeIn 0";
    const char* throwState2 = first ? "GrenadeThrow1" : "TakeIn 0 0";
    layer.states.push_back({throwState, 0.3f, false, 1.f, {}});
    layer.states.push_back({throwState2, 0.5f, true, 1.f, {}});
    layer.defaultState = "Idle";

    auto& t = layer.transitions;
    // With a counter, a value of 3 enters the reload and the state holds through 2 and 1 until 0
    // lets it go.
    const AnimatorCondition reloading =
        CountsShells(id) ? AnimatorCondition{"Reload", ConditionMode::Greater, 0.f} : If("Reload");
    const AnimatorCondition reloaded =
        CountsShells(id) ? AnimatorCondition{"Reload", ConditionMode::Equals, 0.f} : IfNot("Reload");
    // Any state: reload, swap, throw.
    t.push_back({"", "Reload", {reloading}});
    if (Pump(id)) t.push_back({"", "Reload", {If("Reload1")}});
    t.push_back({"", "Exchange", {If("Exchange")}});
    t.push_back({"", throwState, {If("Grenade")}});
    // Two parameters can start a pump gun's reload, so both must be clear before it ends; testing
    // one would drop out while the other still holds.
    if (Pump(id))
        t.push_back({"Reload", "Idle", {reloaded, IfNot("Reload1")}});
    else
        t.push_back({"Reload", "Idle", {reloaded}});
    t.push_back({"Exchange", "TakeIn", {IfNot("Exchange")}});
    t.push_back({"TakeIn", "Idle", {}, true, 1.f});
    t.push_back({throwState, throwState2, {}, true, 1.f});
    // Releasing "Grenade" ends the throw from either half. The second rig passes through "TakeIn"
    // to bring the gun back up.
    for (const char* s : {throwState, throwState2})
        t.push_back({s, first ? "Idle" : "TakeIn", {IfNot("Grenade")}});

    t.push_back({"Idle", "ZoomIdle", {If("Zoom")}});
    t.push_back({"ZoomIdle", "Idle", {IfNot("Zoom")}});
    t.push_back({"Idle", "fire", {If("Fire")}});
    if (Spins(id)) t.push_back({"Idle", "fire", {If("Wait")}});
    t.push_back({"fire", "fire 0", {If("FireFire")}});
    t.push_back({"fire 0", "fire", {IfNot("FireFire")}});
    if (Spins(id))
        t.push_back({"fire", "Idle", {IfNot("Fire"), IfNot("Wait")}});
    else
        t.push_back({"fire", "Idle", {IfNot("Fire")}});
    t.push_back({"ZoomIdle", "ZoomSingleFire", {If("Fire")}});
    t.push_back({"ZoomSingleFire", "ZoomAutomaticFireLoop", {If("FireFire")}});
    for (const char* s : {"ZoomSingleFire", "ZoomAutomaticFireLoop"}) {
        t.push_back({s, "Idle", {IfNot("Zoom")}});
        t.push_back({s, "ZoomIdle", {IfNot("Fire")}});
    }
    c->layers.push_back(std::move(layer));
    AnimatorController::Register(c);
    return c;
}
