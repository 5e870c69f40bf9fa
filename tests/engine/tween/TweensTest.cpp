// Tweens: timing, loops, eases, time scale, callbacks, kill and complete, transform and fade tweens.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/platform/Engine.h"
#include "engine/tween/Tweens.h"
#include "support/HeadlessWorld.h"

using namespace engine;

namespace {
// Quarter-second frames keep the expected values exact.
constexpr float kDt = 0.25f;

// Makes one zero-length tween in its first Update and notes the counter right after the call.
// afterCall starts at -1, meaning not run yet, and later updates return early. done must be set
// before the first frame, because Update reads through it.
struct Starter : Component {
    int* done = nullptr;
    int afterCall = -1;
    void Update() override {
        if (afterCall >= 0) return;
        // The callback copies the pointer instead of capturing this, so it does not depend on the
        // component.
        Tweens::Value(0, 1, 0, nullptr).OnComplete([d = done] { ++*d; });
        afterCall = *done;
    }
};

// Has two bases, so a pointer to the component and a pointer to its alpha interface can hold
// different addresses for the same object.
struct Faded : Component, IAlphaTarget {
    float alpha = 1;
    float TweenAlpha() const override { return alpha; }
    void SetTweenAlpha(float a) override { alpha = a; }
};
}  // namespace

class TweensTest : public HeadlessWorld {
protected:
    float value = 0;
    // The getter supplies the start value when the tween begins, not when it is made, and end is
    // an absolute value. Both lambdas work on the fixture's field, so tweens made here share it.
    Tween FloatTo(float end, float duration) {
        return Tweens::Float([this] { return value; }, [this](float v) { value = v; }, end, duration);
    }
    // Four of these frames make one second, so the frame counts in the tests read as quarters of a
    // second.
    void Run(int frames) { Step(frames, kDt); }
    Transform* NewTransform(const char* name = "t") { return GameObject::Create(name)->GetTransform(); }
};

TEST_F(TweensTest, ZeroLengthTweenCompletesOnTheNextUpdateNotInTheCall) {
    int done = 0;
    float seen = -1;
    Tween t = Tweens::Value(0, 5, 0, [&](float v) { seen = v; }).OnComplete([&] { ++done; });
    EXPECT_EQ(done, 0);
    EXPECT_TRUE(t.IsPlaying());
    Run(1);
    EXPECT_EQ(done, 1);
    EXPECT_FLOAT_EQ(seen, 5);
    EXPECT_FALSE(t.IsPlaying());
    // More frames must not complete it again: the callback runs once in a tween's life.
    Run(3);
    EXPECT_EQ(done, 1);
}

TEST_F(TweensTest, TweenMadeInUpdateStepsLaterInTheSameFrame) {
    int done = 0;
    auto* starter = GameObject::Create("starter")->AddComponent<Starter>();
    starter->done = &done;
    // Components update before the tweens step, so a tween made in Update is stepped in the same
    // frame. The counter is still 0 right after the call but 1 by the end of the frame.
    Run(1);
    EXPECT_EQ(starter->afterCall, 0);
    EXPECT_EQ(done, 1);
}

TEST_F(TweensTest, ZeroLengthTweenMadeInsideACallbackWaitsForTheFollowingUpdate) {
    int stage = 0;
    // The inner tween is made while the tweens are being stepped. If it were stepped in the same
    // pass, stage would already be 2 after one frame, and a chain of such tweens could run on
    // without a frame between.
    Tweens::Value(0, 1, 0, nullptr).OnComplete([&] {
        stage = 1;
        Tweens::Value(0, 1, 0, nullptr).OnComplete([&] { stage = 2; });
    });
    Run(1);
    EXPECT_EQ(stage, 1);
    Run(1);
    EXPECT_EQ(stage, 2);
}

