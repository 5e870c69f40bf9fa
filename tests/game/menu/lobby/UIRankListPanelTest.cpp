/*
 * Opens the rank list and checks its rows, the gold reward and the opening scroll. The reward
 * comes from the gap between FightPower and LastAddRankPower, and claiming closes that gap. Rows
 * are kept while the fight power is unchanged and rebuilt after a rise, which is why tests compare
 * row objects as well as texts. OpenRank steps past the wait so that the rows exist when it
 * returns.
 */
#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "engine/tween/Tweens.h"
#include "game/menu/lobby/LobbySystemsFixture.h"
#include "menu/lobby/UIRankListPanel.h"

namespace {
// A path that is not found gives "?", which fails the comparison instead of crashing. A child that
// is found must carry a Text.
std::string TextOf(engine::GameObject* row, const char* path) {
    engine::Transform* t = row->GetTransform()->Find(path);
    return t ? t->GetGameObject()->GetComponent<engine::Text>()->GetText() : "?";
}
std::string Amount(const engine::Ref<engine::Image>& button) {
    return TextOf(button->GetGameObject(), "Amount");
}
}  // namespace

class UIRankListPanelTest : public LobbySystemsFixture {
protected:
    UIRankListPanel* OpenRank() {
        auto* p = Open<UIRankListPanel>(UIPanelType::UIRankListPanel);
        Step(40);  // past the wait, into the scroll
        return p;
    }
    // The extra frames let the close finish before the panel is opened again.
    void CloseRank(UIRankListPanel* p) {
        p->Close();
        Step(3);
    }
    std::vector<std::string> Ranks(const std::vector<engine::Ref<engine::GameObject>>& rows) {
        std::vector<std::string> out;
        for (auto& r : rows) out.push_back(TextOf(r.Get(), "Rank"));
        return out;
    }
    // Both ends are included: Numbered(1, 6) runs from NO.1 to NO.6.
    static std::vector<std::string> Numbered(int from, int to) {
        std::vector<std::string> out;
        for (int r = from; r <= to; ++r) out.push_back("NO." + std::to_string(r));
        return out;
    }
};

TEST_F(UIRankListPanelTest, RowsAroundThePlayerForRanksOneThreeAndTwoHundredFifty) {
    // A fixed seed makes the random powers, and with them the list, the same in every run.
    engine::Random::Seed(7);
    save.FightPower = 200000;  // always rank 1
    save.PlayerName = "Ash";
    Enter();
    auto* p = OpenRank();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->NowRankNum, 1);
    EXPECT_EQ(p->cha, 3000);
    EXPECT_EQ(Ranks(p->ItemList), Numbered(1, 6));
    EXPECT_EQ(Ranks(p->extraRows), Numbered(7, 36));
    EXPECT_EQ(p->currrentMyIndex, 0);
    EXPECT_EQ(p->playerItem.Get(), p->ItemList[0].Get());
    EXPECT_EQ(TextOf(p->playerRow.Get(), "Name"), "Me: Ash");
    EXPECT_EQ(Live().LastRank, 1);
    for (int k = 1; k < 50; ++k) EXPECT_LE(p->randomPower[k - 1], p->randomPower[k]);

    Step(130);  // the scroll is over
    struct Case {
        int rank, rows, index;
    };
    // Up to four rows stand above the player and five below. Rank 3 has only two above, so 2 + 1 +
    // 5 = 8 rows from NO.1; rank 250 has 4 + 1 + 5 = 10 rows, NO.246 to NO.255, with the 30 extra
    // rows running on from NO.256 to NO.285.
    for (Case c : {Case{3, 8, 2}, Case{250, 10, 4}}) {
        p->NowRankNum = c.rank;
        // The rank is set by hand, so needFresh has to be raised as well to make InitChanged build
        // new rows.
        p->needFresh = true;
        p->InitChanged();
        // The count of children is only right after a frame, when the old rows have left the
        // content object.
        Step();
        EXPECT_EQ(p->ItemList.size(), static_cast<size_t>(c.rows)) << c.rank;
        EXPECT_EQ(p->currrentMyIndex, c.index);
        EXPECT_EQ(Ranks(p->ItemList), Numbered(c.rank - c.index, c.rank - c.index + c.rows - 1));
        EXPECT_EQ(Ranks(p->extraRows), Numbered(c.rank - c.index + c.rows, c.rank - c.index + c.rows + 29));
        EXPECT_EQ(TextOf(p->playerRow.Get(), "Rank"), "NO." + std::to_string(c.rank));
        EXPECT_EQ(p->Content->GetTransform()->ChildCount(), 1 + c.rows + 30) << "the old rows are gone";
    }
}

