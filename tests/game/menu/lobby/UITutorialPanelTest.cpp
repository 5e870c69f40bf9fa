/*
 * Two groups of tests cover the new player's guide. The first walks through its steps in a running
 * lobby: now_Step in MediumManager holds the progress, a press on a step's target moves it on, and
 * the guide is pushed again over the screens that the steps open. The second builds a single mask
 * over a target and checks how its hole shrinks and which presses it lets through. Step(n) runs n
 * frames at sixty to the second, so frame counts in the tests stand for times.
 */
#include <gtest/gtest.h>

#include "engine/core/SceneManager.h"
#include "engine/render/Material.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UIFactory.h"
#include "game/menu/lobby/LobbySystemsFixture.h"
#include "game/menu/lobby/StandInPanels.h"
#include "menu/lobby/GuidanceMasks.h"
#include "menu/lobby/UITutorialPanel.h"

// Steps are numbered from 1 while the guide's lists start at 0, hence the "step - 1" in the
// helpers. Guide() is null until the panel has been pushed, so the helpers that use it need an
// opened guide.
class UITutorialPanelTest : public LobbySystemsFixture {
protected:
    void SetUp() override {
        LobbySystemsFixture::SetUp();
        StandInPanel::Register({UIPanelType::UISignInPanel});
    }
    UITutorialPanel* Guide() { return Panel<UITutorialPanel>(UIPanelType::UITutorialPanel); }
    int Now() const { return MediumManager::Instance()->now_Step; }
    void PressStep(int step) { Press(Guide()->targets[step - 1]); }
    bool Showing(int step) { return Shown(Guide()->targets[step - 1]) && Shown(Guide()->masks[step - 1]); }
};

TEST_F(UITutorialPanelTest, ANewPlayerIsLedFromTheSignInToTheFirstBattle) {
    Enter();
    ASSERT_TRUE(StepUntil([this] { return Guide() != nullptr; }, 60)) << "pushed when the lobby is uncovered";
    EXPECT_EQ(Now(), 1);
    EXPECT_EQ(Top(), "UITutorialPanel(Clone)");
    EXPECT_TRUE(Showing(1));
    PressStep(1);
    EXPECT_EQ(Now(), 1) << "no press before 0.48 s";
    // The guide ignores presses for its first 0.48 s, about 29 frames. Thirty frames are 0.5 s and
    // just enough.
    Step(30);
    EXPECT_TRUE(Shown(Guide()->texts[0]->GetGameObject()));
    PressStep(1);
    EXPECT_EQ(Now(), 2);
    EXPECT_FALSE(Showing(1));
    EXPECT_EQ(StandInPanel::Kinds(), std::vector<std::string>{"UISignInPanel"});
    Step();
    EXPECT_EQ(Top(), "UITutorialPanel(Clone)") << "the guide stands over the calendar";
    EXPECT_TRUE(Showing(2));
    Step(30);
    PressStep(2);
    EXPECT_EQ(Now(), 3);
    // Step 3 has begun by number but stays hidden while the calendar covers the lobby; closing the
    // calendar is what brings up its target and mask.
    Step(10);
    EXPECT_FALSE(Showing(3)) << "the calendar is still open";
    StandInPanel::Close(UIPanelType::UISignInPanel);
    Step(10);
    EXPECT_TRUE(Showing(3));
    EXPECT_FALSE(MediumManager::Instance()->ReturnMain) << "taken by the guide";

    // Two presses 0.1 s apart: the first is taken.
    Step(30);
    PressStep(3);
    Step(6);
    // Calls the handler directly, six frames after the press. A second advance would give step 5,
    // so the 4 below shows that the repeat was dropped.
    Guide()->OpenWaveFunc();
    EXPECT_EQ(Now(), 4);
    EXPECT_EQ(MediumManager::Instance()->SelectWave, 1);
    Step(40);
    EXPECT_TRUE(Showing(4));
    PressStep(4);
    EXPECT_EQ(Now(), 5);
    EXPECT_TRUE(StepUntil([] { return engine::SceneManager::ActiveSceneName() == "LoadingScene"; }, 200));
}

TEST_F(UITutorialPanelTest, AfterTheFirstBattleTheGuideLeadsThroughTheGunScreenToLevelTwo) {
    // Set before the lobby is entered, so that the guide takes up at step 5 and not at the
    // sign-in.
    MediumManager::Instance()->now_Step = 5;
    Enter(60);
    ASSERT_NE(Guide(), nullptr);
    Step(40);
    EXPECT_TRUE(Showing(5));
    PressStep(5);
    EXPECT_EQ(Now(), 6);
    EXPECT_NE(UIManager::Instance()->GetUI(UIPanelType::UIWeaponPanel), nullptr) << "the gun screen opened";
    Step(10);
    EXPECT_EQ(Top(), "UITutorialPanel(Clone)") << "pushed again over the gun screen";
    EXPECT_TRUE(Showing(6));
    Step(30);
    PressStep(6);
    EXPECT_EQ(Now(), 7);
    EXPECT_TRUE(Showing(7)) << "at once";
    // The press lock applies again to step 7 although it shows at once: 18 frames are too few, and
    // the 12 that follow bring the total to 30.
    Step(18);  // 0.3 s
    PressStep(7);
    EXPECT_EQ(Now(), 7) << "not yet";
    Step(12);
    PressStep(7);
    EXPECT_EQ(Now(), 8);
    Step(30);
    PressStep(8);
    EXPECT_EQ(Now(), 9);
    Step(10);
    EXPECT_TRUE(Showing(9));
    Step(30);
    PressStep(9);
    EXPECT_EQ(MediumManager::Instance()->SelectWave, 2);
    Step(40);
    EXPECT_TRUE(Showing(10));
    PressStep(10);
    EXPECT_EQ(Now(), 11);
    // The last press also clears the flag in the save, the same one that keeps the guide away from
    // a returning player.
    EXPECT_FALSE(Live().NeedShowTutorial);
    EXPECT_TRUE(StepUntil([] { return engine::SceneManager::ActiveSceneName() == "LoadingScene"; }, 200));
}

