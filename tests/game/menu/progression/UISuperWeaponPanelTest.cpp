#include <gtest/gtest.h>

#include "engine/core/Templates.h"
#include "engine/ui/UIFactory.h"
#include "foundation/EventCenter.h"
#include "foundation/GunData.h"
#include "foundation/IPrizeShow.h"
#include "foundation/MyGame.h"
#include "game/menu/progression/ProgressionFixture.h"
#include "menu/progression/UISuperWeaponPanel.h"

namespace {
// Stands for the prize pop-up: grants the gun cards as the real one does.
class PrizeStandIn : public UIBase, public IPrizeShow {
public:
    void OpenShowPanel(int openwhitch, int num, bool Skill, int level, int id) override {
        // These are the arguments a gun purchase must pass; a wrong one fails the test from inside
        // the pop-up.
        EXPECT_EQ(openwhitch, 2);
        EXPECT_FALSE(Skill);
        EXPECT_EQ(level, 3);
        SaveData::Instance()->WeaponCardNumList[id - 1] += num;
        ++opened;
    }
    // Shared by all instances because the panel creates the pop-up itself and the test holds no
    // pointer to it. It outlives a test, so WithPrizeScreen() sets it back to zero.
    static inline int opened = 0;
};
}  // namespace

class UISuperWeaponPanelTest : public ProgressionFixture {
protected:
    void SetUp() override {
        ProgressionFixture::SetUp();
        save.WeaponCardNumList.assign(27, 0);
        save.WeaponLevelList.assign(27, 0);
    }
    void WithPrizeScreen() {
        PrizeStandIn::opened = 0;
        engine::Templates::Register("Prefabs/UIPanelType/UIGetPrizePanel", [] {
            engine::GameObject* go = engine::UIFactory::CreateRect("UIGetPrizePanel", nullptr);
            go->AddComponent<PrizeStandIn>();
            return go;
        });
    }
    std::vector<int> FourStars() {
        std::vector<int> out;
        // Keeps the order of the gun table, which is also the order in which the shop is expected
        // to offer them.
        for (const auto& g : MyGame::Instance()->m_gunData)
            if (g->Star == 4) out.push_back(g->ID);
        return out;
    }
    UISuperWeaponPanel* OpenShop() { return Open<UISuperWeaponPanel>(UIPanelType::UISuperWeaponPanel); }
};

TEST_F(UISuperWeaponPanelTest, OffersTheUnownedFourStarGunsAndLeftFromTheFirstShowsTheLast) {
    Enter();
    auto four = FourStars();
    ASSERT_GE(four.size(), 3u);
    // Set before the shop is first opened, since that is when the offered list is drawn up.
    Live().WeaponCardNumList[four[1] - 1] = 5;  // owned: not offered
    UISuperWeaponPanel* p = OpenShop();
    ASSERT_NE(p, nullptr);
    std::vector<int> expect = four;
    expect.erase(expect.begin() + 1);
    EXPECT_EQ(p->NeedShowGunID, expect);
    EXPECT_TRUE(p->BuyItem->ActiveSelf());
    EXPECT_FALSE(p->SoldOut->ActiveSelf());
    EXPECT_EQ(p->text_Name->GetText(), MyGame::Instance()->m_gunData[expect[0] - 1]->Name);
    // Stepping left from index 0 wraps to the last gun, and stepping right from there wraps back
    // to 0.
    p->Left();
    EXPECT_EQ(p->index, static_cast<int>(expect.size()) - 1);
    EXPECT_EQ(p->text_Name->GetText(), MyGame::Instance()->m_gunData[expect.back() - 1]->Name);
    p->Right();
    EXPECT_EQ(p->index, 0);
}

