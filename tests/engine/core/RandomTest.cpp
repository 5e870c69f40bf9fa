// The seeded generator's disc points: inside the unit disc, spread evenly over its area, repeatable.
#include <gtest/gtest.h>

#include "engine/core/Random.h"

using engine::Random;

TEST(RandomTest, DiscPointsCoverTheAreaEvenlyAndRepeat) {
    Random::Seed(7);
    int inner = 0;
    constexpr int kDraws = 20000;
    for (int i = 0; i < kDraws; ++i) {
        glm::vec2 p = Random::InsideUnitCircle();
        ASSERT_LE(glm::length(p), 1.0001f);
        if (glm::length(p) < 0.5f) ++inner;
    }
    // A quarter of the area lies within half the radius.
    EXPECT_NEAR(inner / static_cast<float>(kDraws), 0.25f, 0.02f);
    Random::Seed(7);
    glm::vec2 a = Random::InsideUnitCircle();
    Random::Seed(7);
    EXPECT_EQ(Random::InsideUnitCircle(), a);
}