TEST_F(TweensTest, DefaultEaseIsOutQuadAndTheEndIsExact) {
    FloatTo(10, 1);
    Run(2);
    // Half way, out-quad gives 1 - 0.5^2 = 0.75, so 7.5 of 10. The returned handle is dropped
    // here, which does not stop the tween.
    EXPECT_FLOAT_EQ(value, 7.5f);  // out-quad at half way
    Run(2);
    EXPECT_FLOAT_EQ(value, 10);
}

TEST_F(TweensTest, DelayReadsTheStartValueWhenItEnds) {
    FloatTo(10, 1).SetDelay(0.5f).SetEase(Ease::Linear);
    Run(1);
    value = 2;  // changed during the delay: the tween starts from here
    Run(1);     // the delay ends exactly; the tween has not moved yet
    EXPECT_FLOAT_EQ(value, 2);
    // Two frames are half of the 1 s duration, and half way from 2 to 10 is 6. Had the start been
    // read when the tween was made, the value would be 5.
    Run(2);
    EXPECT_FLOAT_EQ(value, 6);
    Run(2);
    EXPECT_FLOAT_EQ(value, 10);
}

TEST_F(TweensTest, ScaledTweensStandStillAtTimeScaleZeroUnscaledOnesRun) {
    float scaled = 0, unscaled = 0;
    int scaledUpdates = 0;
    Tweens::Value(0, 1, 1, [&](float v) { scaled = v; }).SetEase(Ease::Linear).OnUpdate([&] {
        ++scaledUpdates;
    });
    Tweens::Value(0, 1, 1, [&](float v) { unscaled = v; }).SetEase(Ease::Linear).SetUnscaled();
    Run(1);
    Time::SetTimeScale(0);
    int before = scaledUpdates;
    // The scaled tween keeps the 0.25 of its first frame and does not call OnUpdate either. The
    // unscaled one adds two more quarters and reaches 0.75.
    Run(2);
    EXPECT_FLOAT_EQ(scaled, 0.25f);
    EXPECT_EQ(scaledUpdates, before);
    EXPECT_FLOAT_EQ(unscaled, 0.75f);
    Time::SetTimeScale(1);
    // The three missing quarters bring the scaled tween to its end, so the paused time was not
    // made up for.
    Run(3);
    EXPECT_FLOAT_EQ(scaled, 1);
}

// Six frames are one and a half loops. Restart is then half way up again at 5, Yoyo is half way
// back at 5, and Incremental has 10 from its first loop plus 5. Restart and Yoyo differ only at
// the end, so both points are checked.
TEST_F(TweensTest, LoopTypes) {
    struct Case {
        LoopType type;
        float atOneAndHalf, atEnd;
    } cases[] = {
        {LoopType::Restart, 5, 10},
        {LoopType::Yoyo, 5, 0},
        {LoopType::Incremental, 15, 20},
    };
    for (const Case& c : cases) {
        // Clears the tweens of the previous case, and the field is reset as well because the new
        // tween takes its start from it.
        engine::RestartWorld();
        value = 0;
        int done = 0;
        FloatTo(10, 1).SetEase(Ease::Linear).SetLoops(2, c.type).OnComplete([&] { ++done; });
        Run(6);
        EXPECT_FLOAT_EQ(value, c.atOneAndHalf) << int(c.type);
        Run(2);
        EXPECT_FLOAT_EQ(value, c.atEnd) << int(c.type);
        // Completion is reported once after the last loop, not after each one.
        EXPECT_EQ(done, 1) << int(c.type);
    }
}

TEST_F(TweensTest, EndlessLoopsRunUntilCompletedAtTheEndOfTheCurrentLoop) {
    int done = 0;
    Tween t =
        FloatTo(10, 1).SetEase(Ease::Linear).SetLoops(-1, LoopType::Incremental).OnComplete([&] { ++done; });
    Run(40);
    EXPECT_TRUE(t.IsPlaying());
    Run(2);  // ten and a half loops
    EXPECT_FLOAT_EQ(value, 105);
    // An endless tween has no final end, so completing it jumps to the end of the loop it is in.
    // The eleventh loop runs from 100 to 110.
    t.Complete();
    EXPECT_FLOAT_EQ(value, 110);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(t.IsPlaying());
}

