// The parameter state machine: states by full path, bool, trigger and exit-time transitions.
#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "support/HeadlessWorld.h"

using namespace engine;

namespace {

// Drives animators through small state graphs and checks which state, parameter values, events and
// callbacks result. A controller has to be registered before an Animator is added under its name;
// the fixture registers "arms" once, and tests needing another graph register their own under a
// different name. Setting a parameter only stores it, and the state changes on the next Step of
// the world or direct Advance of the animator. Play and switching the object off and on show their
// effect without a frame in between.
class AnimatorTest : public HeadlessWorld {
protected:
    static void SetUpTestSuite() {
        auto c = std::make_shared<AnimatorController>();
        c->name = "arms";
        c->parameters = {{"Fire", AnimatorParamType::Bool},
                         {"Zoom", AnimatorParamType::Bool},
                         {"TakeOut", AnimatorParamType::Trigger},
                         {"Movement", AnimatorParamType::Int}};
        AnimatorLayerData base;
        base.states = {
            {"Idle", 1.f, true}, {"fire", 0.5f, false}, {"ZoomIdle", 1.f, true}, {"PutAway", 0.4f, false}};
        base.defaultState = "Idle";
        // An empty source matches whatever state the layer is in, which is how TakeOut leaves
        // ZoomIdle below. The trailing "true, 1.f" is an exit time in normalised time: fire needs
        // both Fire off and its end reached, while PutAway has no condition and leaves on time
        // alone.
        base.transitions = {
            {"", "PutAway", {{"TakeOut", ConditionMode::If}}},
            {"Idle", "fire", {{"Fire", ConditionMode::If}}},
            {"fire", "Idle", {{"Fire", ConditionMode::IfNot}}, true, 1.f},
            {"Idle", "ZoomIdle", {{"Zoom", ConditionMode::If}, {"Movement", ConditionMode::Less, 2}}},
            {"PutAway", "Idle", {}, true, 1.f},
        };
        c->layers = {base};
        AnimatorController::Register(c);
    }
};

TEST_F(AnimatorTest, ChangesStateOnABoolAndReportsTheFullPath) {
    auto* a = GameObject::Create("arms")->AddComponent<Animator>("arms");
    EXPECT_EQ(a->GetCurrentStateInfo(0).fullPath, "Base Layer.Idle");
    EXPECT_TRUE(a->GetCurrentStateInfo(0).IsName("Idle"));
    a->SetBool("Fire", true);
    EXPECT_TRUE(a->GetBool("Fire"));
    Step();
    AnimatorStateInfo info = a->GetCurrentStateInfo(0);
    EXPECT_TRUE(info.IsName("Base Layer.fire"));
    EXPECT_FALSE(info.IsName("Base Layer.Idle"));
    EXPECT_FLOAT_EQ(info.length, 0.5f);
    // Frames are 1/60 s, so 15 of them are 0.25 s, half of the 0.5 s state. The tolerance leaves
    // room for one frame, which is about 0.033 here.
    Step(15);
    EXPECT_NEAR(a->GetCurrentStateInfo(0).normalizedTime, 0.5f, 0.04f);
    // 45 frames make 0.75 s, a normalised time near 1.5: a state that does not loop keeps counting
    // past 1.
    Step(30);  // past its end, but Fire still holds it
    EXPECT_TRUE(a->GetCurrentStateInfo(0).IsName("fire"));
    EXPECT_GT(a->GetCurrentStateInfo(0).normalizedTime, 1.f);
    a->SetBool("Fire", false);
    Step();
    EXPECT_EQ(a->GetCurrentStateInfo(0).fullPath, "Base Layer.Idle");
    EXPECT_EQ(a->GetCurrentStateInfo(1).fullPath, "");  // no such layer
}

TEST_F(AnimatorTest, TriggersAreUsedUpAndConditionsCombine) {
    auto* a = GameObject::Create("arms")->AddComponent<Animator>("arms");
    a->SetInteger("Movement", 2);
    a->SetBool("Zoom", true);
    Step();
    EXPECT_TRUE(a->GetCurrentStateInfo(0).IsName("Idle"));  // Movement 2 blocks the zoom
    a->SetInteger("Movement", 1);
    Step();
    EXPECT_TRUE(a->GetCurrentStateInfo(0).IsName("ZoomIdle"));
    a->SetTrigger("TakeOut");
    Step();
    EXPECT_TRUE(a->GetCurrentStateInfo(0).IsName("PutAway"));
    // Taking the transition clears the trigger, and GetBool reads triggers as well as bools.
    EXPECT_FALSE(a->GetBool("TakeOut"));
    // Zoom has to go off first: Movement is still 1, so Idle would otherwise lead straight back to
    // ZoomIdle.
    a->SetBool("Zoom", false);
    Step(30);  // exit time of 0.4 s, then back
    EXPECT_TRUE(a->GetCurrentStateInfo(0).IsName("Idle"));
    // Setting an unknown parameter does nothing and does not create it, so reading it gives false.
    a->SetBool("NoSuchParameter", true);
    EXPECT_FALSE(a->GetBool("NoSuchParameter"));
    a->Play("Base Layer.fire");
    EXPECT_TRUE(a->GetCurrentStateInfo(0).IsName("fire"));
}

}  // namespace

