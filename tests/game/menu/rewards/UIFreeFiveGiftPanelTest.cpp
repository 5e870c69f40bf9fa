/*
 * Opens the free gift popup, steers its random draw with DrawUntil and follows the claims into the
 * live record. A single claim pays on the press, while a tripled one pays when its video code, 10,
 * reaches ApplyReward. The prize popup then covers the lobby for about a second, so tests step 90
 * frames before they look at the lobby or open the gift again. The owned guns are fixed in SetUp,
 * before the lobby is entered, because gun cards go to an owned gun of the drawn star.
 */
#include <gtest/gtest.h>

#include <numeric>

#include "game/menu/lobby/LobbySystemsFixture.h"
#include "menu/rewards/UIFreeFiveGiftPanel.h"
#include "services/AdNetworkManager.h"

class UIFreeFiveGiftPanelTest : public LobbySystemsFixture {
protected:
    void SetUp() override {
        LobbySystemsFixture::SetUp();
        // Owns only the pistol (star 1) and the AK47 (star 2).
        save.WeaponLevelList.assign(27, 0);
        save.WeaponCardNumList.assign(27, 0);
        save.NewNewWeapon.assign(27, 0);
        save.PlayerWeaponList.assign(27, 0);
        // Indexes 0 and 6 are gun ids 1 and 7, since the lists start at 0 and the ids at 1.
        for (int i : {0, 6}) save.WeaponLevelList[i] = save.PlayerWeaponList[i] = 1;
        save.NeedShowTutorial = false;
    }
    void Prepare(MediumManager& m) override { m.OpenFirstPanel = {true, true, true}; }
    UIFreeFiveGiftPanel* OpenGift() { return Open<UIFreeFiveGiftPanel>(UIPanelType::UIFreeFiveGiftPanel); }
    // Draws again until the gift is of the kind asked for (the draw is random).
    static void DrawUntil(UIFreeFiveGiftPanel* p, int type, bool skill, int level) {
        // The gift at hand is tested before a new draw, so one that already fits is kept. The
        // level counts just for gun cards, where it picks the star.
        for (int i = 0; i < 500; ++i) {
            if (p->type == type && p->skill == skill && (type != 2 || skill || p->level == level)) return;
            p->ComputeAward();
        }
        // FAIL leaves this helper but not the calling test, which runs on with the wrong gift and
        // may report more failures.
        FAIL() << "no gift of kind " << type << " in 500 draws";
    }
    // The stage tab, on top when no popup is open.
    static constexpr const char* kLobbyTop = "UIMainContentPanel(Clone)";
    // GetUI can give null for a panel that was not made yet, and that must not match an empty
    // stack.
    bool OnStack(UIPanelType kind) {
        UIBase* p = UIManager::Instance()->GetUI(kind);
        return p && UIManager::Instance()->GetTopObj() == p;
    }
    int Cards(int gunId) { return Live().WeaponCardNumList[gunId - 1]; }
};

TEST_F(UIFreeFiveGiftPanelTest, EachKindShowsItsPictureAndSingleAndTripledAmounts) {
    Enter();
    UIFreeFiveGiftPanel* p = OpenGift();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->text_Title->GetText(), "Free Gift");
    EXPECT_EQ(
        p->btn_Single->GetTransform()->Find("Text")->GetGameObject()->GetComponent<engine::Text>()->GetText(),
        p->Text(2));
    struct Case {
        int type;
        bool skill;
        int level, sprite;
        const char *single, *tripled;
    };
    // The tripled amount is three times the single one, as in 4 and 12. Cards use three pictures:
    // 2 for a skill, 3 for a star 1 gun and 4 for a star 2 gun.
    for (Case c : {Case{0, false, 0, 0, " X 4", " X 12"}, Case{1, false, 0, 1, " X 400", " X 1200"},
                   Case{2, true, 0, 2, " X 7", " X 21"}, Case{2, false, 1, 3, " X 7", " X 21"},
                   Case{2, false, 2, 4, " X 7", " X 21"}}) {
        DrawUntil(p, c.type, c.skill, c.level);
        EXPECT_EQ(p->text_Num->GetText(), c.single) << c.sprite;
        EXPECT_EQ(p->text_Num2->GetText(), c.tripled) << c.sprite;
        EXPECT_EQ(p->image_Icon->GetSprite(), p->sprites[c.sprite]);
        EXPECT_EQ(p->image_Icon2->GetSprite(), p->sprites[c.sprite]);
        // Two missing sprites would compare equal above, so the picture itself is checked too.
        ASSERT_TRUE(p->sprites[c.sprite]) << "picture " << c.sprite << " is in the store";
    }
}

