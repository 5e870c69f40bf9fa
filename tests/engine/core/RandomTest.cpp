// The seeded generator: disc points spread evenly and repeatable; the test queue of next draws.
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

TEST(RandomTest, QueuedValuesStandInForTheNextDrawsClampedToTheirRange) {
    Random::Seed(3);
    const float plain = Random::Value();
    Random::Seed(3);
    Random::QueueNext({0.0, 6.9, 42.0, -1.0});
    EXPECT_EQ(Random::Value(), 0.f);
    EXPECT_EQ(Random::RangeExclusive(0, 7), 6);    // truncated
    EXPECT_EQ(Random::RangeInclusive(1, 8), 8);    // clamped
    EXPECT_EQ(Random::RangeExclusive(5, 5), 5);    // a draw with one answer takes nothing
    EXPECT_EQ(Random::RangeFloat(2.f, 3.f), 2.f);  // clamped
    EXPECT_EQ(Random::QueuedCount(), 0u);
    EXPECT_EQ(Random::Value(), plain);  // the generator was not advanced meanwhile
    Random::QueueNext({0.5});
    Random::Seed(3);
    EXPECT_EQ(Random::QueuedCount(), 0u);
}
