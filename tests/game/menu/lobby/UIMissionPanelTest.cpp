/*
 * Follows missions through the panel from unfinished to collected. A row shows the count so far
 * against the next target; a tap on its button pays money or gold and raises the target, but only
 * when the count has reached it. Rows are filled on opening, so the test closes and reopens the
 * panel after changing the live save.
 */
#include <gtest/gtest.h>

#include "engine/core/SceneManager.h"
#include "game/menu/lobby/LobbySystemsFixture.h"
#include "menu/lobby/UIMissionPanel.h"

namespace {
// Records the number sent with each payout: 1 for money, 2 for gold.
struct Bursts {
    std::vector<int> seen;
    void On(int w) { seen.push_back(w); }
};
}  // namespace

class UIMissionPanelTest : public LobbySystemsFixture {};

TEST_F(UIMissionPanelTest, PassedLevelsCountOnceAndEachTapCollectsOneStep) {
    save.wave = 1;
    Enter();
    auto* p = Open<UIMissionPanel>(UIPanelType::UIMissionPanel);
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(p->MissionList.size(), 4u);
    EXPECT_EQ(p->MissionList[0].text_Name->GetText(), "Passed Level (0/1)");
    EXPECT_EQ(p->MissionList[0].btn_Get->GetSprite(), p->sprite_CanNot);
    EXPECT_EQ(p->MissionList[3].text_Money->GetText(), "X 2");
    // A silent tap: nothing changes.
    ClickOn(p->MissionList[0].btn_Get->GetGameObject());
    EXPECT_EQ(Live().NextMissionTarget[0], 1);
    EXPECT_EQ(Live().PlayerMoney, 0);
    p->ClosePanel();
    Step(3);

    // Levels 1 to 3 passed in this lobby's next load.
    Live().wave = 4;
    engine::SceneManager::LoadSceneImmediate("MainScene");
    Step(2);
    Bursts bursts;
    EventCenter::AddListener(EventTypeEnum::ShowMoneyPurchasePar, CallBack<int>(&bursts, &Bursts::On));
    p = Open<UIMissionPanel>(UIPanelType::UIMissionPanel);
    EXPECT_EQ(p->MissionList[0].text_Name->GetText(), "Passed Level (3/1)");
    // Three levels were passed, so the taps collect at targets 1, 2 and 3 and move the target to
    // 4. The fourth tap finds 3 of 4 and pays nothing.
    for (int i = 0; i < 4; ++i) ClickOn(p->MissionList[0].btn_Get->GetGameObject());
    EXPECT_EQ(p->MissionList[0].text_Name->GetText(), "Passed Level (3/4)");
    EXPECT_EQ(p->MissionList[0].btn_Get->GetSprite(), p->sprite_CanNot);
    EXPECT_EQ(Live().PlayerMoney, 300) << "three collections of 100";
    EXPECT_EQ(bursts.seen, (std::vector<int>{1, 1, 1}));

    // The attribute mission pays gold; a count raised elsewhere shows on reopening.
    Live().NowMissionTarget[3] = 1;
    Live().NowMissionTarget[1] = 2;
    p->ClosePanel();
    Step(3);
    p = Open<UIMissionPanel>(UIPanelType::UIMissionPanel);
    EXPECT_EQ(p->MissionList[1].text_Name->GetText(), "Upgrade weapons (2/1)");
    ClickOn(p->MissionList[3].btn_Get->GetGameObject());
    EXPECT_EQ(Live().ReviveGoldCoins, 2);
    EXPECT_EQ(bursts.seen.back(), 2);
    EXPECT_EQ(p->MissionList[3].text_Name->GetText(), "Upgrade attributes (1/2)");
    EventCenter::RemoveListener(EventTypeEnum::ShowMoneyPurchasePar, CallBack<int>(&bursts, &Bursts::On));
}
