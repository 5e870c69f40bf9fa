/*
 * Fills an equipment widget from the panel's catalogue, changes its stats and carries its contents
 * between cells by drag and drop. The four filling methods all go through Prepare, which needs the
 * UIEquipmentPanel, and give up when it fails. A drop moves values, not widgets: the drag shows a
 * floating copy, then OnEndDrag merges, swaps or moves the numbers and saves both cells through
 * the panel. Cell indices from 1000 up are equip slots, and they decide whether two items may
 * merge and how the fight power changes.
 */
#include "menu/progression/InventoryItem.h"

#include <cfenv>
#include <cmath>

#include "engine/core/FindObjects.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "foundation/AudioMananger.h"
#include "foundation/EquipData.h"
#include "foundation/EquipskillData.h"
#include "menu/progression/Inventory.h"
#include "menu/progression/UIEquipmentPanel.h"

namespace {
constexpr int kMaxStar = 5;
constexpr int kSlotBase = 1000;
}  // namespace

// Fight power an equipped item adds for its star count. OnEndDrag uses the differences: replacing
// a 2-star item by a 3-star one gives 1200 - 500 = 700. A star outside 1 to 5 counts as 0.
int InventoryItem::PowerOfStar(int star) {
    switch (star) {
        case 1:
            return 200;
        case 2:
            return 500;
        case 3:
            return 1200;
        case 4:
            return 2000;
        case 5:
            return 3000;
        default:
            return 0;
    }
}

// Keeps one decimal: 1.25 becomes 1.2 and 1.75 becomes 1.8.
float InventoryItem::Round1(float v) {
    // nearbyint follows the default rounding mode: halves go to the even digit.
    return static_cast<float>(std::nearbyint(static_cast<double>(v) * 10.0) / 10.0);
}

// Prefers the panel above this widget and falls back to a search of the scene for a widget that
// has none among its parents. The result can still be null, so callers check it.
UIEquipmentPanel* InventoryItem::equipPanel() {
    if (!panel_) panel_ = GetGameObject()->GetComponentInParent<UIEquipmentPanel>();
    if (!panel_) {
        auto all = engine::FindObjectsOfType<UIEquipmentPanel>(true);
        if (!all.empty()) panel_ = all.front();
    }
    return panel_.Get();
}

int InventoryItem::EquipId() const { return information.equipData ? information.equipData->ID : 0; }

// Looked up afresh on each call and null when the widget sits in no cell; callers test for that.
Inventory* InventoryItem::Cell() const { return GetGameObject()->GetComponentInParent<Inventory>(); }

// firstStar is the first star itself, so stars holds only the copies: 3 stars means 2 clones. The
// old clones are destroyed first, which lets this run again after each change of star.
void InventoryItem::DrawStars() {
    if (maxSign) maxSign->GetGameObject()->SetActive(star == kMaxStar);
    for (auto& s : stars)
        if (s) engine::World::Get().Destroy(s.Get());
    stars.clear();
    if (!firstStar) return;
    engine::Transform* parent = starParent ? starParent->GetTransform() : firstStar->GetTransform()->Parent();
    for (int k = 1; k < star; ++k)
        if (engine::GameObject* copy = engine::Templates::Clone(firstStar->GetGameObject(), parent))
            stars.push_back(copy);
}

// Common first step of every fill. On failure it returns false before changing anything, so the
// widget keeps its former item. On success the callers dereference information.equipData at once,
// so a catalogue entry must have one.
bool InventoryItem::Prepare(int itemId, int itemStar) {
    UIEquipmentPanel* panel = equipPanel();
    if (!panel || !panel->TryGetInformationById(itemId)) {
        engine::Log::Error("初始化装备信息错误：未找到与ID：" + std::to_string(itemId) + "对应的装备信息！");
        return false;
    }
    information = panel->GetInformationById(itemId);
    // Raising the star to at least 1 also keeps UpStar's divisions by the old star away from zero.
    star = itemStar < 1 ? 1 : itemStar;
    DrawStars();
    if (img_Icon) img_Icon->SetSprite(information.equipIconSprite);
    return true;
}

// Builds a fresh item: each stat and both prices are the catalogue value times the star, so Damage
// 12 at 3 stars gives 36.
void InventoryItem::InitInventoryItem(int itemId, int itemStar) {
    if (!Prepare(itemId, itemStar)) return;
    const EquipData& e = *information.equipData;
    const float s = static_cast<float>(star);
    currentPropertyValue1 = static_cast<float>(e.Damage) * s;
    currentPropertyValue2 = static_cast<float>(e.Hp) * s;
    currentPropertyValue3 = static_cast<float>(e.Clipsize) * s;
    currentPropertyValue4 = static_cast<float>(e.Double) * s;
    currentStrengthenPrice = e.StrengthenPrice * star;
    currentSellPrice = e.SellPrice * star;
    GetSkillValue();
}