TEST_F(UITutorialPanelTest, AReturningPlayerSeesNoGuide) {
    save.NeedShowTutorial = false;
    Enter(60);
    EXPECT_EQ(Guide(), nullptr);
    EXPECT_EQ(Now(), 0);
}

// Tests the masks without a lobby. The screen has the same 1920 x 1080 as the canvas, so a canvas
// unit is a pixel and the centre lies at (960, 540). TearDown puts back 1280 x 720, since the
// screen size is shared.
class GuidanceMaskTest : public HeadlessWorld {
protected:
    void SetUp() override {
        HeadlessWorld::SetUp();
        engine::Screen::SetSize(1920, 1080);
    }
    void TearDown() override {
        HeadlessWorld::TearDown();
        engine::Screen::SetSize(1280, 720);
    }
    // A mask over a target of `size` in the middle of a full-screen overlay canvas named `canvas`.
    template <class Controller>
    Controller* Mask(const char* canvas, glm::vec2 size, engine::Image** target) {
        engine::Canvas* c = engine::UIFactory::CreateCanvas(canvas, {1920.f, 1080.f});
        *target = engine::UIFactory::CreateImage("Target", c->GetGameObject(), size, {0.f, 0.f});
        engine::Image* mask =
            engine::UIFactory::CreateImage("Mask", c->GetGameObject(), {0.f, 0.f}, {0.f, 0.f});
        engine::RectTransform::Of(mask->GetGameObject())->Stretch();
        mask->SetMaterial(engine::Material::Create(engine::Shaders::Spotlight));
        // The mask stays off until its material, controller and Target are set, and is then
        // switched on as the last act. Tests can thus read the starting size of the hole right
        // after this helper returns.
        mask->GetGameObject()->SetActive(false);
        if constexpr (std::is_same_v<Controller, RectGuidanceController>)
            mask->GetGameObject()->AddComponent<GuidanceEventPenetrate>();
        auto* m = mask->GetGameObject()->AddComponent<Controller>();
        m->Target = *target;
        Step();
        mask->GetGameObject()->SetActive(true);
        return m;
    }
};

TEST_F(GuidanceMaskTest, TheRectangleShrinksFromTheScreenCornersOntoTheTargetAndLetsItsPressesThrough) {
    engine::Image* target = nullptr;
    auto* m = Mask<RectGuidanceController>("Canvas", {200.f, 100.f}, &target);
    // The start is the distance from the target's centre to a screen corner: the root of 960² +
    // 540² is about 1101.4. The hole therefore begins by covering the whole screen.
    EXPECT_NEAR(m->_currentOffsetX, 1101.4f, 0.5f);
    EXPECT_NEAR(m->_currentOffsetY, 1101.4f, 0.5f);
    EXPECT_NEAR(m->_material->GetFloat("_SliderX"), 1101.4f, 0.5f);
    EXPECT_EQ(m->_material->GetVector("_Center"), glm::vec4(0.f));
    Step(300);
    // The hole ends at half the target's size on each axis, 100 and 50 for a target of 200 x 100.
    EXPECT_NEAR(m->_currentOffsetX, 100.f, 0.01f);
    EXPECT_NEAR(m->_currentOffsetY, 50.f, 0.01f);
    EXPECT_NEAR(m->_material->GetFloat("_SliderY"), 50.f, 0.01f);
    auto* filter = m->GetComponent<GuidanceEventPenetrate>();
    EXPECT_FALSE(filter->IsRaycastLocationValid({960.f, 540.f}, nullptr)) << "inside the hole: through";
    // This point is 95 right of and 45 above or below the centre, within 100 and 50. The next one
    // is 105 to the side and already outside. False means that the mask does not catch the press,
    // so it reaches what lies beneath.
    EXPECT_FALSE(filter->IsRaycastLocationValid({1055.f, 585.f}, nullptr));
    EXPECT_TRUE(filter->IsRaycastLocationValid({1065.f, 540.f}, nullptr)) << "outside: the mask takes it";
    EXPECT_TRUE(filter->IsRaycastLocationValid({10.f, 10.f}, nullptr));
}

TEST_F(GuidanceMaskTest, TheCircleSettlesAtHalfTheTargetsDiagonal) {
    engine::Image* target = nullptr;
    auto* m = Mask<CircleGuidanceController>("UICanvas", {100.f, 100.f}, &target);
    EXPECT_NEAR(m->_currentRadius, 1101.4f, 0.5f);
    Step(120);
    // Half the diagonal of a 100 x 100 target is the root of 50² + 50², about 70.71, so the circle
    // passes through the corners and hides none of the target.
    EXPECT_NEAR(m->_currentRadius, 70.71f, 0.01f);
    EXPECT_NEAR(m->_material->GetFloat("_Slider"), 70.71f, 0.01f);
}
