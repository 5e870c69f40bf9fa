// The level-box ladder on the lobby: a video per box, a free level up after each, level 12
// back to 1, and every entry at level 1.
#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "foundation/EventCenter.h"
#include "foundation/ResourceMananger.h"
#include "game/menu/lobby/LobbySystemsFixture.h"
#include "game/menu/lobby/StandInPanels.h"
#include "menu/rewards/UILevelBoxPanel.h"

class UILevelBoxPanelTest : public LobbySystemsFixture {
protected:
    void SetUp() override {
        LobbySystemsFixture::SetUp();
        StandInPanel::Register({UIPanelType::UIOpenLevelBoxPanel});
        save.NeedShowTutorial = false;
        save.wave = 2;
    }
    UILevelBoxPanel* Ladder() { return Open<UILevelBoxPanel>(UIPanelType::UILevelBoxPanel); }
    // The reward of a watched code-18 video.
    static void Watched() { EventCenter::Broadcast(EventTypeEnum::ShowADToGetLevelBox); }
    // The two buttons exclude each other: levelUp true wants the free level-up shown and the video
    // button hidden, false the reverse. The caption has to carry the same level as the field.
    static void ExpectLevel(UILevelBoxPanel* p, int level, bool levelUp) {
        EXPECT_EQ(p->currentBoxLevel, level);
        EXPECT_EQ(p->text_Content->GetText(), "开启" + std::to_string(level) + "级宝箱");
        EXPECT_EQ(Shown(p->btn_lvUp), levelUp) << level;
        EXPECT_EQ(Shown(p->btn_VideoGet), !levelUp) << level;
    }
};

TEST_F(UILevelBoxPanelTest, TheLadderClimbsFromOneToTwelveAndFallsBackToOne) {
    Enter();
    UILevelBoxPanel* p = Ladder();
    ASSERT_NE(p, nullptr);
    ExpectLevel(p, 1, false);
    EXPECT_EQ(p->image_Box->GetSprite(), ResourceMananger::GetBoxSprite(0));
    for (int level = 1; level <= 12; ++level) {
        SCOPED_TRACE(level);
        Press(p->btn_VideoGet);
        EXPECT_EQ(MediumManager::Instance()->WhitchAds, 18);
        Watched();
        // The box gets the level from before the climb, because only the later press on btn_lvUp
        // raises it.
        EXPECT_EQ(MediumManager::Instance()->OpenWhitchLevelBox, level);
        EXPECT_TRUE(OnTop(UIPanelType::UIOpenLevelBoxPanel));
        StandInPanel::Close(UIPanelType::UIOpenLevelBoxPanel);
        Step(2);
        EXPECT_TRUE(OnTop(UIPanelType::UILevelBoxPanel));
        // Level 12 offers no level-up. Closing its box alone puts the ladder back to 1, which the
        // checks after the loop confirm.
        if (level == 12) break;
        ExpectLevel(p, level, true);
        Press(p->btn_lvUp);
        ExpectLevel(p, level + 1, false);
        Step(30);  // the picture turns and shows the new level
        // Sprites count from 0 and levels from 1. After the climb in round 3 the ladder stands at
        // 4 and the picture is sprite 3, which is the loop's own level.
        EXPECT_EQ(p->image_Box->GetSprite(), ResourceMananger::GetBoxSprite(level));
        EXPECT_FLOAT_EQ(p->image_Box->GetTransform()->LocalScale().x, 1.f);
    }
    ExpectLevel(p, 1, false);
    EXPECT_EQ(p->image_Box->GetSprite(), ResourceMananger::GetBoxSprite(0));
}

TEST_F(UILevelBoxPanelTest, EveryEntryStartsAtLevelOneAndTheBackgroundCloses) {
    Enter();
    UILevelBoxPanel* p = Ladder();
    ASSERT_NE(p, nullptr);
    // Four rounds lift the ladder from 1 to 5, so the reset on the next entry has something to
    // undo.
    for (int i = 0; i < 4; ++i) {
        Watched();
        StandInPanel::Close(UIPanelType::UIOpenLevelBoxPanel);
        Press(p->btn_lvUp);
    }
    ExpectLevel(p, 5, false);
    Press(engine::Ref<engine::GameObject>(p->big_Bg->GetGameObject()));
    Step(5);
    EXPECT_FALSE(OnTop(UIPanelType::UILevelBoxPanel));
    p = Ladder();
    ExpectLevel(p, 1, false);
    EXPECT_EQ(p->image_Box->GetSprite(), ResourceMananger::GetBoxSprite(0));
}

TEST_F(UILevelBoxPanelTest, ButtonsActOnThePressAndNotOnTheClick) {
    Enter();
    UILevelBoxPanel* p = Ladder();
    // Cleared first, because a press that got through would leave 18 here.
    MediumManager::Instance()->WhitchAds = 0;
    ClickOn(p->btn_VideoGet);
    ClickOn(engine::Ref<engine::GameObject>(p->big_Bg->GetGameObject()));
    Step(5);
    EXPECT_EQ(MediumManager::Instance()->WhitchAds, 0);
    EXPECT_TRUE(OnTop(UIPanelType::UILevelBoxPanel));
    Watched();
    StandInPanel::Close(UIPanelType::UIOpenLevelBoxPanel);
    ClickOn(p->btn_lvUp);
    // Still level 1 with the level-up on offer: the plain click did not use it up.
    ExpectLevel(p, 1, true);
}