// Restores an item whose stats were rolled or merged earlier. p1 to p4 are final values and are
// not multiplied by the star again, while the prices are worked out from the catalogue.
void InventoryItem::InitInventoryItem(int itemId, int itemStar, float p1, float p2, float p3, float p4) {
    if (!Prepare(itemId, itemStar)) return;
    const EquipData& e = *information.equipData;
    currentPropertyValue1 = p1;
    currentPropertyValue2 = p2;
    currentPropertyValue3 = p3;
    currentPropertyValue4 = p4;
    currentStrengthenPrice = e.StrengthenPrice * star;
    currentSellPrice = e.SellPrice * star;
    GetSkillValue();
}

// Copies the numbers instead of deriving them, because stats rolled by Strengthen cannot be
// recomputed from id and star.
void InventoryItem::SetInventoryItem(const InventoryItem& item) {
    if (!Prepare(item.EquipId(), item.star)) return;
    currentPropertyValue1 = item.currentPropertyValue1;
    currentPropertyValue2 = item.currentPropertyValue2;
    currentPropertyValue3 = item.currentPropertyValue3;
    currentPropertyValue4 = item.currentPropertyValue4;
    currentStrengthenPrice = item.currentStrengthenPrice;
    currentSellPrice = item.currentSellPrice;
    skillDatas = item.skillDatas;
    skillMinCD = item.skillMinCD;
    skillMaxCD = item.skillMaxCD;
    currentSkillCD = item.currentSkillCD;
    currentShowSkillName1 = item.currentShowSkillName1;
    currentShowSkillName2 = item.currentShowSkillName2;
    currentShowSkillValue1 = item.currentShowSkillValue1;
    currentShowSkillValue2 = item.currentShowSkillValue2;
}

// Takes loose values instead of an item for the swap in OnEndDrag, where the source widget has
// already been overwritten by the time this runs.
void InventoryItem::SetInventoryItem(int itemId, int itemStar, float p1, float p2, float p3, float p4,
                                     int strengthPrice, int sellPrice, float skillCDmin, float skillCDmax,
                                     float skillCD, const std::string& skillName1,
                                     const std::string& skillName2, float skillValue1, float skillValue2) {
    if (!Prepare(itemId, itemStar)) return;
    currentPropertyValue1 = p1;
    currentPropertyValue2 = p2;
    currentPropertyValue3 = p3;
    currentPropertyValue4 = p4;
    currentStrengthenPrice = strengthPrice;
    currentSellPrice = sellPrice;
    skillMinCD = skillCDmin;
    skillMaxCD = skillCDmax;
    currentSkillCD = skillCD;
    currentShowSkillName1 = skillName1;
    currentShowSkillName2 = skillName2;
    currentShowSkillValue1 = skillValue1;
    currentShowSkillValue2 = skillValue2;
}

void InventoryItem::GetSkillValue() {
    if (!information.equipData || information.equipData->SkillID == 0 || !information.equipskillData) return;
    const EquipskillData& k = *information.equipskillData;
    // The order is fixed: entries 0 and 1 are read back below as the cooldown limits, and kNames
    // labels the same positions. A new field needs its place in both lists.
    skillDatas = {k.CDmax,
                  k.CDmin,
                  k.Odds,
                  static_cast<float>(k.Damage),
                  static_cast<float>(k.Hp),
                  k.FreezeTime,
                  k.PrimerTime,
                  k.PrimerDamage,
                  k.LessDamage,
                  k.MoreDamage,
                  k.Range,
                  static_cast<float>(k.Count)};
    skillMaxCD = skillDatas[0];
    skillMinCD = skillDatas[1];
    static const char* const kNames[12] = {
        "", "", "", "ATK:", "HP :", "FT :", "PT :", "ATK:", "DEF:", "ATK:", "RAN:", "NUM:"};
    int line = 0;
    // Starts at 3 because the cooldowns and the odds have no label. The first two non-zero values
    // win: with Damage 0, Hp 50, FreezeTime 2 and Range 3, the lines are "HP :" 50 and "FT :" 2,
    // and the range is not shown.
    for (int p = 3; p < 12 && line < 2; ++p) {
        if (skillDatas[p] == 0) continue;
        if (line == 0) {
            currentShowSkillName1 = kNames[p];
            currentShowSkillValue1 = skillDatas[p];
        } else {
            currentShowSkillName2 = kNames[p];
            currentShowSkillValue2 = skillDatas[p];
        }
        ++line;
    }
    currentSkillCD = skillMaxCD;
}

