// Particle effect state and CPU simulation, and trail points.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "support/HeadlessWorld.h"

using namespace engine;

namespace {

class ParticleSystemTest : public HeadlessWorld {
protected:
    ParticleSystem* Effect(GameObject* parent = nullptr) {
        GameObject* go = GameObject::Create("effect", parent);
        auto* p = go->AddComponent<ParticleSystem>();
        p->playOnAwake = false;
        p->Stop(false, true);
        return p;
    }
};

TEST_F(ParticleSystemTest, DelayRateLifetimeAndTheEndOfAOneShotEffect) {
    ParticleSystem* p = Effect();
    p->loop = false;
    p->duration = 1.f;
    p->startDelay = 0.5f;
    p->startLifetime = 0.5f;
    p->rateOverTime = 60.f;
    p->startColor = {0, 1, 0, 1};
    p->Play();
    EXPECT_TRUE(p->IsPlaying());
    Step(24);  // 0.4 s: still waiting
    EXPECT_EQ(p->ParticleCount(), 0);
    Step(36);  // 1.0 s: 0.5 s of emission, the oldest just dying
    EXPECT_NEAR(p->ParticleCount(), 30, 2);
    EXPECT_EQ(p->Particles().front().color, glm::vec4(0, 1, 0, 1));
    EXPECT_GT(p->Particles().front().position.z, 0.f);  // thrown along the forward axis
    Step(60);  // 2.0 s: emission ended at 1.5 s, the last particles at 2.0 s
    EXPECT_LE(p->ParticleCount(), 2);
    Step(6);
    EXPECT_EQ(p->ParticleCount(), 0);
    EXPECT_FALSE(p->IsPlaying());
    EXPECT_TRUE(p->IsStopped());
}

TEST_F(ParticleSystemTest, ChildrenBurstsStopClearAndRestart) {
    ParticleSystem* root = Effect();
    ParticleSystem* child = Effect(root->GetGameObject());
    for (ParticleSystem* p : {root, child}) {
        p->rateOverTime = 0.f;
        p->duration = 1.f;
        p->startLifetime = 5.f;
        p->bursts = {{0.f, 10}};
    }
    root->Play();
    Step();
    EXPECT_TRUE(child->IsPlaying());
    EXPECT_EQ(root->ParticleCount(), 10);
    EXPECT_EQ(child->ParticleCount(), 10);
    Step(60);  // the next cycle bursts again
    EXPECT_EQ(root->ParticleCount(), 20);
    root->Stop();
    EXPECT_FALSE(child->IsPlaying());
    EXPECT_EQ(child->ParticleCount(), 20);  // stopping leaves the particles alive
    EXPECT_TRUE(child->IsAlive());
    root->Restart();
    EXPECT_EQ(child->ParticleCount(), 0);
    Step();
    EXPECT_EQ(child->ParticleCount(), 10);
    root->Stop(true, true);
    EXPECT_EQ(root->ParticleCount() + child->ParticleCount(), 0);
    root->emissionEnabled = false;
    root->Play(false);
    Step(70);
    EXPECT_EQ(root->ParticleCount(), 0);
    EXPECT_FALSE(child->IsPlaying());
}

// Quiet effects are left out of the step; whatever gives one work again brings it back.
TEST_F(ParticleSystemTest, AQuietEffectStepsAgainOnceItEmitsPlaysOrComesBack) {
    ParticleSystem* p = Effect();
    p->loop = false;
    p->duration = 0.1f;
    p->startLifetime = 0.5f;
    p->rateOverTime = 0.f;
    p->bursts = {{0.f, 4}};
    Step(10);
    p->Emit(3);  // by hand, while not playing
    float z = p->Particles().front().position.z;
    Step();
    EXPECT_GT(p->Particles().front().position.z, z);
    Step(40);
    EXPECT_TRUE(p->IsStopped());
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        if (round == 1) {  // played while inactive, then shown
            p->GetGameObject()->SetActive(false);
            Step();
            p->Play();
            p->GetGameObject()->SetActive(true);
        } else {
            p->Play();  // the one-shot ran out earlier
        }
        Step();
        EXPECT_EQ(p->ParticleCount(), 4);
        Step(60);
        EXPECT_TRUE(p->IsStopped());
    }
}