TEST_F(AnimatorTest, SwitchedOnAgainItStartsFromTheDefaults) {
    auto* go = GameObject::Create("arms");
    auto* a = go->AddComponent<Animator>("arms");
    a->SetBool("Fire", true);
    Step();
    ASSERT_TRUE(a->GetCurrentStateInfo(0).IsName("fire"));
    go->SetActive(false);  // a model put away in the middle of an action
    go->SetActive(true);
    // No frame has run since the object came back, so the reset belongs to the switching itself
    // and not to a later update.
    EXPECT_FALSE(a->GetBool("Fire"));
    EXPECT_TRUE(a->GetCurrentStateInfo(0).IsName("Idle"));
}

TEST_F(AnimatorTest, AStateRaisesItsEventOnEntryAndOnEveryLoop) {
    auto c = std::make_shared<AnimatorController>();
    c->name = "looping";
    c->parameters = {{"Fire", AnimatorParamType::Bool}};
    AnimatorLayerData base;
    base.states = {{"Idle", 1.f, true}, {"fire", 0.1f, true, 1.f, {{0.f, "Shot"}}}};
    // No default state is named, so the layer starts in the first one listed, Idle.
    base.transitions = {{"Idle", "fire", {{"Fire", ConditionMode::If}}},
                        {"fire", "Idle", {{"Fire", ConditionMode::IfNot}}}};
    c->layers = {base};
    AnimatorController::Register(c);
    auto* a = GameObject::Create("arms")->AddComponent<Animator>("looping");
    int shots = 0;
    a->onStateEvent = [&](const std::string& e) { shots += e == "Shot"; };
    a->SetBool("Fire", true);
    a->Advance(0.01f);  // enters "fire": one shot
    EXPECT_EQ(shots, 1);
    // The advance that entered the state left its time at 0, so the next ones bring it to 0.05,
    // 0.1 and 0.2 s. The last two each complete a loop and raise the event again.
    a->Advance(0.05f);
    EXPECT_EQ(shots, 1);
    a->Advance(0.05f);  // one loop of 0.1 s
    a->Advance(0.1f);
    EXPECT_EQ(shots, 3);
}

TEST_F(AnimatorTest, StateCurvesWriteTheirFloatParameterOverNormalisedTime) {
    auto c = std::make_shared<AnimatorController>();
    c->name = "legs";
    c->parameters = {{"IK Left Foot", AnimatorParamType::Float, 0.3f},
                     {"Walk", AnimatorParamType::Bool},
                     {"Crouch", AnimatorParamType::Bool}};
    AnimatorLayerData base;
    AnimatorStateData walk{"Walk", 1.f, true};
    walk.curves = {{"IK Left Foot", AnimationCurve::Linear(0, 0, 1, 1)},
                   {"Crouch", AnimationCurve::Constant(0, 1, 1)}};  // not a float: left alone
    base.states = {{"Idle"}, walk};
    base.transitions = {{"Idle", "Walk", {{"Walk", ConditionMode::If}}},
                        {"Walk", "Idle", {{"Walk", ConditionMode::IfNot}}}};
    c->layers = {base};
    AnimatorController::Register(c);
    auto* a = GameObject::Create("legs")->AddComponent<Animator>("legs");
    a->Advance(0.5f);
    EXPECT_FLOAT_EQ(a->GetFloat("IK Left Foot"), 0.3f);  // no curve in Idle
    a->SetBool("Walk", true);
    // Entering gives the curve's start; then the value follows the loop's normalised time.
    const std::pair<float, float> steps[] = {{0.1f, 0.f}, {0.25f, 0.25f}, {0.5f, 0.75f}, {0.5f, 0.25f}};
    // The time in Walk runs 0, 0.25, 0.75, 1.25. The last has wrapped, so the curve is read at
    // 0.25 and not held at its end.
    for (auto [dt, expected] : steps) {
        a->Advance(dt);
        EXPECT_NEAR(a->GetFloat("IK Left Foot"), expected, 1e-4f) << dt;
    }
    EXPECT_FALSE(a->GetBool("Crouch"));
    a->SetBool("Walk", false);
    // Idle has no curve for this parameter, and leaving Walk does not restore the default of 0.3.
    a->Advance(0.1f);
    EXPECT_NEAR(a->GetFloat("IK Left Foot"), 0.25f, 1e-4f);  // the last value stays
}

