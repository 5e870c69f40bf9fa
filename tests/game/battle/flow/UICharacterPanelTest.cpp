// The battle HUD on the real battle scene: the button gate, the side switch, the fog, leaving,
// an unplayable level, touch aiming, the kill bar and the air-support countdown.
#include <gtest/gtest.h>

#include <vector>

#include "BattleFixture.h"
#include "battle/hero/Gun.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

using engine::GameObject;

class UICharacterPanelTest : public BattleFixture {
protected:
    float ChangeX() { return Hud()->btn_Change->GetTransform()->LocalPosition().x; }
    glm::vec3 HeroAngles() { return Hero()->GetTransform()->LocalEulerAngles(); }
    // A point of free screen, away from every button.
    static constexpr glm::vec2 kFree{400.f, 300.f};
};

TEST_F(UICharacterPanelTest, ButtonsAreDeadForThreeSecondsThenTheSideSwitchIsSaved) {
    Enter();
    StepSeconds(1.2f);
    EXPECT_FLOAT_EQ(ChangeX(), 880.f) << "a new save shows the buttons on the right";
    Click("btn_Change");
    EXPECT_EQ(Live().SaveChangePos, 1) << "before the binding at 3 s a touch does nothing";
    PastThePick();  // the pick's shade covers the buttons while it is open
    Click("btn_Change");
    EXPECT_EQ(Live().SaveChangePos, -1);
    EXPECT_FLOAT_EQ(ChangeX(), -880.f);
    Click("btn_Change");
    EXPECT_EQ(Live().SaveChangePos, 1);
    EXPECT_FLOAT_EQ(ChangeX(), 880.f);
}

TEST_F(UICharacterPanelTest, FogEndDistanceFollowsTheSceneName) {
    struct Case {
        const char* scene;
        GameEnum::ModeType mode;
        float end;
    };
    const Case cases[] = {{"new11", GameEnum::ModeType::Mission, 3000.f},
                          {"new16", GameEnum::ModeType::Mission, 3000.f},
                          {"new14", GameEnum::ModeType::Hero, 1666.f}};
    Enter();
    for (const Case& c : cases) {
        engine::SceneManager::LoadSceneImmediate(c.scene);
        Step(2);
        engine::RenderSettings::fogEndDistance = 1.f;
        Hud()->Mode = c.mode;
        Hud()->SetFrogInfo();
        EXPECT_TRUE(engine::RenderSettings::fog) << c.scene;
        EXPECT_FLOAT_EQ(engine::RenderSettings::fogEndDistance, c.end) << c.scene;
    }
}

TEST_F(UICharacterPanelTest, BackButtonLeavesWithStageEnd) {
    Enter(1);
    MediumManager::Instance()->lastMissionStarCount = 3;
    PastThePick();
    Click("btn_Back");
    Step(2);
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "MainScene");
    EXPECT_EQ(MediumManager::Instance()->lastMissionStarCount, 0);
    const std::string log = Attribution();
    const size_t at = log.find("\"13c67a\"");  // the token of stage_end
    ASSERT_NE(at, std::string::npos) << log;
    const std::string line = log.substr(at, log.find('\n', at) - at);
    const char* keys[] = {"\"id\"",     "\"next_stage_id\"", "\"time\"",
                          "\"result\"", "\"reason\"",        "\"power_ok\""};
    size_t prev = 0;
    for (const char* k : keys) {
        size_t p = line.find(k);
        ASSERT_NE(p, std::string::npos) << k << " in " << line;
        EXPECT_GT(p, prev) << k << " out of order in " << line;
        prev = p;
    }
    EXPECT_NE(line.find("\"-1\""), std::string::npos) << line;
    EXPECT_NE(line.find("\"Mission\""), std::string::npos) << line;
}

// Without a wave record the battle would wait for a goal of 0 for ever: it goes back instead.
TEST_F(UICharacterPanelTest, LevelWithoutWavesReturnsToTheLobby) {
    engine::Log::ClearCaptured();
    Enter(9999);
    Step(2);
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "MainScene");
    // The reader and the hero log what they could not build; leaving adds no line of its own.
    int lines = 0;
    for (const auto& e : engine::Log::Captured())
        if (e.level == engine::LogLevel::Error && e.text.find("no wave record") != std::string::npos) ++lines;
    EXPECT_EQ(lines, 1);
}