TEST_F(TweensTest, KillStopsWithoutCompletionCompleteJumpsToTheEnd) {
    int done = 0;
    Tween a = FloatTo(10, 1).SetEase(Ease::Linear).OnComplete([&] { ++done; });
    Run(2);
    a.Kill();
    // Long enough for the tween to have ended, yet the value stays at the 5 it had when it was
    // killed.
    Run(4);
    EXPECT_FLOAT_EQ(value, 5);
    EXPECT_EQ(done, 0);
    EXPECT_FALSE(a.IsPlaying());
    EXPECT_TRUE(static_cast<bool>(a));  // the handle still says it was given a tween

    Tween b = FloatTo(-3, 1).OnComplete([&] { ++done; });
    b.Kill(true);  // before its first update: the start is read, then the end applied
    EXPECT_FLOAT_EQ(value, -3);
    EXPECT_EQ(done, 1);
    // The tween is already over, so neither call may run the callback again or move the value.
    b.Complete();
    b.Kill(true);
    EXPECT_EQ(done, 1);

    // A default-made handle refers to no tween. Its calls do nothing, so callers need no check
    // before killing.
    Tween empty;
    empty.Kill();
    EXPECT_FALSE(empty.IsPlaying());
}

// Kill returns how many tweens it stopped for the given target. The transform and the fader are
// separate targets even on one object, so killing by transform finds the move and the spin but not
// the fade. The free tween has no target and is reached only by KillAll.
TEST_F(TweensTest, KillByTargetAndKillAll) {
    GameObject* go = GameObject::Create("img");
    Transform* tr = go->GetTransform();
    auto* fader = go->AddComponent<Faded>();
    int other = 0;
    Tween move = Tweens::LocalMoveX(tr, 5, 1);
    Tween spin = Tweens::LocalRotate(tr, {0, 0, 90}, 1);
    Tween fade = Tweens::Fade(fader, 0, 1);
    Tween free = Tweens::Value(0, 1, 1, nullptr).OnComplete([&] { ++other; });
    // The fade is found through either base of the component.
    EXPECT_EQ(Tweens::Kill(static_cast<Component*>(fader)), 1);
    EXPECT_FALSE(fade.IsPlaying());
    EXPECT_EQ(Tweens::Kill(tr), 2);
    EXPECT_FALSE(move.IsPlaying());
    EXPECT_FALSE(spin.IsPlaying());
    EXPECT_TRUE(free.IsPlaying());
    EXPECT_EQ(Tweens::PlayingCount(), 1);
    // The flag asks for completion, so the callback of the remaining tween runs before it goes.
    EXPECT_EQ(Tweens::KillAll(true), 1);
    EXPECT_EQ(other, 1);
    EXPECT_EQ(Tweens::PlayingCount(), 0);
}

TEST_F(TweensTest, TweensOfADestroyedTargetStopSilently) {
    GameObject* go = GameObject::Create("zombie");
    auto* owner = go->AddComponent<Faded>();
    int done = 0;
    Tween move = Tweens::Move(go->GetTransform(), {1, 2, 3}, 1).OnComplete([&] { ++done; });
    // The tween works through a raw pointer into the component, so it has no way of its own to
    // notice that the component is gone. SetTarget ties it to the owner, and without that it would
    // go on writing to freed memory.
    float* field = &owner->alpha;
    Tween value = Tweens::Float([field] { return *field; }, [field](float v) { *field = v; }, 0, 1)
                      .SetTarget(owner)
                      .OnComplete([&] { ++done; });
    Run(1);
    Destroy(go);
    Run(1);           // freed at the end of this frame, after the tweens' update
    move.Complete();  // the target is gone: no jump, no callback
    // Past the full second, when both tweens would have completed had they still been running.
    Run(6);
    EXPECT_FALSE(move.IsPlaying());
    EXPECT_FALSE(value.IsPlaying());
    EXPECT_EQ(done, 0);
}

