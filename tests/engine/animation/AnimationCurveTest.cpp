// Animation curves: Hermite segments through the keys, ends held, keys kept in time order.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/animation/AnimationCurve.h"

using engine::AnimationCurve;
using engine::Keyframe;

TEST(AnimationCurveTest, EvaluatesHermiteSegmentsAndHoldsTheEnds) {
    AnimationCurve line = AnimationCurve::Linear(0, 0, 2, 10);
    AnimationCurve ease = AnimationCurve::EaseInOut(0, 0, 1, 1);
    // A recoil kick: up fast, back slowly, with a step at the end.
    AnimationCurve kick{{0, 0, 0, 8}, {0.25f, 1, 0, 0}, {1, 0, 0, INFINITY}, {1.5f, 5, 0, 0}};
    struct Case {
        const AnimationCurve& curve;
        float t, want;
    };
    const Case cases[] = {
        {line, -1, 0},         {line, 0.5f, 2.5f},      {line, 1, 5},    {line, 3, 10},
        {ease, 0.5f, 0.5f},    {ease, 0.25f, 0.15625f}, {ease, 2, 1},    {kick, 0.25f, 1},
        {kick, 0.125f, 0.75f}, {kick, 1.2f, 0},         {kick, 1.5f, 5}, {kick, 9, 5},
    };
    for (const Case& c : cases) EXPECT_NEAR(c.curve.Evaluate(c.t), c.want, 1e-5f) << "t=" << c.t;
    EXPECT_EQ(AnimationCurve().Evaluate(1), 0.f);
    EXPECT_EQ((AnimationCurve{{3, 7, 0, 0}}.Evaluate(-2)), 7.f);
}

TEST(AnimationCurveTest, KeysStayInTimeOrder) {
    AnimationCurve c;
    EXPECT_EQ(c.AddKey(1, 10), 0);
    EXPECT_EQ(c.AddKey(0, 0), 0);
    EXPECT_EQ(c.AddKey(0.5f, 3), 1);
    EXPECT_EQ(c.AddKey(Keyframe{0.5f, 4, 0, 0}), 1);  // same time: replaced
    ASSERT_EQ(c.Length(), 3);
    EXPECT_EQ(c.Keys()[1].value, 4);
    EXPECT_FLOAT_EQ(c.Duration(), 1);
    c.RemoveKey(1);
    c.RemoveKey(7);
    EXPECT_EQ(c.Length(), 2);
}
