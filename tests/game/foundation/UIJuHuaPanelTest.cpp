// Busy spinner: turns while active, restarts from zero, switches itself off after 6 s.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "foundation/UIJuHuaPanel.h"
#include "support/HeadlessWorld.h"

class UIJuHuaPanelTest : public HeadlessWorld {};

TEST_F(UIJuHuaPanelTest, TurnsRestartsAndClosesItself) {
    auto* go = engine::GameObject::Create("JuHuaPanel");
    go->SetActive(false);
    auto* spinner = go->AddComponent<UIJuHuaPanel>();
    spinner->JuHua = engine::GameObject::Create("JuHua", go);
    auto angle = [&] { return spinner->JuHua->GetTransform()->LocalEulerAngles().z; };

    go->SetActive(true);
    Step(10);
    EXPECT_NEAR(angle(), 340.f, 0.01f);  // two degrees clockwise a frame
    go->SetActive(false);
    go->SetActive(true);
    EXPECT_NEAR(angle(), 0.f, 0.01f);
    Step(300);  // 5 s after the second enabling
    EXPECT_TRUE(go->ActiveSelf());
    Step(61);
    EXPECT_FALSE(go->ActiveSelf());

    go->SetActive(true);
    spinner->CloseMySelf();
    EXPECT_FALSE(go->ActiveSelf());
}