// Changes the set of tweens in every way from inside callbacks, while that set is being stepped.
// Tweens step in the order they were made, so self logs "update" before the zero-length tween
// completes the victim.
TEST_F(TweensTest, CallbacksMayMakeKillAndCompleteTweens) {
    std::vector<std::string> log;
    Tween victim = Tweens::Value(0, 1, 10, nullptr).OnComplete([&] { log.push_back("victim"); });
    // Declared before it is assigned so that the lambda can capture it by reference and find the
    // real handle when it runs.
    Tween self;
    self = Tweens::Value(0, 1, 1, nullptr)
               .OnUpdate([&] {
                   log.push_back("update");
                   self.Kill();  // killed from its own update: no completion
               })
               .OnComplete([&] { log.push_back("self"); });
    Tweens::Value(0, 1, 0, nullptr).OnComplete([&] {
        victim.Complete();
        for (int i = 0; i < 200; ++i) Tweens::Value(0, 1, 0.5f, nullptr);  // grows the pool mid-walk
        Tweens::Value(0, 1, 0, nullptr).OnComplete([&] {
            log.push_back("chained");
            Tweens::KillAll();
        });
    });
    Run(1);
    EXPECT_EQ(log, (std::vector<std::string>{"update", "victim"}));
    // The 200 fillers and the one chained tween remain, all of them not stepped yet. The victim,
    // self and the outer tween are gone.
    EXPECT_EQ(Tweens::PlayingCount(), 201);
    // The fillers last 0.5 s and are still running after this frame, so the empty count below
    // comes from KillAll alone.
    Run(1);
    EXPECT_EQ(log.back(), "chained");
    EXPECT_EQ(Tweens::PlayingCount(), 0);
}

TEST_F(TweensTest, AValueThatKeepsTimeOnlyStopsWritingButEndsOnTime) {
    std::vector<float> seen;
    int updates = 0, done = 0, twinDone = 0;
    Tween t;
    t = Tweens::Value(0, 4, 1,
                      [&](float v) {
                          seen.push_back(v);
                          if (seen.size() == 2) t.KeepTimeOnly();  // from inside its own setter
                      })
            .SetEase(Ease::Linear)
            .OnUpdate([&] { ++updates; })
            .OnComplete([&] { ++done; });
    // A twin of the same length that keeps writing gives the time at which the quiet one must also
    // end.
    Tweens::Value(0, 4, 1, nullptr).OnComplete([&] { ++twinDone; });
    // Transform tweens have no setter to stop: they keep moving.
    Transform* tr = NewTransform();
    Tween move = Tweens::LocalMoveX(tr, 8, 1).SetEase(Ease::Linear);
    move.KeepTimeOnly();
    Run(3);
    // A quarter of the way from 0 to 4 is 1 per frame. The setter silences itself at the second
    // call, so 3 never arrives, while OnUpdate still counts the third frame.
    EXPECT_EQ(seen, (std::vector<float>{1, 2}));
    EXPECT_EQ(updates, 3);
    EXPECT_FLOAT_EQ(tr->LocalPosition().x, 6);
    EXPECT_TRUE(t.IsPlaying());
    Run(1);
    EXPECT_EQ(seen.size(), 2u) << "not even the end value";
    EXPECT_EQ(done, 1);
    EXPECT_EQ(twinDone, 1);
    EXPECT_FLOAT_EQ(tr->LocalPosition().x, 8);
}