TEST_F(UISuperWeaponPanelTest, ExactGoldBuysThirtyCardsWithoutFightPowerAndTellsTheStageTab) {
    WithPrizeScreen();
    Enter();
    auto four = FourStars();
    const auto& gun = MyGame::Instance()->m_gunData[four[0] - 1];
    SaveData& s = Live();
    // Exactly the price, so the purchase must be allowed and must leave zero.
    s.ReviveGoldCoins = gun->Price;
    s.FightPower = 50;
    UISuperWeaponPanel* p = OpenShop();
    int told = 0;
    auto listen = CallBack<int>([&](int id) { told = id; });
    // Listens just around the purchase; the callback writes to a local, so it is removed straight
    // after.
    EventCenter::AddListener(EventTypeEnum::OutUseSuperWeapon, listen);
    p->BuyWeapon();
    EventCenter::RemoveListener(EventTypeEnum::OutUseSuperWeapon, listen);
    EXPECT_EQ(s.ReviveGoldCoins, 0);
    // Unlike upgrades paid with money, buying a gun adds nothing to fight power.
    EXPECT_EQ(s.FightPower, 50);
    EXPECT_EQ(s.WeaponCardNumList[four[0] - 1], 30);
    EXPECT_EQ(PrizeStandIn::opened, 1);
    EXPECT_EQ(told, four[0]);
    EXPECT_EQ(s.mainWeaponID, four[0]) << "the stage tab picked it";
    EXPECT_EQ(p->NeedShowGunID.size(), four.size() - 1);
}

TEST_F(UISuperWeaponPanelTest, BuyingTheLastGunShowsSoldOut) {
    WithPrizeScreen();
    auto four = FourStars();
    // A level of 1 without cards counts as owned, so every four-star gun but the first is left out
    // and one remains for sale.
    for (size_t k = 1; k < four.size(); ++k) save.WeaponLevelList[four[k] - 1] = 1;
    save.ReviveGoldCoins = 1000000;
    Enter();
    UISuperWeaponPanel* p = OpenShop();
    ASSERT_EQ(p->NeedShowGunID.size(), 1u);
    p->BuyWeapon();
    EXPECT_TRUE(p->NeedShowGunID.empty());
    EXPECT_FALSE(p->BuyItem->ActiveSelf());
    EXPECT_TRUE(p->SoldOut->ActiveSelf());
}

TEST_F(UISuperWeaponPanelTest, ShortGoldTipsAndTheRealPrizeScreenGrantsTheCards) {
    Enter();
    auto four = FourStars();
    const int price = MyGame::Instance()->m_gunData[four[0] - 1]->Price;
    SaveData& s = Live();
    s.ReviveGoldCoins = price - 1;
    UISuperWeaponPanel* p = OpenShop();
    ClearTip();
    p->BuyWeapon();
    EXPECT_EQ(TipShown(), "Not enough gold!");
    s.ReviveGoldCoins = price;
    p->BuyWeapon();  // the game's own prize pop-up takes the gold and grants 30 cards
    EXPECT_EQ(s.ReviveGoldCoins, 0);
    EXPECT_EQ(s.WeaponCardNumList[four[0] - 1], 30);
    EXPECT_EQ(p->NeedShowGunID.size(), four.size() - 1);
}

TEST_F(UISuperWeaponPanelTest, AGunThatGotCardsAfterTheFirstEntryIsStillOfferedAndAddsThirtyMore) {
    WithPrizeScreen();
    save.ReviveGoldCoins = 1000000;
    Enter();
    auto four = FourStars();
    UISuperWeaponPanel* p = OpenShop();
    p->ClosePanel();
    Step(5);
    // The offered list was made on the first entry and is not filtered again on the second, so the
    // gun stays for sale. Its 4 cards are kept and 30 are added, giving 34.
    Live().WeaponCardNumList[four[0] - 1] = 4;  // a box gave cards meanwhile
    OpenShop();
    EXPECT_EQ(p->NeedShowGunID.front(), four[0]);
    p->BuyWeapon();
    EXPECT_EQ(Live().WeaponCardNumList[four[0] - 1], 34);
}
