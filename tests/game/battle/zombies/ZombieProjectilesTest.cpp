// The zombie's own flights on the arena: a throw lands 0 to 49 units beyond the target point
// 0.4 s after the event; a summon cast lands toward the parent's origin four times in five per
// axis; a fission hides the model at once and recycles the zombie 2 s later.
#include <gtest/gtest.h>

#include <cmath>

#include "battle/zombies/ZombiesResourcesPool.h"
#include "engine/core/Time.h"
#include "game/battle/zombies/ZombieFixture.h"

class ZombieProjectilesTest : public ZombieFixture {
protected:
    // A parked zombie of the id standing at `at` in its parent's space, still: no clip of its
    // own starts a flight meanwhile.
    ZombiesBasic* Standing(int id, glm::vec3 at) {
        ZombiesBasic* z = Make(id);
        EXPECT_TRUE(z && z->m_ParticleSystem && z->StartPos);
        z->GetTransform()->SetLocalPosition(at);
        return z;
    }
};

TEST_F(ZombieProjectilesTest, AThrowLandsWithinFortyNineUnitsBeyondTheTargetAfterFourTenths) {
    ZombiesBasic* z = Standing(100031, {200.f, 0.f, 1500.f});
    engine::GameObject* target =
        engine::GameObject::Create("target", z->GetTransform()->Parent()->GetGameObject());
    target->GetTransform()->SetLocalPosition({-100.f, 100.f, 0.f});
    z->AttackPoint = target->GetTransform();
    glm::vec3 low(1e9f), high(-1e9f);
    for (int i = 0; i < 40; ++i) {
        SCOPED_TRACE(i);
        const bool rock = i % 2 == 0;
        double struck = -1;
        glm::vec3 landed(0.f);
        const double start = engine::Time::TimeSinceStart();
        z->LoadAttackEffects(
            [&] {
                struck = engine::Time::TimeSinceStart() - start;
                landed = z->m_ParticleSystem->LocalPosition();
            },
            rock);
        ASSERT_TRUE(StepUntil([&] { return struck >= 0; }, 60));
        EXPECT_NEAR(struck, 0.4, 1 / 60.0 + 1e-6);
        const glm::vec3 d = landed - target->GetTransform()->LocalPosition();
        for (int k = 0; k < 3; ++k) {
            EXPECT_NEAR(d[k], std::round(d[k]), 1e-3f);
            low[k] = std::min(low[k], d[k]);
            high[k] = std::max(high[k], d[k]);
        }
    }
    for (int k = 0; k < 3; ++k) {
        EXPECT_GE(low[k], -1e-3f);
        EXPECT_LE(high[k], 49.f + 1e-3f);
        EXPECT_GT(high[k] - low[k], 25.f) << "the draws spread over the range";
    }
}

TEST_F(ZombieProjectilesTest, ASummonCastLandsTowardTheOriginFourTimesInFivePerAxis) {
    ZombiesBasic* z = Standing(100034, {300.f, 0.f, 1500.f});
    const int casts = 200;
    int towardX = 0, towardZ = 0;
    glm::vec3 exit(0.f);
    for (int i = 0; i < casts; ++i) {
        glm::vec3 landed(0.f);
        bool done = false;
        z->LoadAttackEffectsZhaohuan([&](engine::Transform* t) {
            landed = t->LocalPosition();
            done = true;
        });
        if (i == 0) {
            exit = z->Exitvector3;
            // The ground point below the zombie, 70 up.
            EXPECT_NEAR(exit.x, 300.f, 1.f);
            EXPECT_NEAR(exit.z, 1500.f, 1.f);
        }
        ASSERT_TRUE(StepUntil([&] { return done; }, 60));
        EXPECT_EQ(z->Exitvector3, exit) << "later casts reuse the first ground point";
        const glm::vec3 n = glm::normalize(exit);
        const float dx = landed.x - exit.x, dz = landed.z - exit.z;
        // 500 to 1000 times the unit direction's component, either way.
        EXPECT_GE(std::abs(dx), 500.f * std::abs(n.x) - 0.5f);
        EXPECT_LE(std::abs(dx), 1000.f * std::abs(n.x) + 0.5f);
        EXPECT_GE(std::abs(dz), 500.f * std::abs(n.z) - 0.5f);
        EXPECT_LE(std::abs(dz), 1000.f * std::abs(n.z) + 0.5f);
        if (dx * exit.x < 0) ++towardX;
        if (dz * exit.z < 0) ++towardZ;
    }
    // Four in five, within the spread of 200 seeded draws.
    EXPECT_NEAR(towardX / static_cast<float>(casts), 0.8f, 0.08f);
    EXPECT_NEAR(towardZ / static_cast<float>(casts), 0.8f, 0.08f);
}

TEST_F(ZombieProjectilesTest, AFissionHidesTheModelAtOnceAndRecyclesTheZombieTwoSecondsLater) {
    for (int commonId : {100006, 0}) {
        SCOPED_TRACE(commonId);
        ZombiesBasic* z = Born(100018, 1e6f);
        z->heroesData->CommonID = commonId;
        int summoned = 0;
        z->SummonFission([&] { ++summoned; });
        EXPECT_FALSE(z->body->ActiveSelf());
        EXPECT_EQ(summoned, commonId != 0 ? 1 : 0);
        Step(114);
        EXPECT_TRUE(z->GetGameObject()->ActiveSelf());
        Step(8);
        EXPECT_FALSE(z->GetGameObject()->ActiveSelf());
        EXPECT_EQ(z->GetTransform()->Parent(), ZombiesResourcesPool::Get()->GetTransform());
    }
}