// Particles move when they are read. Twins (a straight cone draws nothing at random) under a
// turning parent, one read every frame and one at another rhythm, must agree to the bit whenever
// the second is read, across births, deaths, long unread stretches, a hand emission and a clear.
TEST_F(ParticleSystemTest, ParticlesReadAtAnyRhythmMatchOnesReadEveryFrame) {
    for (int every : {1, 7, 100, 1000}) {
        SCOPED_TRACE(every);
        GameObject* rig = GameObject::Create("rig");
        ParticleSystem* twins[2] = {Effect(rig), Effect(rig)};
        for (ParticleSystem* p : twins) {
            p->coneAngle = 0.f;
            p->coneRadius = 0.f;
            p->startLifetime = 1.5f;
            p->rateOverTime = 30.f;
            p->gravityModifier = 0.7f;
            p->Play(false);
        }
        auto same = [&](int frame) {
            const auto &a = twins[0]->Particles(), &b = twins[1]->Particles();
            ASSERT_EQ(a.size(), b.size()) << frame;
            for (size_t i = 0; i < a.size(); ++i) {
                EXPECT_EQ(a[i].position, b[i].position) << frame << " #" << i;
                EXPECT_EQ(a[i].velocity, b[i].velocity) << frame << " #" << i;
            }
        };
        for (int frame = 1; frame <= 600; ++frame) {
            rig->GetTransform()->SetLocalEulerAngles({frame * 0.7f, frame * 1.3f, 0});
            if (frame == 250)
                for (ParticleSystem* p : twins) p->Emit(5);
            if (frame == 400)
                for (ParticleSystem* p : twins) p->Clear(false);
            Step();
            twins[0]->Particles();  // read every frame
            if (frame % every == 0) same(frame);
        }
        EXPECT_GT(twins[1]->ParticleCount(), 30);
        same(600);
        Destroy(rig);
        Step();
    }
}

// A local-space effect takes the world's gravity turned into its own space: it follows turns of
// the effect and of its ancestors, and changes of the gravity.
TEST_F(ParticleSystemTest, LocalGravityFollowsTurnsAndTheWorldsGravity) {
    GameObject* base = GameObject::Create("base");
    GameObject* rig = GameObject::Create("rig", base);
    ParticleSystem* p = Effect(rig);
    p->startSpeed = 0.f;
    p->gravityModifier = 0.5f;
    p->Emit(1);
    const glm::vec3 g(0, -9.81f, 0);
    struct Case {
        const char* what;
        Transform* turned;  // none: nothing moves
        glm::vec3 euler;
        glm::vec3 gravity;
    };
    const Case cases[] = {
        {"still", rig->GetTransform(), {0, 0, 0}, g},
        {"still again", nullptr, {}, g},
        {"the parent turned", rig->GetTransform(), {0, 0, 90}, g},
        {"the grandparent turned", base->GetTransform(), {30, 0, 0}, g},
        {"the effect turned", p->GetTransform(), {0, 45, 0}, g},
        {"the gravity changed", nullptr, {}, {2, -5, 0}},
        {"and back", nullptr, {}, g},
    };
    const float dt = 0.02f;
    for (const Case& c : cases) {
        if (c.turned) c.turned->SetLocalEulerAngles(c.euler);
        const glm::vec3 before = p->Particles().at(0).velocity;
        p->Advance(dt, c.gravity);
        const glm::vec3 dv =
            glm::inverse(p->GetTransform()->Rotation()) * c.gravity * p->gravityModifier * dt;
        EXPECT_EQ(p->Particles().at(0).velocity, before + dv) << c.what;
    }
}

TEST_F(ParticleSystemTest, TrailKeepsRecentPointsAndClears) {
    GameObject* go = GameObject::Create("tracer");
    auto* trail = go->AddComponent<TrailRenderer>();
    trail->time = 0.25f;
    trail->minVertexDistance = 0.5f;
    for (int i = 0; i < 60; ++i) {
        go->GetTransform()->SetPosition({0, 0, i * 1.f});
        Step();
    }
    // 0.25 s at 60 frames a second: the last 15 or 16 positions.
    EXPECT_GE(trail->Points().size(), 15u);
    EXPECT_LE(trail->Points().size(), 16u);
    EXPECT_FLOAT_EQ(trail->Points().back().position.z, 59.f);
    Step(3);  // standing still: no new points within the minimum distance
    EXPECT_LE(trail->Points().size(), 16u);
    EXPECT_FLOAT_EQ(trail->WidthAt(0.5f), 0.5f);
    trail->Clear();
    EXPECT_TRUE(trail->Points().empty());
}

}  // namespace
