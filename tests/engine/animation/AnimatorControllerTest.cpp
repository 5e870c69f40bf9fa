// Controllers read from data: what is accepted and what is refused.
#include <gtest/gtest.h>

#include "engine/animation/AnimatorController.h"

using namespace engine;

// Parses one well-formed controller text and checks the fields it yields, registers the result so
// it can be looked up by name, then feeds in texts that must each give a null pointer. Parsing and
// registering are separate steps: FromJson only returns the controller, and the lookup follows an
// explicit Register.
TEST(AnimatorControllerTest, ReadsStatesTransitionsAndRefusesUnknownNames) {
    auto c = AnimatorController::FromJson(R"({
        "name": "rifle",
        "parameters": [{"name": "Fire", "type": "bool"}, {"name": "Reload", "type": "int", "default": -1}],
        "layers": [{"name": "Base Layer", "default": "Idle",
                    "states": [{"name": "Idle", "length": 1, "loop": true}, {"name": "fire", "length": 0.3, "loop": false}],
                    "transitions": [{"from": "Idle", "to": "fire", "conditions": [{"parameter": "Fire", "mode": "if"}]},
                                    {"from": "fire", "to": "Idle", "exitTime": 0.9}]}]})");
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->parameters[1].type, AnimatorParamType::Int);
    EXPECT_FLOAT_EQ(c->parameters[1].defaultValue, -1.f);
    ASSERT_EQ(c->layers.size(), 1u);
    EXPECT_FALSE(c->layers[0].states[1].loop);
    // The exit time is optional: leaving the key out clears hasExitTime, and giving it sets both
    // the flag and the value.
    EXPECT_FALSE(c->layers[0].transitions[0].hasExitTime);
    EXPECT_TRUE(c->layers[0].transitions[1].hasExitTime);
    EXPECT_FLOAT_EQ(c->layers[0].transitions[1].exitTime, 0.9f);
    AnimatorController::Register(c);
    EXPECT_EQ(AnimatorController::Find("rifle"), c);
    EXPECT_EQ(AnimatorController::Find("shotgun"), nullptr);

    // Each text breaks one rule, so a failure points at one check. The last two hold a length that
    // is a string and a condition mode that does not exist.
    for (
        const char* bad : {
            R"({"parameters": []})",                                              // no name
            R"({"name": "x", "parameters": [{"name": "a", "type": "colour"}]})",  // unknown type
            R"({"name": "x", "layers": [{"states": [{"name": "s", "length": "long"}]}]})",
            R"({"name": "x", "layers": [{"transitions": [{"to": "s", "conditions": [{"parameter": "a", "mode": "often"}]}]}]})",
        })
        EXPECT_EQ(AnimatorController::FromJson(bad), nullptr) << bad;
}
