/*
 * Starts the lobby from a prepared save and checks the frame panel and the stage tab above it:
 * texts, badges, tab switching and the START button. A test fills `save` before Enter and changes
 * Live() afterwards, since the running lobby works on the live copy. Changes reach the panels
 * through EventCenter broadcasts, direct calls or clicks passed to a widget's listener. Results
 * are read back from the widgets, the panel stack, the active scene and the attribution log.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "foundation/EventCenter.h"
#include "foundation/ResourceMananger.h"
#include "foundation/UIEventListener.h"
#include "game/menu/lobby/LobbyFixture.h"

namespace {
// Calls the click handler directly, without pointer or hit test, so its immediate effects can be
// checked on the next line. A failed ASSERT leaves only this helper; the calling test goes on.
void Click(const engine::Ref<engine::GameObject>& go) {
    ASSERT_TRUE(go);
    UIEventListener::GET(go.Get())->OnClick.Invoke(go.Get());
}
// A missing object counts as not shown.
bool Shown(const engine::Ref<engine::GameObject>& go) { return go && go->ActiveSelf(); }
}  // namespace

class UIMainPanelTest : public LobbyFixture {};

TEST_F(UIMainPanelTest, TheLobbyBootsWithTheFrameAtTheBottomAndTheStageTabAboveIt) {
    save.PlayerMoney = 1234;
    save.ReviveGoldCoins = 56;
    save.FightPower = 789;
    save.PlayerLevel = 3;
    Enter();
    UIManager* ui = UIManager::Instance();
    ASSERT_NE(Frame(), nullptr);
    ASSERT_NE(Stage(), nullptr);
    ASSERT_EQ(ui->panelStack.size(), 2u);
    EXPECT_EQ(ui->panelStack[0].Get(), Frame());
    EXPECT_EQ(ui->panelStack[1].Get(), Stage());
    UIMainPanel* f = Frame();
    EXPECT_EQ(f->text_NowMoney->GetText(), "1234");
    EXPECT_EQ(f->text_NowGold->GetText(), "56");
    EXPECT_EQ(f->text_Name->GetText(), "789");
    EXPECT_EQ(f->text_NowLevel->GetText(), "3");
    EXPECT_EQ(f->text_PowerTitle->GetText(), "Fight Power");
    EXPECT_EQ(f->text_RankMao->GetText(), "Rank:");
    EXPECT_EQ(f->text_SkillTitle->GetText(), "Skill");
    EXPECT_EQ(f->text_WeaponTitle->GetText(), "Weapon");
    EXPECT_EQ(f->text_ShopTitle->GetText(), "Shop");
    EXPECT_EQ(f->text_RankNum->GetText(), "--------");
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.f);
    EXPECT_EQ(MediumManager::Instance()->Taggle, TaggleEnum::MainContent);
}

TEST_F(UIMainPanelTest, RankTextsAndBadges) {
    Enter();
    UIMainPanel* f = Frame();
    struct Case {
        int rank;
        const char* text;
        int badge;
    };
    // Rank 0 means no rank and gives dashes with badge 9, while a negative rank is shown as 1 with
    // the best badge. 9999 and 99999 sit at the two ends of the badge scale, and 25000 lands in
    // between on badge 2.
    for (Case c : {Case{0, "--------", 9}, Case{9999, "9999", 0}, Case{99999, "99999", 9},
                   Case{100000, "100000", 9}, Case{25000, "25000", 2}, Case{-5, "1", 0}}) {
        EventCenter::Broadcast(EventTypeEnum::UpdateCharacterTitleRank, c.rank, c.rank > 100);
        EXPECT_EQ(f->text_RankNum->GetText(), c.text) << c.rank;
        EXPECT_EQ(f->img_titleRank->GetSprite(), ResourceMananger::GetMilitarySprite(c.badge)) << c.rank;
    }
    // The last case was -5, so the flag sent with it, rank > 100, was false; that turns the arrow
    // over through a negative y scale.
    EXPECT_EQ(f->titleRankUpOrDown->GetTransform()->LocalScale().y, -1.f) << "the last rank fell";
}

TEST_F(UIMainPanelTest, BadgesCountNewGunsAndSkillsAndTheCarouselHearsNewGuns) {
    // The only new gun is in the last of the 27 places, so a count that stopped early would miss
    // it.
    save.NewNewWeapon.assign(27, 0);
    save.NewNewWeapon[26] = 1;
    save.NewNewSkill.assign(11, 0);
    Enter();
    UIMainPanel* f = Frame();
    EXPECT_TRUE(Shown(f->image_WeaponRed));
    EXPECT_EQ(f->text_WeaponRed->GetText(), "1");
    EXPECT_FALSE(Shown(f->image_SkillRed));
    EXPECT_TRUE(MediumManager::Instance()->NeedAddItemNum == false) << "the stage tab took the new gun in";
    Live().NewNewWeapon[26] = 0;
    Live().NewNewSkill[3] = 1;
    Live().NewNewSkill[4] = 1;
    // One broadcast recounts both badges from the live save: the weapon badge goes out although
    // the event is named after skills.
    EventCenter::Broadcast(EventTypeEnum::NewSkillRedPoint);
    EXPECT_FALSE(Shown(f->image_WeaponRed));
    EXPECT_TRUE(Shown(f->image_SkillRed));
    EXPECT_EQ(f->text_SkillRed->GetText(), "2");
    // This event takes one off the shown number without a recount. Both skill marks are still set
    // in the live save, yet the text goes from 2 to 1 and the badge then disappears.
    EventCenter::Broadcast(EventTypeEnum::SingleChangeRedPoint, false, false);
    EXPECT_EQ(f->text_SkillRed->GetText(), "1");
    EventCenter::Broadcast(EventTypeEnum::SingleChangeRedPoint, false, false);
    EXPECT_FALSE(Shown(f->image_SkillRed));
}

TEST_F(UIMainPanelTest, TheRankBadgeEventAsksForTenPowerAboveTheLastReward) {
    save.LastAddRankPower = 100;
    // The last reward was at 100, so 109 is a gain of 9 and not enough, while 110 gives exactly
    // the 10 needed.
    for (auto [power, due] : {std::pair{109, false}, std::pair{110, true}}) {
        save.FightPower = power;
        Enter();
        EXPECT_EQ(Shown(Stage()->RankRedPoint), due) << power;
        // The badge is tested by two routes: once as set on entry and once after FreshPower has
        // run on the live save.
        Live().FightPower = power;
        Frame()->FreshPower();
        EXPECT_EQ(Shown(Stage()->RankRedPoint), due) << power;
        // The world is rebuilt by hand here, without LobbyFixture::SetUp, because the second round
        // counts on the LastAddRankPower set before the loop. Scenes and data folder have to be
        // back before the next Enter.
        engine::World::Reset();
        HeadlessWorld::SetUp();
        RegisterGameScenes();
        std::filesystem::create_directories(std::filesystem::path(DataDir()) / "Data");
    }
}

TEST_F(UIMainPanelTest, SwitchingTabsClosesTheOthersInOrderAndReselectingDoesNothing) {
    Enter();
    UIMainPanel* f = Frame();
    std::vector<std::string> heard;
    // The handlers only write a label into the shared list, which makes the order of the
    // broadcasts comparable.
    struct Rec {
        std::vector<std::string>* out;
        void Money() { out->push_back("66"); }
        void Main() { out->push_back("67"); }
        void Weapon() { out->push_back("65"); }
        void Skill() { out->push_back("68"); }
        void Prop() { out->push_back("69"); }
    } rec{&heard};
    using E = EventTypeEnum;
    EventCenter::AddListener(E::NewCloseMoney, CallBack<>(&rec, &Rec::Money));
    EventCenter::AddListener(E::NewCloseMainContent, CallBack<>(&rec, &Rec::Main));
    EventCenter::AddListener(E::TutorialOutCloseWeapon, CallBack<>(&rec, &Rec::Weapon));
    EventCenter::AddListener(E::NewCloseSkill, CallBack<>(&rec, &Rec::Skill));
    EventCenter::AddListener(E::NewCloseProp, CallBack<>(&rec, &Rec::Prop));
    Click(f->btn_Prop);
    // Every tab but the chosen one is told to close, in a fixed order and whether it is open or
    // not; the label of the prop tab, 69, is therefore absent. Going back to the stage tab below
    // leaves out 67 in the same way.
    EXPECT_EQ(heard, (std::vector<std::string>{"66", "67", "65", "68"}));
    EXPECT_EQ(f->NowPanelType, UIPanelType::UIPropPanel);
    EXPECT_FALSE(Stage()->GetGameObject()->ActiveSelf()) << "the stage tab closed itself";
    heard.clear();
    Click(f->btn_Prop);
    EXPECT_TRUE(heard.empty());
    Click(f->btn_Stage);
    EXPECT_EQ(heard, (std::vector<std::string>{"66", "65", "68", "69"}));
    EXPECT_TRUE(Stage()->GetGameObject()->ActiveSelf());
    EXPECT_EQ(UIManager::Instance()->GetTopObj(), Stage());
    // The listeners point at the local `rec` and must be gone before it is. A callback built from
    // the same object and method identifies the one to remove.
    EventCenter::RemoveListener(E::NewCloseMoney, CallBack<>(&rec, &Rec::Money));
    EventCenter::RemoveListener(E::NewCloseMainContent, CallBack<>(&rec, &Rec::Main));
    EventCenter::RemoveListener(E::TutorialOutCloseWeapon, CallBack<>(&rec, &Rec::Weapon));
    EventCenter::RemoveListener(E::NewCloseSkill, CallBack<>(&rec, &Rec::Skill));
    EventCenter::RemoveListener(E::NewCloseProp, CallBack<>(&rec, &Rec::Prop));
}

TEST_F(UIMainPanelTest, StartPlaysTheCurrentLevelOnceThroughTheLoadingScene) {
    save.wave = 7;
    Enter();
    UIMainContentPanel* s = Stage();
    EXPECT_TRUE(MediumManager::Instance()->CouldToStart) << "no stars: the gate opens at once";
    Click(s->btn_StartGame);
    Step(10);
    Click(s->btn_StartGame);  // during the fade
    EXPECT_EQ(MediumManager::Instance()->SelectWave, 7);
    ASSERT_TRUE(StepUntil([] { return engine::SceneManager::ActiveSceneName() == "LoadingScene"; }, 120));
    std::string log = Attribution();
    // One stage start; the event logger's "set_player_id" at start-up shares the log.
    size_t starts = 0;
    // The bracket and quotes limit the match to a parameter called exactly "id". Searching on from
    // at + 1 keeps the same hit from being found twice.
    for (size_t at = log.find("[\"id\","); at != std::string::npos; at = log.find("[\"id\",", at + 1))
        ++starts;
    EXPECT_EQ(starts, 1u) << log;
    EXPECT_NE(log.find("\"17357f\""), std::string::npos) << "the token of stage_start: " << log;
    EXPECT_NE(log.find("[\"id\",\"7\"]"), std::string::npos) << log;
}

TEST_F(UIMainPanelTest, StartReplaysTheLastLevelOfTheWaveFileAndWaitsForAFlyingBox) {
    // Level 600 lies beyond the wave file, so START falls back to its last level, 495.
    save.wave = 600;
    Enter();
    MediumManager* m = MediumManager::Instance();
    m->isOpenBoxPanel = true;
    Click(Stage()->btn_StartGame);
    Step(60);
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "MainScene") << "ignored while a box popup is due";
    m->isOpenBoxPanel = false;
    Click(Stage()->btn_StartGame);
    // SelectWave is set within the click itself, so no step is needed before this check.
    EXPECT_EQ(m->SelectWave, 495);
}
