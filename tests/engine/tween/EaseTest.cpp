// Eases: exact ends, known midpoints, and the overshooting families leaving [0, 1].
#include <gtest/gtest.h>

#include "engine/tween/Ease.h"

using namespace engine;

// Walks the enum by its integer values, so it covers just what is declared from Linear to
// InOutBounce without gaps.
TEST(EaseTest, EveryEaseStartsAtZeroAndEndsAtOne) {
    for (int e = static_cast<int>(Ease::Linear); e <= static_cast<int>(Ease::InOutBounce); ++e) {
        EXPECT_FLOAT_EQ(EaseValue(static_cast<Ease>(e), 0), 0) << e;
        EXPECT_FLOAT_EQ(EaseValue(static_cast<Ease>(e), 1), 1) << e;
        // The exact end could come from a special case at 1, so a point just before it must be
        // close too. This catches a curve that jumps at the end.
        EXPECT_NEAR(EaseValue(static_cast<Ease>(e), 0.999f), 1, 0.05f) << e;
    }
}

// The values follow from the usual formulas. OutCubic at 0.5 is 1 - 0.5^3 = 0.875, InOutCubic at
// 0.75 is 1 - 4 * 0.25^3 = 0.9375, and InBounce at 0.5 is 1 minus OutBounce, 1 - 0.765625 =
// 0.234375.
TEST(EaseTest, KnownValues) {
    struct Case {
        Ease ease;
        float t, expected;
    } cases[] = {
        {Ease::Linear, 0.3f, 0.3f},         {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},       {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},     {Ease::InQuart, 0.5f, 0.0625f},
        {Ease::OutQuint, 0.5f, 0.96875f},   {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutCubic, 0.75f, 0.9375f}, {Ease::InSine, 0.5f, 0.29289f},
        {Ease::OutSine, 0.5f, 0.70711f},    {Ease::InExpo, 0.5f, 0.03125f},
        {Ease::InCirc, 0.5f, 0.13397f},     {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::InBounce, 0.5f, 0.234375f},
    };
    for (const Case& c : cases) EXPECT_NEAR(EaseValue(c.ease, c.t), c.expected, 1e-4f) << int(c.ease);
    // Every in-out form passes the middle at one half.
    for (Ease e : {Ease::InOutQuad, Ease::InOutCubic, Ease::InOutQuart, Ease::InOutQuint, Ease::InOutSine,
                   Ease::InOutExpo, Ease::InOutCirc, Ease::InOutBack, Ease::InOutElastic, Ease::InOutBounce})
        EXPECT_NEAR(EaseValue(e, 0.5f), 0.5f, 1e-5f) << int(e);
}

// The sample points mirror each other, 0.3 with 0.7 and 0.1 with 0.9: an in form dips below 0
// where its out form rises above 1.
TEST(EaseTest, BackAndElasticOvershoot) {
    EXPECT_LT(EaseValue(Ease::InBack, 0.3f), 0);
    EXPECT_GT(EaseValue(Ease::OutBack, 0.7f), 1);
    EXPECT_GT(EaseValue(Ease::OutElastic, 0.1f), 1);
    EXPECT_LT(EaseValue(Ease::InElastic, 0.9f), 0);
}