TEST_F(UIRankListPanelTest, TheRewardIsOneGoldPerTenPowerGained) {
    struct Case {
        int gained;
        bool offered;
        const char *one, *two;
    };
    // The division drops the rest before doubling: 125 gained gives 12, and twice that is 24, not
    // 25.
    for (Case c : {Case{9, false, "0", "0"}, Case{10, true, "1", "2"}, Case{125, true, "12", "24"}}) {
        // From the second round on a lobby is already live, so the live copy and `save` both get
        // the new numbers, whichever of them Reenter starts from.
        if (entered_) {
            Live().FightPower = 5000 + c.gained;
            Live().LastAddRankPower = 5000;
        }
        save.FightPower = 5000 + c.gained;
        save.LastAddRankPower = 5000;
        Reenter();
        auto* p = OpenRank();
        EXPECT_EQ(p->moneyButton->GetSprite(), c.offered ? p->sprite_Green : p->sprite_Red) << c.gained;
        EXPECT_EQ(p->DoubleButton->GetSprite(), c.offered ? p->sprite_Double : p->sprite_Red) << c.gained;
        EXPECT_EQ(Amount(p->moneyButton), c.one) << c.gained;
        EXPECT_EQ(Amount(p->DoubleButton), c.two) << c.gained;
    }
}

TEST_F(UIRankListPanelTest, ClaimingThenReopeningKeepsTheListAndARiseRebuildsItOnce) {
    save.FightPower = 5125;
    save.LastAddRankPower = 5000;
    Enter();
    auto* p = OpenRank();
    // This copies the references, so the later comparisons tell whether the very same row objects
    // are still there, not just equal texts.
    const auto rows = p->ItemList;
    p->DoubleGet();
    EXPECT_EQ(MediumManager::Instance()->WhitchAds, 6);
    // DoubleGet only marks which ad is wanted and pays nothing yet. The mark is cleared so that
    // the next call can show that it leaves it alone.
    MediumManager::Instance()->WhitchAds = 0;
    ClickOn(p->moneyButton->GetGameObject());
    EXPECT_EQ(Live().ReviveGoldCoins, 12);
    // The claim moves the base to 5125, and the 5 power left over from 125 are not carried on. The
    // later 5300 thus counts as 175 gained, which makes 17.
    EXPECT_EQ(Live().LastAddRankPower, 5125);
    EXPECT_EQ(p->moneyButton->GetSprite(), p->sprite_Red);
    EXPECT_EQ(Amount(p->DoubleButton), "0");
    p->DoubleGet();
    EXPECT_EQ(MediumManager::Instance()->WhitchAds, 0) << "a red double button does nothing";
    ClickOn(p->moneyButton->GetGameObject());
    EXPECT_EQ(Live().ReviveGoldCoins, 12) << "claimed once";
    CloseRank(p);

    p = OpenRank();
    EXPECT_EQ(p->ItemList, rows) << "no new rank without a fight-power change";
    EXPECT_EQ(p->moneyButton->GetSprite(), p->sprite_Red);
    CloseRank(p);

    Live().FightPower = 5300;
    p = OpenRank();
    EXPECT_NE(p->ItemList, rows);
    EXPECT_EQ(p->extraRows.size(), 30u);
    EXPECT_EQ(Amount(p->moneyButton), "17");
    int playerRows = 0;
    // The player's row hangs under the scroll object and not among the list rows, so the rebuild
    // must remove the old one separately or two would be found.
    for (int c = 0; c < p->scroll->GetTransform()->ChildCount(); ++c)
        playerRows += p->scroll->GetTransform()->GetChild(c)->GetGameObject()->Name() == "PlayerRow";
    EXPECT_EQ(playerRows, 1);
}

TEST_F(UIRankListPanelTest, TheScrollRunsTheRankDownAndLeavingStopsOnlyItsOwnTweens) {
    save.FightPower = 99800;
    Enter();
    float other = 0.f;
    // An endless tween that does not belong to the panel; if closing stopped every tween instead
    // of the panel's own, this one would end too.
    auto lobbyLoop = engine::Tweens::Value(0.f, 1.f, 1.f, [&other](float v) {
                         other = v;
                     }).SetLoops(-1, engine::LoopType::Yoyo);
    auto* p = Open<UIRankListPanel>(UIPanelType::UIRankListPanel);
    EXPECT_TRUE(Shown(p->rotate_Obj));
    EXPECT_FALSE(Shown(p->scroll->GetGameObject()));
    Step(31);  // the wait is at most 0.5 s
    EXPECT_TRUE(Shown(p->scroll->GetGameObject()));
    EXPECT_FALSE(Shown(p->rotate_Obj));
    EXPECT_TRUE(Shown(p->playerItem));
    // A good two seconds later the label has reached the real rank and the bar its end value of 1.
    Step(130);
    EXPECT_EQ(p->_playerRand->GetText(), "NO." + std::to_string(p->NowRankNum));
    EXPECT_FLOAT_EQ(p->barScrollValue, 1.f);
    EXPECT_FALSE(Shown(p->playerItem->GetTransform()->Find("Name")->GetGameObject()));
    CloseRank(p);
    EXPECT_TRUE(lobbyLoop.IsPlaying()) << "the lobby's endless tweens go on";
}