TEST_F(TweensTest, ValueKinds) {
    int count = 0;
    glm::vec2 anchored{0};
    glm::vec4 colour{1, 1, 1, 1};
    Tweens::Int([&] { return count; }, [&](int v) { count = v; }, 10, 1).SetEase(Ease::Linear);
    Tweens::Vec2([&] { return anchored; }, [&](glm::vec2 v) { anchored = v; }, {4, -8}, 1)
        .SetEase(Ease::Linear);
    Tweens::Color([&] { return colour; }, [&](glm::vec4 v) { colour = v; }, {0, 0.5f, 1, 0}, 1)
        .SetEase(Ease::Linear);
    // One frame is a quarter of the way: the vector goes from 0 to (1, -2), and green goes from 1
    // towards 0.5 and reaches 0.875. Such quarters are exact in floating point, so plain equality
    // works.
    Run(1);
    EXPECT_EQ(count, 3);  // 2.5 rounds to 3
    EXPECT_EQ(anchored, glm::vec2(1, -2));
    EXPECT_EQ(colour, glm::vec4(0.75f, 0.875f, 1, 0.75f));
    Run(3);
    EXPECT_EQ(count, 10);
    EXPECT_EQ(colour, glm::vec4(0, 0.5f, 1, 0));
}

// Each axis tween must write its own component only. If one wrote back a whole vector read at its
// start, it would undo the others.
TEST_F(TweensTest, AxisTweensRunSideBySide) {
    Transform* tr = NewTransform();
    tr->SetLocalPosition({1, 1, 1});
    tr->SetLocalScale({2, 2, 2});
    Tweens::LocalMoveX(tr, 5, 1).SetEase(Ease::Linear);
    Tweens::LocalMoveY(tr, -3, 0.5f).SetEase(Ease::Linear);
    Tweens::ScaleY(tr, 0, 1).SetEase(Ease::Linear);
    // At half a second x is half way from 1 to 5 at 3, y has finished its shorter move at -3, and
    // the y scale is half way from 2 to 0 at 1. The untouched axes keep their values.
    Run(2);
    EXPECT_EQ(tr->LocalPosition(), glm::vec3(3, -3, 1));
    EXPECT_EQ(tr->LocalScale(), glm::vec3(2, 1, 2));
    Run(2);
    EXPECT_EQ(tr->LocalPosition(), glm::vec3(5, -3, 1));
    EXPECT_EQ(tr->LocalScale(), glm::vec3(2, 0, 2));
}

// With SetRelative the given vector is an offset from the start, so 100 swings to 120 and back.
TEST_F(TweensTest, RelativeMoveSwingsAroundItsHome) {
    Transform* arrow = NewTransform();
    arrow->SetLocalPosition({100, 5, 0});
    Tweens::LocalMove(arrow, {20, 0, 0}, 0.5f)
        .SetRelative()
        .SetEase(Ease::Linear)
        .SetLoops(-1, LoopType::Yoyo);
    Run(2);
    EXPECT_EQ(arrow->LocalPosition(), glm::vec3(120, 5, 0));
    Run(1);
    EXPECT_EQ(arrow->LocalPosition(), glm::vec3(110, 5, 0));
    // Eight frames in all are four loops of half a second, or two full swings. Being back at
    // exactly 100 shows that the offset does not build up.
    Run(5);
    EXPECT_EQ(arrow->LocalPosition(), glm::vec3(100, 5, 0));
}

TEST_F(TweensTest, WorldMoveAndScaleUnderAParent) {
    Transform* parent = NewTransform("parent");
    parent->SetPosition({10, 0, 0});
    Transform* child = GameObject::Create("child", parent->GetGameObject())->GetTransform();
    Tweens::Move(child, {0, 4, 0}, 0.5f);
    Tweens::Scale(child, 3.f, 0.5f);
    Run(2);
    EXPECT_NEAR(glm::distance(child->Position(), glm::vec3(0, 4, 0)), 0, 1e-5f);
    // The target is in world space. With the parent at x = 10, world x = 0 means local x = -10.
    EXPECT_NEAR(child->LocalPosition().x, -10, 1e-5f);
    EXPECT_EQ(child->LocalScale(), glm::vec3(3));
}