// Rerolls all four stats between half and one and a half times catalogue value times star. Base 10
// at 2 stars gives 10.0 to 30.0, whatever the stat was before, so repeated calls do not add up and
// a stat can drop.
void InventoryItem::Strengthen() {
    if (!information.equipData) return;
    const EquipData& e = *information.equipData;
    const float s = static_cast<float>(star);
    auto roll = [s](int base) {
        const float b = static_cast<float>(base);
        return Round1(engine::Random::RangeFloat(0.5f * s * b, 1.5f * s * b));
    };
    currentPropertyValue1 = roll(e.Damage);
    currentPropertyValue2 = roll(e.Hp);
    currentPropertyValue3 = roll(e.Clipsize);
    currentPropertyValue4 = roll(e.Double);
    // The new stats are set before the panel is called, so it shows and saves the rolled values;
    // saving needs the cell as well.
    if (UIEquipmentPanel* panel = equipPanel()) {
        panel->ShowItemInfo(this);
        if (Inventory* cell = Cell()) panel->SaveEquipData(cell);
    }
}

// p1 to p4 are stats at the present star, scaled to the next one: 24.6 at 2 stars becomes 24.6 / 2
// * 3 = 36.9. In a merge they come from the dragged item, so its rolls survive and this widget's
// own are replaced. At 5 stars the star stays put.
void InventoryItem::UpStar(float p1, float p2, float p3, float p4) {
    const int old = star;
    star = std::min(old + 1, kMaxStar);
    DrawStars();
    const float now = static_cast<float>(star), was = static_cast<float>(old);
    currentPropertyValue1 = Round1(p1 / was * now);
    currentPropertyValue2 = Round1(p2 / was * now);
    currentPropertyValue3 = Round1(p3 / was * now);
    currentPropertyValue4 = Round1(p4 / was * now);
    // Divides before multiplying, in integers: 200 at 2 stars gives 100 per star and 300 at 3.
    // This is exact while the price is a multiple of the old star, as the initialisers make it.
    currentStrengthenPrice = star * (currentStrengthenPrice / old);
    currentSellPrice = star * (currentSellPrice / old);
    GetSkillValue();
}

// Switches off only the images. The object stays active during the drag, and ShowThis undoes this
// in OnEndDrag.
void InventoryItem::HideThis() {
    for (auto* img : {img_Icon.Get(), maxSign.Get(), firstStar.Get()})
        if (img) img->SetEnabled(false);
    for (auto& s : stars)
        if (s)
            if (auto* img = s->GetComponent<engine::Image>()) img->SetEnabled(false);
}

void InventoryItem::ShowThis() {
    for (auto* img : {img_Icon.Get(), maxSign.Get(), firstStar.Get()})
        if (img) img->SetEnabled(true);
    for (auto& s : stars)
        if (s)
            if (auto* img = s->GetComponent<engine::Image>()) img->SetEnabled(true);
}

void InventoryItem::OnPointerDown(engine::PointerEventData&) {
    if (UIEquipmentPanel* p = equipPanel()) p->HideTutorial();
}

void InventoryItem::OnPointerClick(engine::PointerEventData&) {
    AudioMananger::GetAudioMananger()->SoundPlay(DBMusic::Click, 1.f, nullptr, 1.f);
    Inventory* cell = Cell();
    if (UIEquipmentPanel* p = equipPanel(); p && cell) p->ShowItemInfo(cell->inventoryIndex, this);
}

// The floating item and the panel's rectangle are fetched once and kept for later drags. The
// floating item starts at this widget's position, so it does not show up where the last drag
// ended.
void InventoryItem::OnBeginDrag(engine::PointerEventData&) {
    HideThis();
    if (UIEquipmentPanel* p = equipPanel()) {
        if (!followMouseItem) followMouseItem = p->followItem;
        if (!canvasRect) canvasRect = engine::RectTransform::Of(p->GetGameObject());
    }
    if (!followMouseItem) return;
    followMouseItem->GetGameObject()->SetActive(true);
    followMouseItem->GetTransform()->SetPosition(GetTransform()->Position());
    followMouseItem->SetInventoryItem(*this);
}

void InventoryItem::OnDrag(engine::PointerEventData& e) {
    if (!followMouseItem || !canvasRect) return;
    // The floating item is anchored at the canvas centre, so the local point is its place.
    auto local = engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(
        canvasRect.Get(), e.position, e.PressEventCamera());
    // When the pointer gives no local point, the floating item stays at its last place.
    if (local) engine::RectTransform::Of(followMouseItem->GetGameObject())->SetAnchoredPosition(*local);
}

