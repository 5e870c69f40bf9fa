// The try-gun offer on the real battle scene: early Mission-mode levels only, a gun the player
// has neither cards nor levels of, on view for a few seconds.
#include <gtest/gtest.h>

#include "BattleFixture.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "foundation/GunData.h"
#include "foundation/GunDataManager.h"

class TryGunTest : public BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        save.WeaponLevelList.assign(27, 0);
        save.WeaponLevelList[0] = 1;
        save.WeaponCardNumList.assign(27, 0);
    }
    // A seed whose first draw is above one half, so the offer is made.
    static void SeedForAnOffer() {
        for (uint64_t s = 1;; ++s) {
            engine::Random::Seed(s);
            if (engine::Random::Value() > 0.5f) {
                engine::Random::Seed(s);
                return;
            }
        }
    }
    engine::GameObject* Offer() { return Hud()->GetTryWeapon.Get(); }
    void OfferAtLevelFive() {
        Enter();
        PastThePick();
        Live().wave = 5;
        SeedForAnOffer();
        Hud()->InitTryWeapon();
        ASSERT_TRUE(Hud()->canShowTryWeapon);
    }
};

TEST_F(TryGunTest, OfferedOnlyFromLevelThreeToTwentyForAGunNotOwned) {
    const struct {
        int level;
        GameEnum::ModeType mode;
        bool ownsAll, offered;
    } cases[] = {
        {2, GameEnum::ModeType::Mission, false, false}, {3, GameEnum::ModeType::Mission, false, true},
        {20, GameEnum::ModeType::Mission, false, true}, {21, GameEnum::ModeType::Mission, false, false},
        {5, GameEnum::ModeType::Hero, false, false},    {5, GameEnum::ModeType::Mission, true, false}};
    Enter();
    PastThePick();
    UICharacterPanel* hud = Hud();
    for (const auto& c : cases) {
        hud->Mode = c.mode;
        hud->LastgunDatas.clear();
        hud->canShowTryWeapon = false;
        Live().wave = c.level;
        Live().WeaponCardNumList.assign(27, 0);
        if (c.ownsAll) Live().WeaponCardNumList.assign(27, 1);
        SeedForAnOffer();
        hud->InitTryWeapon();
        EXPECT_EQ(hud->canShowTryWeapon, c.offered) << c.level;
        if (!c.offered) continue;
        auto gun = GunDataManager::GetGunInfo(hud->randomRealid);
        ASSERT_TRUE(gun);
        EXPECT_EQ(Live().WeaponLevelList[gun->ID - 1] + Live().WeaponCardNumList[gun->ID - 1], 0);
    }
}

TEST_F(TryGunTest, NoBeforeItSlidesInClosesItForTheBattle) {
    ASSERT_NO_FATAL_FAILURE(OfferAtLevelFive());
    UICharacterPanel* hud = Hud();
    const float home = hud->TryWeaponInitPos.x;
    EXPECT_TRUE(Offer()->ActiveSelf());
    EXPECT_NEAR(Offer()->GetTransform()->LocalPosition().x, home + 1000.f, 0.5f) << "waits off screen";
    EXPECT_FALSE(hud->text_TryWeaponTitle->GetText().empty());
    hud->CloseTryWeapon();  // the no button, before the offer has come into view
    EXPECT_TRUE(hud->HaveClickNo);
    StepSeconds(10.f);  // past the timing routine's end
    EXPECT_FALSE(Offer()->ActiveSelf());
    EXPECT_NEAR(Offer()->GetTransform()->LocalPosition().x, home + 1000.f, 0.5f);
}

TEST_F(TryGunTest, TryTakesTheOfferedGunAndTheOfferGoesByItself) {
    ASSERT_NO_FATAL_FAILURE(OfferAtLevelFive());
    UICharacterPanel* hud = Hud();
    const float home = hud->TryWeaponInitPos.x;
    StepSeconds(5.6f);
    EXPECT_NEAR(Offer()->GetTransform()->LocalPosition().x, home, 0.5f) << "in view after 5 s";
    Click("TryButton");
    EXPECT_EQ(Hero()->RealMainWeaponId, hud->randomRealid);
    EXPECT_TRUE(hud->HaveClickNo);
    StepSeconds(4.f);
    EXPECT_FALSE(Offer()->ActiveSelf());

    // Left alone, the offer closes itself 3.5 s after it came into view.
    hud->HaveClickNo = false;
    hud->LastgunDatas.clear();
    SeedForAnOffer();
    hud->InitTryWeapon();
    StepSeconds(5.6f + 3.5f);
    EXPECT_TRUE(hud->HaveClickNo);
}