TEST_F(UICharacterPanelTest, SensitivityFromTheSavedMouseLimit) {
    const float cases[][2] = {{0.f, 10.f}, {0.5f, 20.f}, {1.f, 30.f}};
    Enter();
    for (const auto& c : cases) {
        Live().Mouselimit = c[0];
        Hud()->SetLimit();
        EXPECT_FLOAT_EQ(Hud()->limit, c[1]) << c[0];
    }
}

TEST_F(UICharacterPanelTest, TouchAimingRules) {
    Enter();
    PastThePick();
    auto& in = In();
    const glm::vec3 start = HeroAngles();

    // A touch that only begins and ends never turns; neither does the first moving frame.
    in.BeginTouch(0, kFree);
    Step();
    in.EndTouch(0, kFree);
    Step();
    EXPECT_EQ(HeroAngles(), start);
    in.BeginTouch(0, kFree);
    Step();
    in.MoveTouch(0, kFree + glm::vec2(20.f, 0.f));
    Step();
    EXPECT_EQ(HeroAngles(), start) << "the first move measures from its own point";
    in.MoveTouch(0, kFree + glm::vec2(40.f, 0.f));
    Step();
    const glm::vec3 turned = HeroAngles();
    EXPECT_GT(turned.y, start.y) << "moving right turns right";

    // A second finger freezes aiming.
    in.BeginTouch(1, {200.f, 200.f});
    Step();
    in.MoveTouch(0, kFree + glm::vec2(80.f, 0.f));
    Step();
    EXPECT_FLOAT_EQ(HeroAngles().y, turned.y);
    in.EndTouch(1, {200.f, 200.f});
    in.EndTouch(0, kFree + glm::vec2(80.f, 0.f));
    Step();

    // A drag over a button does not turn while the finger is on it.
    const glm::vec2 fire = CenterOf("btn_Fire");
    in.BeginTouch(0, fire);
    Step();
    in.MoveTouch(0, fire + glm::vec2(5.f, 0.f));
    Step();
    in.MoveTouch(0, fire + glm::vec2(10.f, 0.f));
    Step();
    EXPECT_FLOAT_EQ(HeroAngles().y, turned.y);
    in.EndTouch(0, fire + glm::vec2(10.f, 0.f));
    Step();
    EXPECT_FALSE(Hud()->IsShooting);
}

TEST_F(UICharacterPanelTest, KillBarOfTwentyOpensTheCountdownAndWins) {
    Enter();
    PastThePick();
    Reader()->StopRoutine("InsatnceWave");  // no zombie comes to strike the fortification
    UICharacterPanel* hud = Hud();
    CharacterControllerr* hero = Hero();
    hud->TotalZombieCount = 20;
    hero->reduceBehit();  // struck just now: the countdown waits for the 15 s to pass
    hero->shotDieCout = 19;
    StepSeconds(0.7f);
    EXPECT_EQ(hud->text_Percentage->GetText(), "95%");
    EXPECT_FALSE(hud->DidntShowSupport);
    EXPECT_FALSE(hud->SupportTimeObj->ActiveSelf()) << "a hit after 95 % holds the countdown back";
    ASSERT_TRUE(StepUntil([&] { return hud->SupportTimeObj->ActiveSelf(); }, 16 * 60));
    EXPECT_EQ(hud->text_SupportTime->GetText(), "15.00");
    ASSERT_TRUE(StepUntil([&] { return hud->canSupportReduceTime; }, 60));
    Step();
    EXPECT_EQ(hud->text_SupportTime->GetText().back(), 's');
    EXPECT_LT(hud->needwaitTime, 15.f);

    hero->shotDieCout = 20;
    StepSeconds(0.5f);
    EXPECT_EQ(hud->text_Percentage->GetText(), "100%");
    StepSeconds(1.2f);
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "new11") << "Balance comes 1.8 s after the last kill";
    StepSeconds(0.2f);
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "Balance");
}

