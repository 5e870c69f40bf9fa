/*
 * Drives the settings panel in the lobby and in a paused battle, from opening to closing or
 * quitting. Toggles and quality choices go into the live save when pressed, while the sensitivity
 * is stored only on leaving. The events tell the two places apart: title texts are sent in the
 * lobby, SetLimit in the battle. Quitting also logs the stage and loads the lobby scene.
 */
#include <gtest/gtest.h>

#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/sdk/EventLog.h"
#include "game/menu/lobby/LobbySystemsFixture.h"
#include "menu/lobby/UISettingPanel.h"

namespace {
// Keeps what the panel broadcasts. Listen registers this very object, so it must stay where it is
// until Stop has removed the same callbacks.
struct Heard {
    std::vector<std::string> titles;
    int limits = 0;
    std::vector<int> qualities;
    void Title(std::string t) { titles.push_back(t); }
    void Limit() { ++limits; }
    void Quality(int q) { qualities.push_back(q); }
    void Listen() {
        EventCenter::AddListener(EventTypeEnum::SetTitleText, CallBack<std::string>(this, &Heard::Title));
        EventCenter::AddListener(EventTypeEnum::SetLimit, CallBack<>(this, &Heard::Limit));
        EventCenter::AddListener(EventTypeEnum::OutSetFightFlyCanvas, CallBack<int>(this, &Heard::Quality));
    }
    void Stop() {
        EventCenter::RemoveListener(EventTypeEnum::SetTitleText, CallBack<std::string>(this, &Heard::Title));
        EventCenter::RemoveListener(EventTypeEnum::SetLimit, CallBack<>(this, &Heard::Limit));
        EventCenter::RemoveListener(EventTypeEnum::OutSetFightFlyCanvas,
                                    CallBack<int>(this, &Heard::Quality));
    }
};
}  // namespace

class UISettingPanelTest : public LobbySystemsFixture {
protected:
    // Runs even when an ASSERT ends the test early, so the listeners are gone before `heard` is
    // destroyed.
    void TearDown() override {
        heard.Stop();
        LobbySystemsFixture::TearDown();
    }
    Heard heard;
};

TEST_F(UISettingPanelTest, ANewSaveShowsEverythingOnHalfSensitivityAndHighQualityWithoutQuit) {
    Enter();
    heard.Listen();
    auto* p = Open<UISettingPanel>(UIPanelType::UISettingPanel);
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(Shown(p->Right));
    EXPECT_TRUE(Shown(p->Right1));
    EXPECT_TRUE(Shown(p->ShockCheck));
    EXPECT_EQ(p->text_NumSHow->GetText(), "50%");
    // One mark is lit per quality choice, and the stored level is its index plus one: mark 2 is
    // lit here, and the middle button below stores level 2 and lights mark 1.
    EXPECT_FALSE(Shown(p->obj_RightPool[0]));
    EXPECT_FALSE(Shown(p->obj_RightPool[1]));
    EXPECT_TRUE(Shown(p->obj_RightPool[2]));
    EXPECT_FALSE(Shown(p->btn_Setting)) << "no QUIT in the lobby";
    EXPECT_EQ(p->text_Title->GetText(), "SETTINGS");
    EXPECT_EQ(p->text_Shock->GetText(), "Vibration");
    EXPECT_EQ(p->text_Close->GetText(), "CLOSE");
    EXPECT_TRUE(MediumManager::Instance()->isSetting);
    ASSERT_EQ(heard.titles, std::vector<std::string>{"SETTINGS"});

    // Toggles store at once; the slider only moves its text until the panel closes.
    Press(p->btn_Check);
    Press(p->btn_Shock);
    // The first switch mutes only the music; the sound effects keep their own flag.
    EXPECT_TRUE(Live().BGMMute);
    EXPECT_FALSE(Live().AudioMute);
    EXPECT_TRUE(Live().ShockOff);
    p->SenSlider->SetValue(0.8f);
    EXPECT_EQ(p->text_NumSHow->GetText(), "80%");
    EXPECT_FLOAT_EQ(Live().Mouselimit, 0.5f);
    Press(p->btn_Mid);
    Press(p->btn_Mid);
    EXPECT_EQ(Live().QualityLevel, 2);
    EXPECT_EQ(heard.qualities, (std::vector<int>{2, 2})) << "the same choice applies again";
    EXPECT_TRUE(Shown(p->obj_RightPool[1]));
    EXPECT_FALSE(Shown(p->obj_RightPool[2]));
    Press(p->btn_Close);
    Step(5);
    EXPECT_FLOAT_EQ(Live().Mouselimit, 0.8f);
    EXPECT_EQ(heard.titles, (std::vector<std::string>{"SETTINGS", "0"}));
    EXPECT_EQ(heard.limits, 0) << "SetLimit is the battle's";
    EXPECT_FALSE(MediumManager::Instance()->isSetting);
    EXPECT_NE(Top(), "UISettingPanel");

    // A reopening shows the stored state.
    p = Open<UISettingPanel>(UIPanelType::UISettingPanel);
    EXPECT_FALSE(Shown(p->Right));
    EXPECT_EQ(p->text_NumSHow->GetText(), "80%");
}