void InventoryItem::OnEndDrag(engine::PointerEventData& e) {
    // Comes before the early returns, so a cancelled drop brings the images back, and an emptied
    // widget has them enabled for its next fill.
    ShowThis();
    auto hideFloat = [this] {
        if (followMouseItem) followMouseItem->GetGameObject()->SetActive(false);
    };
    engine::GameObject* T = e.CurrentObject();
    UIEquipmentPanel* panel = equipPanel();
    Inventory* S = Cell();
    if (!T || !panel || !S) {
        hideFloat();
        return;
    }
    // Read once up front, so the checks below compare with the selection as it was at the drop.
    const int selected = panel->currentSelectInventoryIndex;
    int change = 0;
    Inventory* target = nullptr;
    // The object under the pointer is taken as another item if it shares this object's name and
    // has the component; otherwise it has to be a cell itself, or the drop is cancelled.
    if (T->Name() == GetGameObject()->Name() && T->GetComponent<InventoryItem>()) {
        InventoryItem* X = T->GetComponent<InventoryItem>();
        Inventory* Y = T->GetComponentInParent<Inventory>();
        if (!Y) {
            hideFloat();
            return;
        }
        target = Y;
        // Merging needs two different widgets with equal id and star, a star below 5, and neither
        // cell an equip slot. Two equal items with one of them equipped are swapped instead.
        if (X != this && X->EquipId() == EquipId() && X->star == star && star <= 4 &&
            Y->inventoryIndex < kSlotBase && S->inventoryIndex < kSlotBase) {
            X->UpStar(currentPropertyValue1, currentPropertyValue2, currentPropertyValue3,
                      currentPropertyValue4);
            panel->PlayBlendAnimation(X->GetTransform()->Position(), information.equipIconSprite,
                                      X->information.equipIconSprite, X);
            AudioMananger::GetAudioMananger()->SoundPlay(DBMusic::GiftReiceve);
            if (Y->inventoryIndex == selected || S->inventoryIndex == selected)
                panel->ShowItemInfo(Y->inventoryIndex, X);
            // Emptied last, after the merge and the animation have read this item's values.
            S->InitInventoryItem(S->inventoryIndex, -1, 1);
        } else {
            // Swap: X takes I's values, I takes X's former ones.
            const int id = X->EquipId(), st = X->star, sp = X->currentStrengthenPrice,
                      sell = X->currentSellPrice;
            // X's values go into locals first, because X->SetInventoryItem(*this) overwrites them
            // before this widget can take them.
            const float v1 = X->currentPropertyValue1, v2 = X->currentPropertyValue2,
                        v3 = X->currentPropertyValue3, v4 = X->currentPropertyValue4, cmin = X->skillMinCD,
                        cmax = X->skillMaxCD, cd = X->currentSkillCD, s1 = X->currentShowSkillValue1,
                        s2 = X->currentShowSkillValue2;
            const std::string n1 = X->currentShowSkillName1, n2 = X->currentShowSkillName2;
            X->SetInventoryItem(*this);
            SetInventoryItem(id, st, v1, v2, v3, v4, sp, sell, cmin, cmax, cd, n1, n2, s1, s2);
            if (S->inventoryIndex == selected)
                panel->ShowItemInfo(Y->inventoryIndex, X);
            else if (Y->inventoryIndex == selected)
                panel->ShowItemInfo(S->inventoryIndex, this);
            // The stars are already exchanged here. Dragging a 3-star bag item onto a 1-star slot
            // leaves X with 3 and this widget with 1: 1200 - 200 = +1000. Slot to slot or bag to
            // bag leaves change at 0.
            const bool ySlot = Y->inventoryIndex >= kSlotBase, sSlot = S->inventoryIndex >= kSlotBase;
            if (ySlot && !sSlot) change = PowerOfStar(X->star) - PowerOfStar(star);
            if (!ySlot && sSlot) change = PowerOfStar(star) - PowerOfStar(X->star);
        }
    } else {
        Inventory* D = T->GetComponent<Inventory>();
        if (!D) {
            hideFloat();
            return;
        }
        target = D;
        // The cell's own widget takes a copy, and this widget stays behind in its cell to be
        // emptied below.
        D->SetInventoryItem(this);
        if (S->inventoryIndex == selected) panel->ShowItemInfo(D->inventoryIndex, D->Item());
        const int moved = star;
        S->InitInventoryItem(S->inventoryIndex, -1, 1);
        const bool dSlot = D->inventoryIndex >= kSlotBase, sSlot = S->inventoryIndex >= kSlotBase;
        // Equipping a 4-star item from the bag adds 2000, and taking it off subtracts 2000. A move
        // between two slots changes nothing.
        if (dSlot && !sSlot) change = PowerOfStar(moved);
        if (!dSlot && sSlot) change = -PowerOfStar(moved);
    }
    // Moves within the bag do not affect the character, so they skip the status and fight-power
    // updates.
    if (target->inventoryIndex >= kSlotBase || S->inventoryIndex >= kSlotBase) {
        panel->UpdateCharacterStatus();
        panel->ChangeFightPower(change);
    }
    // Both cells are saved after all values have settled, since either may have gained, lost or
    // exchanged its item.
    panel->SaveEquipData(target);
    panel->SaveEquipData(S);
    hideFloat();
}
