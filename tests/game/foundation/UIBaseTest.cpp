// Panel base: the pop-in effect, on unscaled time.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "foundation/UIBase.h"
#include "support/HeadlessWorld.h"

class UIBaseTest : public HeadlessWorld {};

TEST_F(UIBaseTest, PopInStartsCollapsedOnlyWhenReplayed) {
    auto* go = engine::GameObject::Create("panel");
    auto* panel = go->AddComponent<UIBase>();
    // Starting at half height tells the two modes apart. Without replay the first frame is already
    // above 0.5; with replay the height drops to zero at once and is still below 0.5 a frame
    // later.
    go->GetTransform()->SetLocalScale({1, 0.5f, 1});
    panel->SetBgEffect(go, 1.f, 0.1f, false);
    Step();
    EXPECT_GT(go->GetTransform()->LocalScale().y, 0.5f);  // from where it was
    // Eleven frames at 60 a second are about 0.18 s, well past the effect's 0.1 s.
    Step(10);
    EXPECT_NEAR(go->GetTransform()->LocalScale().y, 1.f, 1e-4);

    panel->SetBgEffect(go, 1.f, 0.1f, true);
    EXPECT_EQ(go->GetTransform()->LocalScale(), panel->YZero);
    Step();
    EXPECT_LT(go->GetTransform()->LocalScale().y, 0.5f);
}

TEST_F(UIBaseTest, PopInCompletesAtTimeScaleZero) {
    auto* go = engine::GameObject::Create("panel");
    auto* panel = go->AddComponent<UIBase>();
    // Scaled time stands still here, so the four frames, about 0.067 s, can only finish the 0.04 s
    // effect if it counts unscaled time.
    engine::Time::SetTimeScale(0);
    panel->SetBgEffect(go, 1.f, 0.04f, true);
    Step(4);
    EXPECT_NEAR(go->GetTransform()->LocalScale().y, 1.f, 1e-4);
    EXPECT_EQ(go->GetTransform()->LocalScale().x, 1.f);
}

TEST_F(UIBaseTest, SharedLookShowsPausesAndParks) {
    auto* go = engine::GameObject::Create("panel");
    auto* group = go->AddComponent<engine::CanvasGroup>();
    auto* panel = go->AddComponent<UIBase>();
    // Starts as a parked panel, transparent and off its place. EnterLook must undo both before any
    // frame runs, while the height takes its 0.04 s.
    group->SetAlpha(0.f);
    go->GetTransform()->SetLocalPosition(panel->DontShowPos);
    panel->EnterLook(0.04f);
    EXPECT_EQ(go->GetTransform()->LocalPosition(), glm::vec3(0.f));
    EXPECT_EQ(group->Alpha(), 1.f);
    panel->SetTouchable(false);
    EXPECT_FALSE(group->blocksRaycasts);
    panel->SetTouchable(true);
    Step(4);
    EXPECT_NEAR(go->GetTransform()->LocalScale().y, 1.f, 1e-4);

    panel->ExitLook(0.04f);
    Step(4);
    EXPECT_NEAR(go->GetTransform()->LocalScale().y, 0.f, 1e-4);
    EXPECT_EQ(group->Alpha(), 0.f);
    EXPECT_EQ(go->GetTransform()->LocalPosition(), panel->DontShowPos);

    // With a duration of zero the panel must be parked again without a Step in between.
    panel->EnterLook(0.f);
    panel->ExitLook(0.f);  // at once
    EXPECT_EQ(go->GetTransform()->LocalPosition(), panel->DontShowPos);
}