TEST_F(TweensTest, JumpArcsAboveOrBelowThePath) {
    for (float power : {10.f, -10.f}) {
        engine::RestartWorld();
        Transform* tr = NewTransform();
        float top = 0;
        Tweens::Jump(tr, {4, 0, 0}, power, 1, 1).SetEase(Ease::Linear).OnUpdate([&] {
            // Keeps the height farthest from zero with its sign, so the same check works for a
            // jump upward and one downward.
            if (std::abs(tr->Position().y) > std::abs(top)) top = tr->Position().y;
        });
        Run(2);
        EXPECT_NEAR(tr->Position().x, 2, 1e-5f);
        Run(2);
        // The second frame falls on the middle of the arc, where the height is exactly the power.
        // Coarser or shifted frames could miss the peak.
        EXPECT_FLOAT_EQ(top, power);
        EXPECT_NEAR(glm::distance(tr->Position(), glm::vec3(4, 0, 0)), 0, 1e-5f);
    }
}

TEST_F(TweensTest, LocalJumpArcsInTheParentsSpace) {
    Transform* parent = NewTransform("parent");
    parent->SetPosition({100, 50, 0});
    parent->SetLocalScale(glm::vec3(2));
    Transform* card = NewTransform("card");
    card->SetParent(parent, false);
    card->SetLocalPosition({0, 0, 0});
    float low = 0;
    // The power is in the parent's units, like the end point. The lowest local y is -10, although
    // the doubled parent scale makes that 20 in the world.
    Tweens::LocalJump(card, {8, 0, 0}, -10, 1, 1).SetEase(Ease::Linear).OnUpdate([&] {
        low = std::min(low, card->LocalPosition().y);
    });
    Run(2);
    EXPECT_NEAR(card->LocalPosition().x, 4, 1e-5f);
    Run(2);
    EXPECT_FLOAT_EQ(low, -10);
    EXPECT_NEAR(glm::distance(card->LocalPosition(), glm::vec3(8, 0, 0)), 0, 1e-5f);
    // The end point in world space is the parent's 100 plus 8 times its scale of 2, so 116.
    EXPECT_NEAR(glm::distance(card->Position(), glm::vec3(116, 50, 0)), 0, 1e-4f);
}

TEST_F(TweensTest, PunchSwingsBothWaysAndEndsWhereItStarted) {
    // elasticity 1 swings back as far as out; 0 never passes the start on the way back.
    for (float elasticity : {1.f, 0.f}) {
        engine::RestartWorld();
        Transform* box = NewTransform("box");
        box->SetLocalPosition({5, 5, 0});
        float most = 0, least = 0;
        int done = 0;
        Tweens::PunchPosition(box, {10, 10, 0}, 1, 4, elasticity)
            .SetEase(Ease::Linear)
            .OnUpdate([&] {
                // Measures the offset from the start at x = 5. Start and punch are the same in x
                // and y, so both axes must agree in every frame.
                float dx = box->LocalPosition().x - 5;
                most = std::max(most, dx);
                least = std::min(least, dx);
                EXPECT_FLOAT_EQ(box->LocalPosition().x, box->LocalPosition().y);
            })
            .OnComplete([&] { ++done; });
        // Quarter-second frames would miss the swings, so this test uses finer ones. The 61st
        // frame covers the rounding from adding up sixtieths.
        Step(61, 1.f / 60);
        EXPECT_EQ(done, 1);
        EXPECT_GT(most, 7.f);
        EXPECT_LE(most, 10.f);
        if (elasticity > 0)
            EXPECT_LT(least, -4.f);
        else
            EXPECT_GE(least, 0.f);
        EXPECT_NEAR(glm::distance(box->LocalPosition(), glm::vec3(5, 5, 0)), 0, 1e-4f);
    }
}