TEST_F(AnimatorTest, TransitionsNameStatesByShortNameOrFullPathAndSkipUnknownNames) {
    auto c = std::make_shared<AnimatorController>();
    c->name = "paths";
    c->parameters = {{"Go", AnimatorParamType::Bool}};
    AnimatorLayerData upper;
    upper.name = "Upper";
    upper.states = {{"A", 1.f, true}, {"B", 1.f, false}, {"C", 1.f, true}};
    // The first two share source and condition, so the unknown target must be passed over for the
    // second to be reached. The last has no condition: if its unknown source counted as an empty
    // one, it would pull the layer back to A.
    upper.transitions = {{"Upper.A", "Nowhere", {{"Go", ConditionMode::If}}},  // never taken
                         {"Upper.A", "Upper.B", {{"Go", ConditionMode::If}}},
                         {"B", "C", {}, true, 1.f},
                         {"Nowhere", "A", {}}};  // leaves no state
    c->layers = {upper};
    AnimatorController::Register(c);
    auto* a = GameObject::Create("paths")->AddComponent<Animator>("paths");
    a->SetBool("Go", true);
    a->Advance(0.1f);
    EXPECT_EQ(a->GetCurrentStateInfo(0).fullPath, "Upper.B");
    a->Advance(1.f);
    EXPECT_EQ(a->GetCurrentStateInfo(0).fullPath, "Upper.C");
    a->Advance(1.f);
    EXPECT_EQ(a->GetCurrentStateInfo(0).fullPath, "Upper.C");

    // A copy changed after the original ran resolves its own names.
    auto copy = std::make_shared<AnimatorController>(*c);
    copy->name = "paths copy";
    // With B renamed, the first transition now has a real target and the second has lost its own,
    // so A leads to Nowhere. Target indices carried over from the original would still skip the
    // first.
    copy->layers[0].states[1].name = "Nowhere";
    AnimatorController::Register(copy);
    auto* b = GameObject::Create("copy")->AddComponent<Animator>("paths copy");
    b->SetBool("Go", true);
    b->Advance(0.1f);
    EXPECT_EQ(b->GetCurrentStateInfo(0).fullPath, "Upper.Nowhere");
}

TEST_F(AnimatorTest, CallbacksReachTheComponentsTheObjectHasAtEachFrame) {
    struct Listener : Component, AnimatorCallbacks {
        int moves = 0;
        void OnAnimatorMove() override { ++moves; }
    };
    auto* go = GameObject::Create("arms");
    auto* a = go->AddComponent<Animator>("arms");
    auto* first = go->AddComponent<Listener>();
    a->Advance(0.1f);
    EXPECT_EQ(first->moves, 1);
    auto* second = go->AddComponent<Listener>();
    a->Advance(0.1f);
    EXPECT_EQ(first->moves, 2);
    EXPECT_EQ(second->moves, 1);
    // The pointer is dead from here on, so only the other two listeners are checked afterwards.
    World::Get().DestroyImmediate(first);
    auto* third = go->AddComponent<Listener>();  // may take the freed one's place
    a->Advance(0.1f);
    EXPECT_EQ(second->moves, 2);
    EXPECT_EQ(third->moves, 1);
    // A disabled listener stays on the object but is passed over, while the enabled one beside it
    // is still called.
    second->SetEnabled(false);
    a->Advance(0.1f);
    EXPECT_EQ(second->moves, 2);
    EXPECT_EQ(third->moves, 2);
}
