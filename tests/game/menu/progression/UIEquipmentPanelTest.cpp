/*
 * The equipment screen is tested from saved data to screen and back. Each test fills the 44 saved
 * entries, enters the lobby and opens the panel, which turns them into 8 slots and 36 bag cells;
 * it then drags, sells, strengthens or previews items and checks the items, the money, the fight
 * power and the saved entries. Entries have to be set before the lobby is entered, or else copied
 * into the live save by hand before the panel opens.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/ui/PointerEventData.h"
#include "foundation/EquipData.h"
#include "foundation/EquipskillData.h"
#include "foundation/MyGame.h"
#include "game/menu/progression/ProgressionFixture.h"
#include "menu/progression/Inventory.h"
#include "menu/progression/InventoryItem.h"
#include "menu/progression/UIEquipmentPanel.h"

namespace {
OneEquipData Equip(int id, int star, float p1 = 0, float p2 = 0, float p3 = 0, float p4 = 0) {
    // The saved ID packs two numbers: equipment 3 with 2 stars is 32. The star count must stay a
    // single digit for this to be split again.
    return OneEquipData{id * 10 + star, p1, p2, p3, p4};
}
}  // namespace

class UIEquipmentPanelTest : public ProgressionFixture {
protected:
    void SetUp() override {
        ProgressionFixture::SetUp();
        // 8 slots and 36 bag cells make 44 entries, all empty with ID 0.
        save.EquipSaveDatas.assign(44, OneEquipData{});
    }
    // Slot k is entry k; bag cell c is entry c + 8.
    void Slot(int k, OneEquipData d) { save.EquipSaveDatas[k] = d; }
    void Bag(int c, OneEquipData d) { save.EquipSaveDatas[c + 8] = d; }
    UIEquipmentPanel* OpenEquipment() {
        auto* p = Open<UIEquipmentPanel>(UIPanelType::UIEquipmentPanel, 20);  // the bag is built after 0.1 s
        return p;
    }
    InventoryItem* BagItem(UIEquipmentPanel* p, int c) { return p->allInventories[c]->Item(); }
    InventoryItem* SlotItem(UIEquipmentPanel* p, int k) { return p->allEquipments[k]->Item(); }
    // A drag of `from` released over `over`.
    static void Drag(InventoryItem* from, engine::GameObject* over) {
        engine::PointerEventData e;
        from->OnBeginDrag(e);
        // What lies under the pointer is read at the end of the drag. A null object stands for a
        // release over nothing.
        e.pointerCurrentRaycast.gameObject = over;
        from->OnEndDrag(e);
    }
    // Reads the running save and not the prepared one, so it shows what the panel has written.
    static const OneEquipData& Saved(int entry) { return SaveData::Instance()->EquipSaveDatas[entry]; }
};

TEST_F(UIEquipmentPanelTest, SavedEntriesFillSlotsAndBagAndEmptyIdsStayEmpty) {
    Slot(0, Equip(12, 3, 30, 90, 6, 6));
    // Dividing by ten gives equipment 0 for both 9 and -9, which counts as empty even though the
    // properties are filled. The 123 in the third cell splits into equipment 12 with 3 stars.
    Bag(0, OneEquipData{9, 1, 1, 1, 1});
    Bag(1, OneEquipData{-9, 1, 1, 1, 1});
    Bag(2, OneEquipData{123, 1, 2, 3, 4});
    Enter();
    UIEquipmentPanel* p = OpenEquipment();
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(p->allEquipments.size(), 8u);
    ASSERT_EQ(p->allInventories.size(), 36u);
    for (int k = 0; k < 8; ++k) EXPECT_EQ(p->allEquipments[k]->inventoryIndex, 1000 + k);
    for (int c = 0; c < 36; ++c) EXPECT_EQ(p->allInventories[c]->inventoryIndex, c);
    EXPECT_FALSE(BagItem(p, 0)->Shown()) << "ID 9 is empty";
    EXPECT_FALSE(BagItem(p, 1)->Shown()) << "ID -9 is empty";
    InventoryItem* it = BagItem(p, 2);
    ASSERT_TRUE(it->Shown());
    EXPECT_EQ(it->EquipId(), 12);
    EXPECT_EQ(it->star, 3);
    EXPECT_FLOAT_EQ(it->currentPropertyValue4, 4.f);
    EXPECT_EQ(it->currentStrengthenPrice, 800 * 3);
    EXPECT_EQ(it->stars.size(), 2u);
    EXPECT_EQ(p->text_TotalName[0]->GetText(), "ATK");
    // The totals take in equipped items alone: the bag item's second property of 2 would have made
    // this 92.
    EXPECT_EQ(p->text_TotalValue[1]->GetText(), ":<color=#FF0000>90</color>");
}

TEST_F(UIEquipmentPanelTest, DragEndCases) {
    struct Case {
        const char* name;
        OneEquipData from;  // in bag cell 0 (or slot 0 when fromSlot)
        bool fromSlot;
        OneEquipData onto;  // in bag cell 1 (or slot 1 when ontoSlot); ID 0: an empty cell
        bool ontoSlot;
        int power;     // fight-power change
        int sourceId;  // saved ID of the source cell afterwards
        int targetId;  // saved ID of the target cell afterwards
    };
    // Power changes when an item crosses between bag and slots, by an amount set by its stars: 200
    // for one star, 2000 for four and 3000 for five. Putting the 1-star item in place of the
    // 5-star one thus costs 2800. Twins merge when both lie in the bag and have fewer than five
    // stars, 32 and 32 giving 33; otherwise they swap.
    const Case cases[] = {
        {"merge 2 to 3 stars", Equip(3, 2, 13, 0, 0, 5), false, Equip(3, 2, 12, 0, 0, 4), false, 0, 0, 33},
        {"5-star twins swap", Equip(3, 5, 1), false, Equip(3, 5, 2), false, 0, 35, 35},
        {"a slot twin swaps", Equip(3, 2, 1), false, Equip(3, 2, 2), true, 0, 32, 32},
        {"bag to empty slot", Equip(4, 4, 0, 30), false, OneEquipData{}, true, 2000, 0, 44},
        {"slot back to bag", Equip(4, 4, 0, 30), true, OneEquipData{}, false, -2000, 0, 44},
        {"1-star onto a 5-star slot", Equip(1, 1), false, Equip(2, 5), true, 200 - 3000, 25, 11},
        {"slot to slot", Equip(1, 3), true, Equip(2, 2), true, 0, 22, 13},
        {"bag to bag", Equip(1, 3), false, OneEquipData{}, false, 0, 0, 13},
    };
    for (const Case& k : cases) {
        // Every case gets a fresh lobby and an emptied save, so no item or power change carries
        // over to the next.
        SetUp();
        (k.fromSlot ? save.EquipSaveDatas[0] : save.EquipSaveDatas[8]) = k.from;
        (k.ontoSlot ? save.EquipSaveDatas[1] : save.EquipSaveDatas[9]) = k.onto;
        save.FightPower = 10000;
        Enter();
        UIEquipmentPanel* p = OpenEquipment();
        ASSERT_NE(p, nullptr) << k.name;
        Inventory* src = k.fromSlot ? p->allEquipments[0].Get() : p->allInventories[0].Get();
        Inventory* dst = k.ontoSlot ? p->allEquipments[1].Get() : p->allInventories[1].Get();
        // A filled cell is hit through the item on it, an empty one through the cell itself, and
        // the drop has to find the same target either way.
        engine::GameObject* over = k.onto.ID != 0 ? dst->Item()->GetGameObject() : dst->GetGameObject();
        ForgetSounds();
        Drag(src->Item(), over);
        EXPECT_EQ(Live().FightPower, 10000 + k.power) << k.name;
        EXPECT_EQ(Saved(k.fromSlot ? 0 : 8).ID, k.sourceId) << k.name;
        EXPECT_EQ(Saved(k.ontoSlot ? 1 : 9).ID, k.targetId) << k.name;
        EXPECT_FALSE(p->followItem->GetGameObject()->ActiveSelf()) << k.name;
        if (std::string(k.name) == "merge 2 to 3 stars") {
            InventoryItem* x = dst->Item();
            EXPECT_EQ(x->star, 3);
            // The target's own 12 would have given 18, so the result is built from the dragged
            // item. Values grow with the stars, by 3 / 2 here, and the prices follow the same
            // rule: 700 / 2 x 3 is 1050.
            EXPECT_FLOAT_EQ(x->currentPropertyValue1, 19.5f) << "the dragged item's 13 x 3 / 2";
            EXPECT_FLOAT_EQ(x->currentPropertyValue4, 7.5f);
            EXPECT_EQ(x->currentStrengthenPrice, 350 * 2 / 2 * 3);
            EXPECT_EQ(x->currentSellPrice, 175 * 2 / 2 * 3);
            EXPECT_TRUE(Played("GiftReiceve"));
            EXPECT_FLOAT_EQ(Saved(9).Property1, 19.5f);
            Step(30);  // the merge animation ends with the target shown
            EXPECT_TRUE(x->img_Icon->Enabled());
        }
        TearDown();
    }
}

TEST_F(UIEquipmentPanelTest, ADropOnNothingMovesNothing) {
    Bag(0, Equip(1, 1));
    Enter();
    UIEquipmentPanel* p = OpenEquipment();
    Drag(BagItem(p, 0), nullptr);
    // The panel background is a real object but no cell or item, so it must count as a miss just
    // like null.
    Drag(BagItem(p, 0), p->panelBg.Get());
    EXPECT_TRUE(BagItem(p, 0)->Shown());
    EXPECT_EQ(Saved(8).ID, 11);
}

TEST_F(UIEquipmentPanelTest, SellingTheOnlyEquippedThreeStarItemPaysLowersPowerAndClearsTotals) {
    Slot(2, Equip(5, 3, 30, 0, 0, 9));
    save.FightPower = 5000;
    save.PlayerMoney = 10;
    Enter();
    UIEquipmentPanel* p = OpenEquipment();
    engine::PointerEventData click;
    // The click picks the item that Sell() then acts on. Slots are numbered from 1000, so slot 2
    // is 1002.
    SlotItem(p, 2)->OnPointerClick(click);
    EXPECT_EQ(p->currentSelectInventoryIndex, 1002);
    p->Sell();
    SaveData& s = Live();
    // The sale pays 225 for each of the three stars, 675 in all, and takes away the 1200 power of
    // a 3-star item. With nothing left equipped, the totals become empty texts and not zeros.
    EXPECT_EQ(s.PlayerMoney, 10 + 225 * 3);
    EXPECT_EQ(s.FightPower, 5000 - 1200);
    EXPECT_EQ(Saved(2).ID, 0);
    for (auto& t : p->text_TotalValue) EXPECT_EQ(t->GetText(), "");
    EXPECT_FALSE(p->inventoryInfoPanel->ActiveSelf());
}

TEST_F(UIEquipmentPanelTest,
       StrengthenRerollsWithinHalfToOneAndAHalfTimesAndIgnoresClicksWhileItsEffectPlays) {
    Bag(4, Equip(5, 3, 30, 0, 0, 9));
    save.PlayerMoney = 100000;
    Enter();
    // A fixed seed makes the roll repeatable, yet the checks accept the whole range: half to one
    // and a half times 30 is 15 to 45.
    engine::Random::Seed(7);
    UIEquipmentPanel* p = OpenEquipment();
    InventoryItem* it = BagItem(p, 4);
    p->ShowItemInfo(4, it);
    p->Strengthen();
    const float atk = it->currentPropertyValue1;
    EXPECT_GE(atk, 15.f);
    EXPECT_LE(atk, 45.f);
    EXPECT_FLOAT_EQ(atk * 10.f, std::nearbyint(atk * 10.f)) << "one decimal";
    // One attempt costs 450 per star, 1350 for three. Bag cell 4 is entry 12 in the save, which
    // must hold the new value at once.
    EXPECT_EQ(Live().PlayerMoney, 100000 - 450 * 3);
    EXPECT_FLOAT_EQ(Saved(12).Property1, atk);
    // While the effect plays: strengthen logs and does nothing, sell does nothing.
    engine::Log::ClearCaptured();
    // No frame passes between the two calls, so the effect is still running. Unchanged money shows
    // that neither a second roll nor a sale took place.
    p->Strengthen();
    p->Sell();
    EXPECT_EQ(Live().PlayerMoney, 100000 - 450 * 3);
    EXPECT_TRUE(it->Shown());
    EXPECT_TRUE(engine::Log::Contains("你点的太快啦！"));
}

TEST_F(UIEquipmentPanelTest, TheHandLoopsBetweenTwinsInTheFirstElevenCellsOnly) {
    struct Case {
        int a, b;
        bool hand;
    };
    // Cells count from 0, so the first eleven are 0 to 10: the pair 3 and 9 fits, while 11 is one
    // too far. The hand moves from the later twin to the earlier one.
    for (Case k : {Case{3, 9, true}, Case{3, 11, false}}) {
        SetUp();
        Bag(k.a, Equip(3, 2));
        Bag(k.b, Equip(3, 2));
        Enter();
        UIEquipmentPanel* p = OpenEquipment();
        EXPECT_EQ(p->firstTutorialHand->ActiveSelf(), k.hand) << k.b;
        if (k.hand) {
            EXPECT_EQ(p->posStart, BagItem(p, k.b)->GetTransform()->Position());
            EXPECT_EQ(p->posEnd, BagItem(p, k.a)->GetTransform()->Position());
        }
        TearDown();
    }
}

TEST_F(UIEquipmentPanelTest, ReopeningWithoutAChangeKeepsTheCells) {
    Bag(0, Equip(1, 1));
    Enter();
    UIEquipmentPanel* p = OpenEquipment();
    engine::GameObject* cell5 = p->allInventories[5]->GetGameObject();
    p->ClosePanel();
    Step(10);
    engine::Log::ClearCaptured();
    OpenEquipment();
    // The same object at the same place means that the cells were kept and not built again. The
    // log was cleared before reopening, so the message belongs to this second opening.
    EXPECT_EQ(p->allInventories[5]->GetGameObject(), cell5);
    EXPECT_TRUE(engine::Log::Contains("本次打开装备栏，装备数据没有发生改变!"));
}

TEST_F(UIEquipmentPanelTest, ThePreviewCellIsNeverSavedOverSlotSeven) {
    Slot(7, Equip(2, 4, 0, 320));
    Bag(0, Equip(1, 1));
    Enter();
    UIEquipmentPanel* p = OpenEquipment();
    p->ShowItemInfo(0, BagItem(p, 0));
    // A bag cell is saved at its index plus 8, so an index of -1 would land on entry 7, the last
    // slot. That slot is filled here to show that saving the preview leaves it alone.
    ASSERT_EQ(p->InventoryItemInfo->inventoryIndex, -1);
    p->SaveEquipData(p->InventoryItemInfo.Get());
    EXPECT_EQ(Saved(7).ID, 24);
    EXPECT_FLOAT_EQ(Saved(7).Property2, 320.f);
}

TEST_F(UIEquipmentPanelTest, SkillLinesAndIconsOfEquippedItems) {
    Enter();
    // A skill with only hp and count: "HP :" then "NUM:", cooldown cDmax.
    auto& skills = MyGame::Instance()->m_equipskillDatas;
    // Without damage the two skill lines move up to hp and count.
    skills[0]->Damage = 0;
    Slot(0, Equip(1, 1, 0, 40));
    Slot(1, Equip(9, 1));  // the same skill as equipment 1
    Slot(2, Equip(3, 1));  // skill 3
    // The slots were filled after the lobby was entered, so they are copied into the live save
    // before the panel reads it.
    Live().EquipSaveDatas = save.EquipSaveDatas;
    UIEquipmentPanel* p = OpenEquipment();
    InventoryItem* helmet = SlotItem(p, 0);
    EXPECT_EQ(helmet->currentShowSkillName1, "HP :");
    // The skill's hp of 50 is separate from the item's own hp of 40, which appears in the property
    // lines checked at the end.
    EXPECT_FLOAT_EQ(helmet->currentShowSkillValue1, 50.f);
    EXPECT_EQ(helmet->currentShowSkillName2, "NUM:");
    EXPECT_FLOAT_EQ(helmet->currentShowSkillValue2, 2.f);
    EXPECT_FLOAT_EQ(helmet->currentSkillCD, 12.f);
    // Three equipped items give two entries, because equipment 1 and 9 share a skill and it is
    // listed once.
    EXPECT_EQ(p->skillIndexs, (std::vector<int>{1, 3}));
    EXPECT_EQ(p->skillIcons.size(), 1u) << "the first icon plus one copy";
    p->ShowItemInfo(1000, helmet);
    // The info panel uses its second line for the cooldown, although the item's own second line is
    // the count.
    EXPECT_EQ(p->text_SkillName2->GetText(), "CD :");
    EXPECT_EQ(p->text_SkillValue2->GetText(), "12s");
    EXPECT_EQ(p->text_SkillName1->GetText(), "HP :");
    EXPECT_EQ(p->text_InfoValue[1]->GetText(), "<color=#FF0000>40</color>");
}
