/*
 * Checks the lobby's main screen: the level map with its rewards, the star box, the paging
 * buttons, the gun carousel and the stat rows. A test fills the save, usually through PassTo(),
 * and Enter() loads the lobby from it; taps then go through the objects' click listeners. Results
 * are read from the live save as well as from the screen, because a reward is paid at the tap
 * while the header and the card show catch up over the next second. Tests that loop over cases
 * call TearDown() and SetUp() themselves to get a fresh world.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "foundation/MyGame.h"
#include "foundation/ResourceMananger.h"
#include "foundation/UIEventListener.h"
#include "game/menu/lobby/LobbyFixture.h"
#include "game/menu/lobby/StandInPanels.h"
#include "menu/lobby/WeaponItem.h"

namespace {
void Click(engine::GameObject* go) {
    // A failed assertion leaves just this helper, so the calling test goes on.
    ASSERT_NE(go, nullptr);
    UIEventListener::GET(go)->OnClick.Invoke(go);
}
bool Has(const std::vector<int>& v, int x) { return std::find(v.begin(), v.end(), x) != v.end(); }
// The end is left out, so Range(1, wave) lists the passed levels and not the current one.
std::vector<int> Range(int from, int to) {
    std::vector<int> v;
    for (int i = from; i < to; ++i) v.push_back(i);
    return v;
}
}  // namespace

class UIMainContentPanelTest : public LobbyFixture {
protected:
    // The passed levels' rewards all taken, so that only the levels a test leaves open are claimable.
    void PassTo(int wave) {
        save.wave = wave;
        save.AlreadyRecieved = Range(1, wave);
    }
    engine::Image* ImageOf(engine::GameObject* item) {
        return item->GetTransform()->Find("Image")->GetGameObject()->GetComponent<engine::Image>();
    }
    // The box-opening screen's template yields nothing, as when it cannot open.
    static void NoBoxScreen() {
        engine::Templates::Register("Prefabs/UIPanelType/UIOpenBoxPanel", [] { return nullptr; });
        // The panel dictionary is emptied so that the next push goes by the template just
        // registered and not by an entry from an earlier push.
        UIManager::Instance()->panelObjDict.clear();
    }
    bool Highlighted(engine::GameObject* item) {
        return item->GetTransform()->GetChild(0)->GetGameObject()->ActiveSelf();
    }
};

TEST_F(UIMainContentPanelTest, TheMapOpensOnTheCurrentLevelsPage) {
    struct Case {
        int wave;
        int page;
        const char* title;
        float bar;
        int firstLevel;
    };
    // Pages 0 to 12 hold seven levels and later ones nine. Level 91 is the last of the first 13 *
    // 7 = 91: page 12, slot 6, with the bar at 6/7. Level 92 opens page 13, and 92 + 9 = 101 opens
    // page 14.
    for (Case c : {Case{1, 0, "STAGE 1", 0.f, 1}, Case{91, 12, "STAGE 13", 6.f / 7.f, 85},
                   Case{92, 13, "STAGE 14", 0.f, 92}, Case{101, 14, "STAGE 15", 0.f, 101}}) {
        SCOPED_TRACE(c.wave);
        save = SaveData::GetDefaultSaveData();
        PassTo(c.wave);
        Enter();
        UIMainContentPanel* s = Stage();
        EXPECT_EQ(s->NowWhitch, c.page);
        EXPECT_EQ(s->RealWhitch, c.page);
        EXPECT_EQ(s->text_Stage1->GetText(), c.title);
        EXPECT_FLOAT_EQ(s->LevelSlider1->Value(), c.bar);
        EXPECT_EQ(s->LevelList[0]->Name(), std::to_string(c.firstLevel));
        engine::GameObject* current = s->LevelList[UIMainContentPanel::SlotOf(c.wave)].Get();
        EXPECT_EQ(current->Name(), std::to_string(c.wave)) << "the current level is unclaimable";
        EXPECT_EQ(ImageOf(current)->GetSprite(), s->sprite_Lock);
        EXPECT_EQ(s->LevelList[8]->ActiveSelf(), c.page >= 13) << "nine items from page 13";
        EXPECT_EQ(MediumManager::Instance()->NowStage, c.page + 1);
        EXPECT_EQ(s->text_Mission1->GetText(), "Mission " + std::to_string(c.wave));
        // A fresh world for the next case. The loop ends on SetUp(), which pairs with the
        // TearDown() the test framework runs after the test.
        TearDown();
        SetUp();
    }
}

TEST_F(UIMainContentPanelTest, TheGunOfTheLevelJustPassedIsGrantedOnTheFirstVisitOnly) {
    save.wave = 4;
    // Level 3 is passed but not yet taken, which is the state right after winning it. Its gun has
    // ID 2, and the per-gun lists are indexed by ID - 1, hence index 1 below.
    save.AlreadyRecieved = {1, 2};
    Enter();
    UIMainContentPanel* s = Stage();
    auto& has = MyGame::Instance()->hasGunData;
    ASSERT_FALSE(has.empty());
    EXPECT_EQ(has.back()->ID, 2);
    EXPECT_TRUE(Has(Live().AlreadyRecieved, 3));
    EXPECT_EQ(Live().WeaponCardNumList[1], 1) << "its card";
    EXPECT_EQ(Live().NewNewWeapon[1], 1) << "the gun is new";
    EXPECT_EQ(ImageOf(s->LevelList[2].Get())->GetSprite(), s->sprite_Recieved);
    EXPECT_TRUE(s->ShowPanel->ActiveSelf()) << "the card show runs";
    Step(90);
    EXPECT_FALSE(s->ShowPanel->ActiveSelf()) << "the show lasts a second";
    // The next visit grants nothing.
    const int cards = Live().WeaponCardNumList[1];
    // Loads the scene directly, since Enter() would write the prepared save again, with level 3
    // still open.
    engine::SceneManager::LoadSceneImmediate("MainScene");
    Step(3);
    EXPECT_EQ(Live().WeaponCardNumList[1], cards);
    EXPECT_FALSE(Stage()->ShowPanel->ActiveSelf());
}

TEST_F(UIMainContentPanelTest, AClaimPaysTheRowTimesThePageOnceAndMovesTheHighlight) {
    // Slot 3's row is 400 money: page 0 pays 400, page 4 pays 2000.
    for (auto [wave, level, pay] : {std::tuple{6, 4, 400}, std::tuple{34, 32, 2000}}) {
        SCOPED_TRACE(wave);
        save = SaveData::GetDefaultSaveData();
        PassTo(wave);
        std::erase(save.AlreadyRecieved, level);
        Enter();
        UIMainContentPanel* s = Stage();
        engine::GameObject* item = s->LevelList[3].Get();
        // While a reward is open, the item's name carries the level, the kind of reward and the
        // amount; after the claim the level alone remains.
        EXPECT_EQ(item->Name(), std::to_string(level) + "-2-" + std::to_string(pay));
        EXPECT_TRUE(Highlighted(item));
        const int before = Live().PlayerMoney;
        Click(item);
        Click(item);  // the second tap does nothing
        EXPECT_EQ(Live().PlayerMoney, before + pay);
        EXPECT_EQ(item->Name(), std::to_string(level));
        EXPECT_TRUE(Has(Live().AlreadyRecieved, level));
        EXPECT_FALSE(Highlighted(item));
        // The save already holds the new sum here, while the header still shows the old one.
        EXPECT_EQ(Frame()->text_NowMoney->GetText(), std::to_string(before))
            << "the header waits for the flight";
        Step(70);
        EXPECT_EQ(Frame()->text_NowMoney->GetText(), std::to_string(before + pay));
        TearDown();
        SetUp();
    }
}

TEST_F(UIMainContentPanelTest, TwoClaimsWithinASecondArePaidInFull) {
    PassTo(7);
    std::erase(save.AlreadyRecieved, 1);  // 300 money
    std::erase(save.AlreadyRecieved, 2);  // 5 gold
    Enter();
    UIMainContentPanel* s = Stage();
    Click(s->LevelList[0].Get());
    // The first show is still running, so both claims use the same panel. At 20 + 42 = 62 frames
    // the first one's second is over and hides the panel, though the second claim is just 42
    // frames old. The payments do not depend on either show.
    Step(20);
    Click(s->LevelList[1].Get());
    EXPECT_EQ(Live().PlayerMoney, 300);
    EXPECT_EQ(Live().ReviveGoldCoins, 5);
    Step(42);
    EXPECT_FALSE(s->ShowPanel->ActiveSelf()) << "the first show's end cuts the second short";
}

TEST_F(UIMainContentPanelTest, ABoxIsClaimedOnlyWhenItsOpeningScreenComesUp) {
    // From page 13 slot 2 holds the level-1 box: level 94.
    PassTo(100);
    std::erase(save.AlreadyRecieved, 94);
    Enter();
    UIMainContentPanel* s = Stage();
    engine::GameObject* item = s->LevelList[2].Get();
    ASSERT_EQ(item->Name(), "94-5-1");
    NoBoxScreen();
    Click(item);
    EXPECT_FALSE(Has(Live().AlreadyRecieved, 94)) << "no box screen: the level stays open";
    EXPECT_EQ(item->Name(), "94-5-1");
    StandInPanel::Register({UIPanelType::UIOpenBoxPanel});
    UIManager::Instance()->panelObjDict.clear();
    Click(item);
    EXPECT_TRUE(Has(Live().AlreadyRecieved, 94));
    EXPECT_EQ(MediumManager::Instance()->OpenWhitchBox, 1);
    EXPECT_EQ(StandInPanel::Kinds(), (std::vector<std::string>{"UIOpenBoxPanel"}));
}

class StarBoxTest : public UIMainContentPanelTest {
protected:
    int stars = 0;
    // Enter() calls this before it loads the scene, so stars has to be set before Enter().
    void Prepare(MediumManager& m) override { m.lastMissionStarCount = stars; }
    // Counts the lit slots on screen, which stop at the number of slots while LevelStarCount goes
    // on.
    int Lit() {
        int n = 0;
        engine::Transform* slots = Stage()->_StarBoxParent->GetTransform();
        for (int j = 0; j < slots->ChildCount(); ++j) n += slots->GetChild(j)->GetGameObject()->ActiveSelf();
        return n;
    }
    bool Armed() { return Stage()->btn_StarBox->GetTransform()->Find("Img")->GetGameObject()->ActiveSelf(); }
};

// The box has 10 slots. On entry the 8 saved stars are lit, and the 3 from the last battle are
// added as they fly in: 8 + 3 = 11 in the save, 10 lit. A tap sets the count to 0, so the star
// beyond 10 is not carried over.
TEST_F(StarBoxTest, EightAndThreeStarsFillTheBoxAndATapOpensOneBox) {
    save.LevelStarCount = 8;
    stars = 3;
    Enter();
    EXPECT_EQ(Stage()->StarSlotCount(), 10);
    EXPECT_EQ(Lit(), 8);
    EXPECT_FALSE(Armed());
    Step(150);
    EXPECT_EQ(Live().LevelStarCount, 11);
    EXPECT_EQ(Lit(), 10);
    EXPECT_TRUE(Armed());
    NoBoxScreen();
    Click(Stage()->btn_StarBox.Get());
    EXPECT_EQ(Live().LevelStarCount, 11) << "no box screen: the stars stay";
    StandInPanel::Register({UIPanelType::UIOpenBoxPanel});
    UIManager::Instance()->panelObjDict.clear();
    Click(Stage()->btn_StarBox.Get());
    EXPECT_EQ(Live().LevelStarCount, 0);
    EXPECT_EQ(MediumManager::Instance()->OpenWhitchBox, 2);
    EXPECT_EQ(Lit(), 0);
    EXPECT_FALSE(Armed());
    Step();
    EXPECT_EQ(Stage()->btn_StarBox->GetComponent<UIEventListener>(), nullptr) << "the tap binding is gone";
}

// A full box still collects: 12 + 2 = 14. With no stars won, the saved 4 stay as they are.
TEST_F(StarBoxTest, AFullBoxIsArmedOnEntryAndNoStarsFlyAfterALoss) {
    save.LevelStarCount = 12;
    stars = 2;
    Enter();
    EXPECT_TRUE(Armed());
    Step(150);
    EXPECT_EQ(Live().LevelStarCount, 14);
    TearDown();
    SetUp();
    save.LevelStarCount = 4;
    stars = 0;
    Enter();
    Step(150);
    EXPECT_EQ(Live().LevelStarCount, 4);
    EXPECT_EQ(Lit(), 4);
}

TEST_F(UIMainContentPanelTest, PagingStopsAtBothEnds) {
    // Level 25 is on page (25 - 1) / 7 = 3, so the map opens on the last page it may show.
    PassTo(25);
    Enter();
    UIMainContentPanel* s = Stage();
    Click(s->btn_Right.Get());
    EXPECT_EQ(s->NowWhitch, 3) << "never beyond the current level's page";
    EXPECT_TRUE(s->rightOff->ActiveSelf());
    // Three rounds lead from page 3 to page 0. The 15 frames let the slide finish, so that the
    // first tap of the next round counts.
    for (int k = 0; k < 3; ++k) {
        Click(s->btn_Left.Get());
        Click(s->btn_Left.Get());  // ignored while the slide runs
        Step(15);
    }
    EXPECT_EQ(s->NowWhitch, 0);
    EXPECT_TRUE(s->leftOff->ActiveSelf());
    EXPECT_TRUE(s->rightOn->ActiveSelf());
    Click(s->btn_Left.Get());
    Step(15);
    EXPECT_EQ(s->NowWhitch, 0);
    EXPECT_EQ(s->selectWave, 7) << "an earlier page shows its last level";
    // Two sliders take turns as pages slide; nownum tells which one is in view. A page whose
    // levels are all passed has a full bar.
    EXPECT_FLOAT_EQ((s->nownum == 0 ? s->LevelSlider1 : s->LevelSlider2)->Value(), 1.f);
}

TEST_F(UIMainContentPanelTest, TheCarouselListsOwnedGunsFirst) {
    save.WeaponCardNumList.assign(27, 0);
    save.WeaponLevelList.assign(27, 0);
    save.PlayerWeaponList.assign(27, 0);
    // Each of these three entries alone marks a gun as owned: a card for gun 1, a level for gun 5
    // and an entry in PlayerWeaponList for gun 9. Owned guns come first by ID, then the others by
    // ID.
    save.WeaponCardNumList[0] = 1;
    save.WeaponLevelList[4] = 2;
    save.PlayerWeaponList[8] = 1;
    save.mainWeaponID = 1;
    Enter();
    UIMainContentPanel* s = Stage();
    std::vector<int> ids;
    for (const auto& g : s->gunDatas) ids.push_back(g->ID);
    std::vector<int> want{1, 5, 9, 2, 3, 4, 6, 7, 8};
    for (int id = 10; id <= 27; ++id) want.push_back(id);
    EXPECT_EQ(ids, want);
    // 27 guns and a blank row at either end, so row n shows gunDatas[n - 1]: row 3 is gun 9 and
    // row 4 is gun 2.
    EXPECT_EQ(s->totalNum, 29);
    EXPECT_EQ(s->gunDatasIndex, (std::vector<int>{1, 5})) << "the buttons skip gun 9";
    // The buttons walk through 1 and 5 and wrap around at the end.
    Click(s->btn_WeaponRight.Get());
    EXPECT_EQ(Live().mainWeaponID, 5);
    Click(s->btn_WeaponRight.Get());
    EXPECT_EQ(Live().mainWeaponID, 1);
    Click(s->btn_WeaponLeft.Get());
    EXPECT_EQ(Live().mainWeaponID, 5);
    // Rows: gun 9 unlocked; locked rows name the level that wins them; the ends are blank.
    auto row = [&](int index) -> WeaponItem* {
        // Jumps to the row before the wanted one, held at 0, and steps a frame so that the list
        // can lay out its rows. The result is null when the row is not on show.
        s->mLoopListView->JumpTo(std::max(0, index - 1));
        Step();
        engine::RecyclingListRow* r = s->mLoopListView->ShownRowOf(index);
        return r ? r->GetComponent<WeaponItem>() : nullptr;
    };
    WeaponItem* nine = row(3);
    ASSERT_NE(nine, nullptr);
    EXPECT_TRUE(nine->Obj->ActiveSelf());
    ASSERT_NE(row(4), nullptr);
    EXPECT_EQ(row(4)->text_lockMission->GetText(), "MISSION 3");
    ASSERT_NE(row(27), nullptr);
    EXPECT_EQ(row(27)->text_lockMission->GetText(), "MISSION 91");
    ASSERT_NE(row(0), nullptr);
    EXPECT_FALSE(row(0)->Obj->ActiveSelf() || row(0)->_lockPanel->ActiveSelf()) << "a blank spacer";
    // A tap on an owned row makes it the main gun and the marker follows.
    nine = row(3);
    ASSERT_NE(nine, nullptr);
    Click(nine->Obj.Get());
    EXPECT_EQ(Live().mainWeaponID, 9);
    Step(30);
    EXPECT_TRUE(nine->Select->ActiveSelf());
    ASSERT_NE(row(1), nullptr);
    Step();
    EXPECT_FALSE(row(1)->Select->ActiveSelf());
}

TEST_F(UIMainContentPanelTest, StatRowsFollowTheFormulas) {
    Enter();
    UIMainContentPanel* s = Stage();
    ASSERT_EQ(s->PropList.size(), 4u);
    // A reference into the shared gun table, so these writes are what ShowGunInfo() reads; the
    // labels filled on entry are out of date until it is called again.
    GunData& g = *MyGame::Instance()->m_gunData[0];
    g.Clipsize = 30, g.BulletAdd = 2, g.SecondHurt = 20, g.ShotSpeed = 0.1f, g.ReloadTime = 2,
    g.Firefate = 0.5f, g.Reload = 0.25f;
    Live().WeaponLevelList[0] = 3;
    Live().AddWeaponPowerLevel[0] = 0;
    s->ShowGunInfo(1);
    EXPECT_EQ(s->PropList[0].TextNum->GetText(), "5.4");
    EXPECT_NEAR(s->PropList[0].SliderNum->Value(), 0.1089f, 1e-4f);
    // 30 + 2 * 3 = 36 bullets at gun level 3, and the bar is 36 out of 100.
    EXPECT_EQ(s->PropList[1].TextNum->GetText(), "36");
    EXPECT_FLOAT_EQ(s->PropList[1].SliderNum->Value(), 0.36f);
    EXPECT_EQ(s->PropList[2].TextNum->GetText(), "8");
    EXPECT_FLOAT_EQ(s->PropList[2].SliderNum->Value(), 3.5f / 20.f);
    EXPECT_EQ(s->PropList[3].TextNum->GetText(), "5.5");
    auto bonus = [&] {
        return s->PropList[0]
            .TextNum->GetTransform()
            ->Parent()
            ->GetGameObject()
            ->GetComponent<engine::Text>()
            ->GetText();
    };
    EXPECT_EQ(bonus(), "");
    // With no gun level, no added bullets and no reload time, the first row equals SecondHurt, 40.
    // Two power levels add 6 percent of it, 2.4, shown in a label of its own; at power level 0
    // that label is empty.
    g.Clipsize = 10, g.BulletAdd = 0, g.SecondHurt = 40, g.ShotSpeed = 1, g.ReloadTime = 0;
    Live().WeaponLevelList[0] = 0;
    Live().AddWeaponPowerLevel[0] = 2;
    s->ShowGunInfo(1);
    EXPECT_EQ(s->PropList[0].TextNum->GetText(), "40.0");
    EXPECT_EQ(bonus(), " +2.4");
}