// The money gift taken once, then again tripled after a video on a second opening in the scene.
TEST_F(UIFreeFiveGiftPanelTest, ClaimsCloseTheGiftBeforeThePopUpAndPayOncePerClaim) {
    Enter();
    UIFreeFiveGiftPanel* p = OpenGift();
    DrawUntil(p, 1, false, 0);
    Press(p->btn_Single);
    EXPECT_TRUE(OnStack(UIPanelType::UIGetPrizePanel));
    EXPECT_EQ(Live().PlayerMoney, 400);
    Step(90);
    EXPECT_EQ(Top(), kLobbyTop) << "the gift was popped before the pop-up was pushed";

    p = OpenGift();
    EXPECT_EQ(p->text_Num->GetText(), " X 400") << "the same gift on a second opening";
    Press(p->btn_AdDouble);
    EXPECT_EQ(MediumManager::Instance()->WhitchAds, 10);
    EXPECT_EQ(Live().PlayerMoney, 400) << "nothing before the video ends";
    AdNetworkManager::ApplyReward(MediumManager::Instance()->WhitchAds);
    // The first claim left 400 and the tripled one adds 3 * 400, which makes 1600.
    EXPECT_EQ(Live().PlayerMoney, 1600);
    Step(90);
    EXPECT_EQ(Top(), kLobbyTop);
}

TEST_F(UIFreeFiveGiftPanelTest, GunCardsGoToAnOwnedGunOfTheStar) {
    Enter();
    UIFreeFiveGiftPanel* p = OpenGift();
    DrawUntil(p, 2, false, 1);
    Press(p->btn_Single);
    EXPECT_EQ(Cards(1), 7) << "the pistol is the only star-1 gun owned";
    Step(90);
    p = OpenGift();
    // The code is handed over without pressing the video button. The gift is still the same, so 7
    // + 21 = 28.
    AdNetworkManager::ApplyReward(10);
    EXPECT_EQ(Cards(1), 28);
    const auto& cards = Live().WeaponCardNumList;
    // The sum over the whole list is also 28, so no other gun received cards.
    EXPECT_EQ(std::accumulate(cards.begin(), cards.end(), 0), 28);
}

TEST_F(UIFreeFiveGiftPanelTest, AVideoClaimReachesThePanelMadeAfterTheSceneChanged) {
    Reenter();
    UIFreeFiveGiftPanel* p = OpenGift();
    DrawUntil(p, 0, false, 0);
    Press(p->btn_Single);
    Step(90);
    // Taken after the first claim, so that what follows measures the second claim alone.
    const int gold = Live().ReviveGoldCoins;

    // Back from a battle: a new lobby, a new panel object with a gift of its own.
    Reenter();
    p = OpenGift();
    ASSERT_NE(p, nullptr);
    DrawUntil(p, 0, false, 0);
    Press(p->btn_AdDouble);
    AdNetworkManager::ApplyReward(10);
    EXPECT_TRUE(OnStack(UIPanelType::UIGetPrizePanel)) << "the new panel heard the reward";
    // The first panel held a gold gift as well, so if it still listened the gain would be 24.
    EXPECT_EQ(Live().ReviveGoldCoins, gold + 12) << "paid once, by the new panel only";
    Step(90);
    EXPECT_EQ(Top(), kLobbyTop);
}
