/*
 * Drives the prize wheel from lobby entry to payout, with the clock pinned to kNow so that the
 * twelve-hour rule gives fixed answers. A round has a strict order: Buy or a PrizeRotate broadcast
 * starts the spin, CanChoose turns true once the offers are up, Choose writes the picked offer
 * into the slot the wheel landed on, and some frames later CanRotate allows the next Buy. The
 * tests keep to that order except where they check that a call out of turn changes nothing.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/io/DateTime.h"
#include "foundation/EventCenter.h"
#include "foundation/ObjectPool.h"
#include "foundation/PrizeDataManager.h"
#include "game/menu/progression/ProgressionFixture.h"
#include "menu/rewards/UIPrizePanel.h"

namespace {
constexpr const char* kNow = "2027-01-10T12:00:00";
// Brings an angle into 0 up to but not including 360. The inner fmod keeps the sign of its input,
// so -30 stays -30, then becomes 330; 725 gives 5, then 365, then 5 again.
float Wrap(float deg) { return std::fmod(std::fmod(deg, 360.f) + 360.f, 360.f); }
}  // namespace

class UIPrizePanelTest : public ProgressionFixture {
protected:
    void SetUp() override {
        ProgressionFixture::SetUp();
        save.NeedShowTutorial = false;
        save.wave = 2;
        save.WeaponLevelList.assign(27, 0);
        save.WeaponLevelList[0] = 1;
        SetClock(kNow);
    }
    UIPrizePanel* Wheel() {
        auto* w = Open<UIPrizePanel>(UIPanelType::UIPrizePanel, 20);  // set-up and the time fetch
        return w;
    }
    void FinishSpin(UIPrizePanel* w) {
        // The assertion returns from this helper only, so after a timeout the calling test is
        // marked failed but still runs on.
        ASSERT_TRUE(StepUntil([&] { return w->CanChoose; }, 2000));
    }
    // A negative argument gives a time in the future: Ago(-60) is 13:00 on the same day. The cast
    // comes first so that the product is computed in 64 bits.
    static engine::DateTime Ago(int minutes) {
        return engine::DateTime::FromTicks(engine::DateTime::Parse(kNow)->Ticks() -
                                           int64_t(minutes) * 60 * engine::DateTime::kTicksPerSecond);
    }
};

TEST_F(UIPrizePanelTest, TheFreeSpinComesBackAfterTwelveFullHours) {
    Enter();
    struct Case {
        engine::DateTime last;
        bool free;
    };
    const engine::DateTime fresh = SaveData::GetDefaultSaveData().LastRotateTime;  // a new record's
    // Against 12:00 the stamps are 00:01, one minute short of twelve hours, then 00:00, exactly
    // twelve, which already counts, and 13:00, a stamp ahead of the clock that must not count as
    // elapsed time.
    for (Case c : {Case{Ago(11 * 60 + 59), false}, Case{Ago(12 * 60), true}, Case{Ago(-60), false},
                   Case{fresh, true}}) {
        SetClock(kNow);
        Live().LastRotateTime = c.last;
        UIPrizePanel* w = Wheel();  // every entry fetches the time again
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->HaveRotatePrize, !c.free) << c.last.Ticks();
        EXPECT_EQ(w->text_Price->GetText(), c.free ? "Free" : "20") << c.last.Ticks();
        EXPECT_FALSE(w->waitRotate->ActiveSelf());
        w->Close();
        Step(5);
    }
}

TEST_F(UIPrizePanelTest, AFreeSpinStampsTheTimeAndBoughtSpinsCostTwentyGold) {
    // With 39 a wrong charge for the free spin would go through and show up as 19.
    save.ReviveGoldCoins = 39;
    Enter();
    UIPrizePanel* w = Wheel();
    w->Buy();
    EXPECT_EQ(Live().LastRotateTime.Ticks(), MediumManager::Instance()->NowTime.Ticks());
    EXPECT_EQ(Live().ReviveGoldCoins, 39);
    EXPECT_FALSE(w->CanRotate);
    FinishSpin(w);
    // Read again after the spin, so the comparison below covers the refused Buy alone.
    const int gold = Live().ReviveGoldCoins;
    w->Buy();  // before the pick: nothing
    EXPECT_EQ(Live().ReviveGoldCoins, gold);
    w->Choose(0);
    Step(40);
    ASSERT_TRUE(w->CanRotate);
    // Exactly the price, the lowest balance that still buys a spin; 19 further down is the highest
    // that doesn't.
    Live().ReviveGoldCoins = 20;
    w->Buy();
    EXPECT_EQ(Live().ReviveGoldCoins, 0);
    FinishSpin(w);
    w->Choose(1);
    Step(40);
    Live().ReviveGoldCoins = 19;
    ClearTip();
    w->Buy();
    EXPECT_EQ(TipShown(), "Not enough gold!");
    // A refused purchase must leave the wheel ready, otherwise the player could not spin after
    // earning more gold.
    EXPECT_TRUE(w->CanRotate);
}

TEST_F(UIPrizePanelTest, EverySlotRestsUnderThePointerAtItsAngle) {
    // Enough for the longest run of the loop: 199 spins at 20 gold cost 3980.
    save.ReviveGoldCoins = 100000;
    Enter();
    UIPrizePanel* w = Wheel();
    std::set<int> seen;
    // Stops as soon as all seven slots have come up. The seed limit keeps the loop finite if one
    // never does, and the size check at the end then fails.
    for (uint64_t seed = 1; seen.size() < 7 && seed < 200; ++seed) {
        engine::Random::Seed(seed);
        w->Buy();
        const int ran = w->ran;
        const float landing = w->ranEuler;
        // Slots are 51.4 degrees wide and the landing angle keeps off their borders. Slot 2 spans
        // 102.8 to 154.2, and the pointer may rest from 107.8 to 147.8.
        EXPECT_GE(landing, 51.4f * ran + 5.f);
        EXPECT_LE(landing, 51.4f * ran + 45.f);
        Step(142);  // one still frame, 72 of full turns, 69 slowing
        // For slots 0 to 6 the landing angle lies between 5 and 353.4, so two nearly equal angles
        // can't end up on opposite sides of the 0/360 seam.
        EXPECT_NEAR(Wrap(w->RotateObj->GetTransform()->LocalEulerAngles().z), Wrap(landing), 0.05f) << ran;
        FinishSpin(w);
        w->Choose(0);
        Step(40);
        seen.insert(ran);
    }
    EXPECT_EQ(seen.size(), 7u);
}

TEST_F(UIPrizePanelTest, OffersFollowTheirOdds) {
    // Fourteen counters let the results 8 to 13 serve as indexes directly.
    int counts[14] = {};
    for (uint64_t s = 1; s <= 20000; ++s) {
        engine::Random::Seed(s);
        ++counts[UIPrizePanel::Get3Choose()];
    }
    // The six odds add up to 1. With 20000 draws the standard deviation is at most about 0.0033,
    // so a margin of 0.012 passes chance variation but catches a shifted weight.
    const double expect[6] = {0.15, 0.02, 0.23, 0.23, 0.05, 0.32};
    for (int r = 8; r <= 13; ++r) EXPECT_NEAR(counts[r] / 20000.0, expect[r - 8], 0.012) << r;
}

TEST_F(UIPrizePanelTest, APickedOfferPaysItsShownAmountAndAnOfferSurvivesAClose) {
    Enter();
    UIPrizePanel* w = Wheel();
    w->Buy();
    FinishSpin(w);
    const int slot = w->ran;
    // Closed during the offer: the offer is still there on the next entry.
    w->Close();
    EXPECT_NE(UIManager::Instance()->GetTopObj(), w);
    EXPECT_TRUE(MediumManager::Instance()->OpenFirstPanel[2]);
    w = Wheel();
    EXPECT_TRUE(w->CanChoose);
    EXPECT_FALSE(w->CanRotate);
    w->prizeDatas3[2] = PrizeDataManager::GetPrizeInfo(10);  // a money row
    // The text is planted separately from the row, so the 1500 paid at the end shows that the
    // payout follows the amount on display.
    w->ChooseTextPool[2]->SetText("1500");
    w->Choose(2);
    EXPECT_EQ(w->prizeDatas[slot]->RewardType, RewardType::Money);
    EXPECT_EQ(w->texts[slot]->GetText(), "1500");
    Step(40);
    const int money = Live().PlayerMoney;
    // Points GetReward back at the slot that Choose has just filled, which pays it without another
    // spin.
    w->ran = slot;
    w->GetReward();
    EXPECT_EQ(Live().PlayerMoney, money + 1500);
}

TEST_F(UIPrizePanelTest, AVideoSpinAsksForRewardFiveAndARewardMidSpinStartsNothing) {
    Enter();
    UIPrizePanel* w = Wheel();
    w->WatchAds();
    EXPECT_EQ(MediumManager::Instance()->WhitchAds, 5);
    EventCenter::Broadcast(EventTypeEnum::PrizeRotate);  // the video was watched
    EXPECT_FALSE(w->CanRotate);
    EXPECT_TRUE(w->IsRotating);
    const float landing = w->ranEuler;
    Step(30);
    EventCenter::Broadcast(EventTypeEnum::PrizeRotate);  // a late second reward
    // A restarted spin would draw a new landing angle, so an unchanged one shows that the second
    // reward was dropped.
    EXPECT_EQ(w->ranEuler, landing);
    w->Close();  // refused during the spin
    EXPECT_EQ(UIManager::Instance()->GetTopObj(), w);
    FinishSpin(w);
    EXPECT_NEAR(Wrap(w->RotateObj->GetTransform()->LocalEulerAngles().z), Wrap(landing), 0.05f);
}

TEST_F(UIPrizePanelTest, AWonBoxOpensTheBoxScreenAndTheOfferWaitsForIt) {
    Enter();
    UIPrizePanel* w = Wheel();
    // Slot, prize and spinning flag are set by hand to the state at the end of a spin, which
    // spares a search for a seed that lands on a box.
    w->ran = 2;
    w->prizeDatas[2] = PrizeDataManager::GetPrizeInfo(3);  // Box1
    w->IsRotating = true;
    w->GetReward();
    UIBase* box = UIManager::Instance()->GetTopObj();
    ASSERT_EQ(box, UIManager::Instance()->GetUI(UIPanelType::UIOpenBoxPanel));
    EXPECT_EQ(MediumManager::Instance()->OpenWhitchBox, 1);
    ASSERT_TRUE(StepUntil([&] { return UIManager::Instance()->GetTopObj() != box; }, 1200));
    EXPECT_FALSE(w->CanChoose) << "the offer comes 0.1 s after the box screen";
    ASSERT_TRUE(StepUntil([&] { return w->CanChoose; }, 12));
    // Each offer starts with a burst from the pool, at the offer, under the wheel, 12 times its size.
    const auto& bursts = ObjectPool::Instance()->cache["Fresh"];
    // Must be an assertion that stops the test, since the loop below indexes three entries.
    ASSERT_EQ(bursts.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        engine::GameObject* b = bursts[i].Get();
        EXPECT_TRUE(b->ActiveSelf());
        EXPECT_EQ(b->GetTransform()->Parent(), w->GetTransform());
        EXPECT_FLOAT_EQ(b->GetTransform()->LocalScale().x, 12.f);
        EXPECT_NEAR(glm::distance(b->GetTransform()->Position(),
                                  w->ChooseImagePool[i]->GetTransform()->Parent()->Position()),
                    0.f, 0.01f);
    }
    Step(100);  // collected again after 1.5 s
    for (const auto& b : bursts) EXPECT_FALSE(b->ActiveSelf());
}