class UISettingPanelBattleTest : public UISettingPanelTest {
protected:
    // Enters the lobby first, because the battle values go into its MediumManager before the scene
    // is loaded. Listening starts after the load, so only events from the panel's time are
    // recorded. The ASSERT at the end leaves just this helper.
    void EnterBattle() {
        Enter();
        MediumManager* m = MediumManager::Instance();
        m->SelectWave = 7;
        m->now_Mode = GameEnum::ModeType::Hero;
        // Stars and money start above zero so that the reset on quitting can be seen.
        m->lastMissionStarCount = 3;
        m->ZombieMoney = 400;
        engine::SceneManager::LoadSceneImmediate("new11");
        Step(2);
        // Set once the battle scene is running. The log gives whole seconds, so 42.4 s become
        // "42".
        m->_gamestarttime = engine::DateTime::Now().AddSeconds(-42.4);
        heard.Listen();
        engine::Time::SetTimeScale(0.f);  // as the HUD's pause button does
        panel = Open<UISettingPanel>(UIPanelType::UISettingPanel);
        ASSERT_NE(panel, nullptr);
    }
    UISettingPanel* panel = nullptr;
};

TEST_F(UISettingPanelBattleTest, ClosingRestoresTimeAndAsksTheHudToRereadTheSensitivity) {
    EnterBattle();
    EXPECT_TRUE(Shown(panel->btn_Setting)) << "QUIT in a battle";
    EXPECT_TRUE(heard.titles.empty());
    // Going back only closes the panel: time runs again and the battle scene stays.
    Press(panel->btn_Back);
    Step(2);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.f);
    EXPECT_EQ(heard.limits, 1);
    EXPECT_TRUE(heard.titles.empty());
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "new11");
}

TEST_F(UISettingPanelBattleTest, QuitReportsTheAbandonedStageAndReturnsToTheLobby) {
    EnterBattle();
    // Quitting has to store the slider value too, although the panel is not closed in the usual
    // way.
    panel->SenSlider->SetValue(0.25f);
    Press(panel->btn_Setting);
    EXPECT_FLOAT_EQ(Live().Mouselimit, 0.25f);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.f);
    MediumManager* m = MediumManager::Instance();
    // These checks come before any step, so the flag, stars and money are cleared within the press
    // itself; the scene change shows two frames later.
    EXPECT_FALSE(m->isSetting);
    EXPECT_EQ(m->lastMissionStarCount, 0);
    EXPECT_EQ(m->ZombieMoney, 0);
    Step(2);
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "MainScene");
    auto log = engine::EventLog::ReadAll("attribution");
    ASSERT_FALSE(log.empty());
    const nlohmann::json& end = log.back();
    // The stage end is the newest record. Its values are all strings, and next_stage_id stays 7
    // because the stage was not passed. JSON ignores the line break inside the raw string.
    EXPECT_EQ(end["parameters"], nlohmann::json::parse(R"([["id","7"],["next_stage_id","7"],["time","42"],
        ["result","-1"],["reason","Hero"],["power_ok","0"]])"));
}