// From 350 to 10 degrees is 20 degrees through zero or 340 the other way. The largest turn away
// from the start shows which way was taken, with half a degree to spare.
TEST_F(TweensTest, RotationTakesTheShortestWay) {
    Transform* tr = NewTransform();
    tr->SetEulerAngles({0, 350, 0});
    float maxTurn = 0;
    glm::quat start = tr->Rotation();
    Tweens::Rotate(tr, {0, 10, 0}, 1).OnUpdate([&] {
        maxTurn = std::max(maxTurn, glm::degrees(glm::angle(tr->Rotation() * glm::inverse(start))));
    });
    Run(4);
    EXPECT_LT(maxTurn, 20.5f);
    // A quaternion and its negative are the same rotation, so an absolute dot product of 1 means
    // equal.
    EXPECT_NEAR(glm::abs(glm::dot(tr->Rotation(), Transform::EulerToQuat({0, 10, 0}))), 1, 1e-5f);
}

TEST_F(TweensTest, IncrementalAndRelativeRotationsKeepTurning) {
    Transform* spinner = NewTransform("spinner");
    Transform* prop = NewTransform("prop");
    // The spinner: a 1 s turn to 20 degrees about z, repeated with the turns adding up.
    Tweens::LocalRotate(spinner, {0, 0, 20}, 1).SetEase(Ease::Linear).SetLoops(-1, LoopType::Incremental);
    // By 270 degrees about y, twice over: through the Euler angles, not the short way back.
    Tweens::LocalRotate(prop, {0, 270, 0}, 1)
        .SetRelative()
        .SetEase(Ease::Linear)
        .SetLoops(2, LoopType::Incremental);
    Run(2);
    auto angleTo = [](Transform* t, glm::vec3 e) {
        return glm::abs(glm::dot(t->LocalRotation(), Transform::EulerToQuat(e)));
    };
    // Half of the first 270-degree turn is 135. Taking the short way would have turned 90 degrees
    // backwards instead.
    EXPECT_NEAR(angleTo(prop, {0, 135, 0}), 1, 1e-5f);
    // Fourteen frames in all are 3.5 s. The spinner has turned 3.5 * 20 = 70 degrees, and the prop
    // finished its two turns at 540.
    Run(12);  // three and a half turns
    EXPECT_NEAR(angleTo(spinner, {0, 0, 70}), 1, 1e-5f);
    EXPECT_NEAR(angleTo(prop, {0, 540, 0}), 1, 1e-5f);
}

// A shake has no fixed path to compare with, so the test only bounds its widest turn and requires
// the start rotation back at the end.
TEST_F(TweensTest, ShakeSwingsAndSettlesBack) {
    Transform* cam = NewTransform("cam");
    cam->SetLocalEulerAngles({10, 20, 0});
    glm::quat start = cam->LocalRotation();
    float widest = 0;
    int done = 0;
    Tweens::ShakeRotation(cam, 0.5f, glm::vec3(5), 10, 90)
        .OnUpdate([&] {
            widest = std::max(widest, glm::degrees(glm::angle(cam->LocalRotation() * glm::inverse(start))));
        })
        .OnComplete([&] { ++done; });
    Step(40);
    EXPECT_EQ(done, 1);
    EXPECT_GT(widest, 1.f);
    // Turns of 5 degrees on three axes combine to about 8.7, so 10 leaves a little room.
    EXPECT_LT(widest, 10.f);
    EXPECT_NEAR(glm::abs(glm::dot(cam->LocalRotation(), start)), 1, 1e-6f);
}

TEST_F(TweensTest, FadeDrivesAnAlphaTarget) {
    auto* img = GameObject::Create("img")->AddComponent<Faded>();
    int done = 0;
    // Passes the component as an alpha target, so the tween reads its start of 1 and writes
    // through the interface. Half a second is two frames, with 0.5 in between.
    Tweens::Fade(img, 0, 0.5f).SetEase(Ease::Linear).OnComplete([&] { ++done; });
    Run(1);
    EXPECT_FLOAT_EQ(img->alpha, 0.5f);
    Run(1);
    EXPECT_FLOAT_EQ(img->alpha, 0);
    EXPECT_EQ(done, 1);
}
