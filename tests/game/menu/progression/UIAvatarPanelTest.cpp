/*
 * These tests open the avatar grid over a prepared save, click its cells and buttons, and follow a
 * choice to the places it must reach: the mark in the grid, the live save, the picture in the
 * lobby header and the sound. Cell n of the grid stands for avatar n, and the first child of a
 * cell is its mark.
 */
#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "foundation/EventCenter.h"
#include "foundation/ResourceMananger.h"
#include "game/menu/progression/ProgressionFixture.h"
#include "menu/progression/UIAvatarPanel.h"

class UIAvatarPanelTest : public ProgressionFixture {};

TEST_F(UIAvatarPanelTest, ANewSaveOpensTwelveAvatarsWithTheMarkOnZero) {
    Enter();
    auto* p = Open<UIAvatarPanel>(UIPanelType::UIAvatarPanel);
    ASSERT_NE(p, nullptr);
    engine::Transform* grid = p->avatarParent->GetTransform();
    ASSERT_EQ(grid->ChildCount(), 12);
    for (int n = 0; n < 12; ++n) {
        engine::GameObject* item = grid->GetChild(n)->GetGameObject();
        EXPECT_EQ(item->Name(), std::to_string(n));
        EXPECT_EQ(item->GetTransform()->GetChild(0)->GetGameObject()->Name(), "Select");
        EXPECT_EQ(item->GetTransform()->GetChild(0)->GetGameObject()->ActiveSelf(), n == 0) << n;
        EXPECT_EQ(item->GetComponent<engine::Image>()->GetSprite(), ResourceMananger::GetAvatarSprite(n));
    }
    EXPECT_EQ(p->SelectNow.Get(), grid->GetChild(0)->GetGameObject());
}

TEST_F(UIAvatarPanelTest, TappingAnotherMovesTheMarkSavesAndTellsTheHeader) {
    // The prepared save must be filled before Enter(); afterwards the tests look at the running
    // one through Live().
    save.PlayerAvatar = 4;
    Enter();
    auto* p = Open<UIAvatarPanel>(UIPanelType::UIAvatarPanel);
    engine::Transform* grid = p->avatarParent->GetTransform();
    EXPECT_TRUE(grid->GetChild(4)->GetChild(0)->GetGameObject()->ActiveSelf());
    Click(grid->GetChild(7)->GetGameObject());
    EXPECT_EQ(Live().PlayerAvatar, 7);
    EXPECT_FALSE(grid->GetChild(4)->GetChild(0)->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(grid->GetChild(7)->GetChild(0)->GetGameObject()->ActiveSelf());
    EXPECT_EQ(Frame()->image_Avatar->GetSprite(), ResourceMananger::GetAvatarSprite(7));
    EXPECT_TRUE(Played("Equip"));
}

TEST_F(UIAvatarPanelTest, ReTappingTheChosenAvatarOnlyPlaysTheSound) {
    Enter();
    auto* p = Open<UIAvatarPanel>(UIPanelType::UIAvatarPanel);
    engine::Transform* grid = p->avatarParent->GetTransform();
    int sets = 0;
    // Counts the SetAvatar events. The same object is handed to AddListener and RemoveListener,
    // and it is removed before the test ends because it holds a reference to the local counter.
    auto count = CallBack<std::shared_ptr<engine::Sprite>>([&](std::shared_ptr<engine::Sprite>) { ++sets; });
    EventCenter::AddListener(EventTypeEnum::SetAvatar, count);
    // Played() finds a sound started at any time since the lobby was entered, so the record is
    // emptied to tie "Equip" to this click.
    ForgetSounds();
    Click(grid->GetChild(0)->GetGameObject());
    EventCenter::RemoveListener(EventTypeEnum::SetAvatar, count);
    EXPECT_TRUE(Played("Equip"));
    EXPECT_EQ(sets, 0);
    EXPECT_EQ(Live().PlayerAvatar, 0);
    EXPECT_TRUE(grid->GetChild(0)->GetChild(0)->GetGameObject()->ActiveSelf());
}

TEST_F(UIAvatarPanelTest, CloseAndBackgroundPopThePanel) {
    Enter();
    auto* p = Open<UIAvatarPanel>(UIPanelType::UIAvatarPanel);
    Click(p->btn_BackBg.Get());
    EXPECT_NE(UIManager::Instance()->GetTopObj(), p);
    Step(10);
    UIManager::Instance()->PushPanel(UIPanelType::UIAvatarPanel);
    Step(3);
    // The panel object survives closing, so p is still good here. A grid built again at each
    // opening would hold 24 cells.
    EXPECT_EQ(p->avatarParent->GetTransform()->ChildCount(), 12) << "the grid is built once";
    Click(p->btn_Back.Get());
    EXPECT_NE(UIManager::Instance()->GetTopObj(), p);
}