TEST_F(UICharacterPanelTest, KillBarPercentsRoundToTheNearestWithHalvesToEven) {
    Enter();
    UICharacterPanel* hud = Hud();
    for (auto [value, text] : {std::pair{0.f, "0%"},
                               {0.004f, "0%"},
                               {0.125f, "12%"},
                               {0.135f, "14%"},
                               {0.025f, "2%"},
                               {0.5f, "50%"},
                               {0.995f, "100%"},
                               {1.f, "100%"},
                               {-0.f, "-0%"}}) {
        hud->GetSliderValue(value);
        EXPECT_EQ(hud->text_Percentage->GetText(), text) << value;
    }
}

TEST_F(UICharacterPanelTest, CountdownEndsAtZeroAndTheRaidWins) {
    Enter();
    PastThePick();
    Reader()->StopRoutine("InsatnceWave");
    UICharacterPanel* hud = Hud();
    hud->ShowSupportTime();
    ASSERT_TRUE(StepUntil([&] { return hud->canSupportReduceTime; }, 60));
    ASSERT_TRUE(StepUntil([&] { return !hud->canSupportReduceTime; }, 16 * 60));
    EXPECT_EQ(hud->text_SupportTime->GetText(), "0.00s");
    StepSeconds(2.9f);
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "new11");
    StepSeconds(0.3f);
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "Balance");
}

// Pause zeroes the time scale for the settings panel; without that panel it would stay at 0.
TEST_F(UICharacterPanelTest, PauseWithoutASettingsPanelRestoresTheTimeScale) {
    engine::Templates::Register("Prefabs/UIPanelType/UISettingPanel", [] { return nullptr; });
    Enter();
    PastThePick();
    Click("btn_Pause");
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.f);
}

// The fire button fires without the target test; a press-per-shot gun fires once per press.
TEST_F(UICharacterPanelTest, FireButtonFiresAPistolOncePerPress) {
    Enter();
    PastThePick();
    Reader()->StopRoutine("InsatnceWave");
    ASSERT_EQ(Gun::Instance()->weaponType, WeaponType::Pistol);
    const std::string before = Hud()->text_NowBullet->GetText();
    In().BeginTouch(0, CenterOf("btn_Fire"));
    StepSeconds(1.f);
    const std::string held = Hud()->text_NowBullet->GetText();
    EXPECT_NE(held, before);
    StepSeconds(1.f);
    EXPECT_EQ(Hud()->text_NowBullet->GetText(), held) << "held still: no second shot";
    In().EndTouch(0, CenterOf("btn_Fire"));
    Step(2);
    In().Tap(CenterOf("btn_Fire"));
    StepSeconds(0.5f);
    EXPECT_NE(Hud()->text_NowBullet->GetText(), held) << "a second press fires again";
}

// A restarted shot fires at once when the hero is ready for it, else on the first frame it is;
// each restart begins the wait again. The frames of each shot, counted from the first restart.
TEST_F(UICharacterPanelTest, RestartedShotsFireOnTheSameFramesWhateverTheRhythm) {
    Enter();
    PastThePick();
    Reader()->StopRoutine("InsatnceWave");
    ASSERT_EQ(Gun::Instance()->weaponType, WeaponType::Pistol);
    struct Case {
        const char* name;
        bool (*restartAt)(int frame);
        std::vector<int> shots;
    };
    const Case cases[] = {
        {"every frame", [](int) { return true; }, {0, 18, 36, 54, 72}},
        {"every fifth frame", [](int f) { return f % 5 == 0; }, {0, 20, 40, 60, 80}},
        {"two frames in a row", [](int f) { return f < 2; }, {0}},
        {"once more a frame before the gun is ready", [](int f) { return f == 0 || f == 17; }, {0}},
    };
    CharacterControllerr* hero = Hero();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StepSeconds(2.f);  // the hero is idle again
        std::vector<int> shots;
        hero->nowbullet = 1000;
        for (int f = 0; f < 90; ++f) {
            const int before = hero->nowbullet;
            if (c.restartAt(f)) Hud()->M134SetWait();
            Step();
            if (hero->nowbullet < before) shots.push_back(f);
        }
        EXPECT_EQ(shots, c.shots) << ::testing::PrintToString(shots);
    }
}
