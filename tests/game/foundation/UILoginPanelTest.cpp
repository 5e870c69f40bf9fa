/*
 * Checks the start-up screen, which wakes the data holders, starts loading the main scene and
 * counts a percentage up to 100 before that scene may come in. The fixture builds the panel with
 * its texts and bar but runs no frame, so a test can still change a table before the panel's
 * Start. One test follows a normal start into the lobby; the other breaks a table and expects exit
 * code 1, the fault on the panel and no load at all.
 */
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "foundation/MyGame.h"
#include "foundation/UILoginPanel.h"
#include "game/foundation/MediumFixture.h"

class UILoginPanelTest : public MediumFixture {
protected:
    void SetUp() override {
        MediumFixture::SetUp();
        // The first row belongs to another panel and must be skipped: the first Login row gives
        // the loading text and the second the info line.
        WriteTable("LanguageData", "ID,Panel,English\n1,Main,x\n2,Login,Loading\n3,Login,Hold the line\n");
        engine::SceneManager::Register("MainScene",
                                       [](engine::Scene&) { engine::GameObject::Create("Lobby"); });
        auto* canvas = engine::UIFactory::CreateCanvas("LoginCanvas")->GetGameObject();
        auto* go = engine::UIFactory::CreateRect("UILoginPanel", canvas);
        panel = go->AddComponent<UILoginPanel>();
        panel->text_Num = engine::UIFactory::CreateText("text_Num", go, "");
        panel->text_Loading = engine::UIFactory::CreateText("text_Loading", go, "");
        panel->text_Info = engine::UIFactory::CreateText("text_Info", go, "");
        panel->processBar = engine::UIFactory::CreateImage("processBar", go);
    }
    UILoginPanel* panel = nullptr;
};

TEST_F(UILoginPanelTest, BootsTheHoldersAndLetsTheLobbyInOnlyAtFullBar) {
    Step();  // Start: the holders are reached and the load begins before the first frame's update
    EXPECT_EQ(panel->text_Loading->GetText(), "Loading");
    EXPECT_EQ(panel->text_Info->GetText(), "Hold the line");
    EXPECT_NE(SaveData::Loaded(), nullptr) << "the state holder woke and read the record";
    // Has to stop the test when no load was started, because the probe below dereferences the
    // handle on its first call.
    ASSERT_TRUE(panel->_async);
    std::vector<int> shown;
    std::string text;
    engine::GameObject::Create("Probe")->AddComponent<LateProbe>()->probe = [&] {
        shown.push_back(panel->nowProcess);
        text = panel->text_Num->GetText();
        // Below 100 the scene must be held back in every sampled frame, even if its loading is
        // long finished.
        if (panel->nowProcess < 100) {
            EXPECT_FALSE(panel->_async->AllowSceneActivation());
        }
    };
    // At one percent a frame, climbing from 0 to 100 takes at least 100 frames, so the limit of
    // 400 leaves ample room.
    ASSERT_TRUE(StepUntil([] { return engine::SceneManager::ActiveSceneName() == "MainScene"; }, 400));
    for (size_t i = 1; i < shown.size(); ++i) ASSERT_LE(shown[i] - shown[i - 1], 1) << "at most 1 % a frame";
    EXPECT_EQ(shown.back(), 100);
    EXPECT_EQ(text, "100%") << "the lobby comes in once the bar shows 100";
}

TEST_F(UILoginPanelTest, ATableFaultStopsTheBootWithTableAndLine) {
    WriteTable("GunData", "ID,Name\n1,a\n1,b\n");
    Step(5);
    EXPECT_TRUE(engine::Application::QuitRequested());
    EXPECT_EQ(engine::Application::ExitCode(), 1) << "the executable stops with a failure code";
    EXPECT_NE(engine::Application::QuitReason().find("table GunData, line 3"), std::string::npos);
    EXPECT_FALSE(panel->_async) << "the lobby is not loaded";
    EXPECT_EQ(panel->text_Info->GetText(), MyGame::BootFault());
    // Searching backwards from position 0 can match only at the very start, so a result of 0 means
    // that the text begins with these words.
    EXPECT_EQ(MyGame::BootFault().rfind("table GunData, line 3", 0), 0u);
    EXPECT_TRUE(engine::Log::Contains("game data fault, stopping: table GunData", engine::LogLevel::Error));
}
