/*
 * Runs the equipment screen: eight slots and a bag of cells built from the save, an information
 * box, strengthening, selling, and the merge and tutorial animations. InitPanel loads the
 * catalogue that items are looked up in; each opening then runs LoadEquipSaveData and after it
 * ShowTutorial. Showing an item sets currentSelectInventoryIndex, which Strengthen and Sell act on
 * later. One index covers both areas: 1000 to 1007 for slots, 0 upwards for the bag, -1 for the
 * preview. The save holds the slots first and the bag after them.
 */
#include "menu/progression/UIEquipmentPanel.h"

#include <algorithm>
#include <numeric>

#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/ParticleSystem.h"
#include "engine/resources/Resources.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "foundation/AudioMananger.h"
#include "foundation/EquipData.h"
#include "foundation/EquipskillData.h"
#include "foundation/EventCenter.h"
#include "foundation/MediumManager.h"
#include "foundation/MyGame.h"
#include "foundation/SaveData.h"
#include "foundation/UIEventListener.h"
#include "foundation/UIManager.h"
#include "menu/progression/Inventory.h"
#include "menu/progression/InventoryItem.h"
#include "menu/progression/ProgressionUi.h"

namespace {
constexpr int kSlots = 8;
// Keeps slot indices apart from bag indices, so an index of 1000 or more means an equipped item.
constexpr int kSlotBase = 1000;
constexpr int kHandCells = 11;  // the hand looks at the first eleven bag cells only
constexpr float kPopTime = 0.1f;
constexpr float kStep = 0.1f;

std::string Colored(const char* colour, float v) {
    return std::string("<color=") + colour + ">" + progressui::Shortest(v) + "</color>";
}
// In the order of the four property values: ATK, HP, MP, DB.
const char* const kColours[4] = {"#00FF00", "#FF0000", "#009AD6", "#F58220"};
}  // namespace

// ---- Catalogue ----

void UIEquipmentPanel::GetEquipDatas() {
    // Rows are appended without clearing the list, so this must run once; setUp_ in InitPanel sees
    // to that.
    MyGame* game = MyGame::Instance();
    for (const auto& row : game->m_equipDatas) {
        InventoryInformation info;
        info.equipData = row;
        // A row without a skill, or with an unknown one, is logged but still joins the catalogue,
        // with equipskillData left empty.
        if (row->SkillID < 1) {
            engine::Log::Error("装备:" + row->Name + ",没有装备技能！");
        } else {
            // The search runs to the end, so of two skills with the same ID the later one counts.
            for (const auto& skill : game->m_equipskillDatas)
                if (skill->ID == row->SkillID) info.equipskillData = skill;
            if (info.equipskillData)
                info.equipSkillIconSprite =
                    engine::Resources::LoadSprite("EquipSkill/" + info.equipskillData->IconName);
            else
                engine::Log::Error("装备:" + row->Name + ",对应的装备技能ID:" + std::to_string(row->SkillID) +
                                   ",与装备技能数据ID匹配失败！");
        }
        info.equipIconSprite = engine::Resources::LoadSprite("Equip/" + row->IconName);
        equipDatas.push_back(info);
    }
    engine::Log::Info("所有装备信息数据载入完成！");
}

bool UIEquipmentPanel::TryGetInformationById(int Id) const {
    return std::any_of(equipDatas.begin(), equipDatas.end(),
                       [Id](const InventoryInformation& i) { return i.equipData && i.equipData->ID == Id; });
}

InventoryInformation UIEquipmentPanel::GetInformationById(int Id) const {
    // An unknown Id returns an information without equipData, which TryGetInformationById can rule
    // out beforehand. Of several rows with the same Id the last one wins.
    InventoryInformation out;
    for (const auto& i : equipDatas)
        if (i.equipData && i.equipData->ID == Id) out = i;
    return out;
}

// ---- Set-up, entry and exit ----

void UIEquipmentPanel::Start() { InitPanel(); }

void UIEquipmentPanel::InitPanel() {
    // A second run would double both the catalogue and the press handlers.
    if (setUp_) return;
    setUp_ = true;
    GetEquipDatas();
    if (particleBlend) particleBlendPool.push_back(particleBlend);
    if (firstTutorialHand) {
        tutorialhandPool.push_back(firstTutorialHand);
        // Hidden from the start, because ShowTutorial takes an active hand to mean one that is
        // already moving.
        firstTutorialHand->SetActive(false);
    }
    if (blendItem) {
        blendItemPool.push_back(blendItem);
        // PlayBlendAnimation takes an inactive item of the pool as free.
        blendItem->SetActive(false);
    }
    // Skips widgets that are not set. The handler keeps its own copy of f, since it is called long
    // after InitPanel has returned.
    auto press = [](const engine::Ref<engine::GameObject>& go, std::function<void()> f) {
        if (go)
            UIEventListener::GET(go.Get())->OnMouseDown +=
                UIEventListener::UIEventProxy([f](engine::GameObject*) { f(); });
    };
    press(btn_Back, [this] {
        HideTutorial();
        ClosePanel();
    });
    press(btn_Strengthen, [this] {
        HideTutorial();
        Strengthen();
    });
    press(btn_Sell, [this] {
        HideTutorial();
        Sell();
    });
    // A press on the backgrounds does nothing but end the tutorial hint.
    for (auto* bg : {&scrollBar, &panelBg, &characterBg, &bagBg}) press(*bg, [this] { HideTutorial(); });
    SetContent();
}

void UIEquipmentPanel::SetContent() {
    const char* names[4] = {"ATK:", "HP:", "MP :", "DB:"};
    for (int k = 0; k < 4; ++k)
        if (text_InfoName[k]) text_InfoName[k]->SetText(names[k]);
    if (text_SkillName2) text_SkillName2->SetText("CD:");
}

void UIEquipmentPanel::OnEnter() {
    UIBase::OnEnter();
    // Looked up on the first entry and kept, as OnExit needs it too.
    if (!canvasGroup) canvasGroup = GetComponent<engine::CanvasGroup>();
    EnterLook(kPopTime);
    EventCenter::Broadcast(EventTypeEnum::SetTitleText, std::string("装备"));
    if (inventoryItemParent)
        engine::RectTransform::Of(inventoryItemParent.Get())->SetAnchoredPosition({0.f, 0.f});
    Save = SaveData::Instance();
    if (inventoryInfoPanel) inventoryInfoPanel->SetActive(false);
    StartRoutine("OpenTutorial", OpenTutorial());
}

engine::Routine UIEquipmentPanel::OpenTutorial() {
    // The first wait is as long as the 0.1 s entry pop. The second lies between building the cells
    // and reading their positions for the hand, which gives new cells time to be laid out.
    co_await engine::WaitSeconds(kStep);
    LoadEquipSaveData();
    co_await engine::WaitSeconds(kStep);
    ShowTutorial();
}

void UIEquipmentPanel::OnPause() { SetTouchable(false); }

void UIEquipmentPanel::OnResume() { SetTouchable(true); }

void UIEquipmentPanel::OnExit() {
    UIBase::OnExit();
    engine::Ref<UIEquipmentPanel> self(this);
    // The panel shrinks first, and is made transparent and moved away once the tween ends. The Ref
    // covers a panel destroyed in between.
    engine::Tweens::ScaleY(GetTransform(), 0.f, kPopTime).OnComplete([self] {
        if (!self) return;
        if (self->canvasGroup) self->canvasGroup->SetAlpha(0.f);
        self->GetTransform()->SetLocalPosition(self->DontShowPos);
    });
    EventCenter::Broadcast(EventTypeEnum::SetTitleText, std::string("0"));
}

void UIEquipmentPanel::ClosePanel() { UIBase::ClosePanel(); }

// ---- The bag ----

void UIEquipmentPanel::LoadEquipSaveData() {
    SaveData* s = SaveData::Instance();
    const auto& saved = s->EquipSaveDatas;
    // Compared with the copy taken at the last load, so an unchanged save keeps the existing
    // cells. A sale made on the screen alters the save and so leads to a rebuild at the next
    // opening.
    if (oldEquipDatas.size() == saved.size() && oldEquipDatas == saved) {
        engine::Log::Info("本次打开装备栏，装备数据没有发生改变!");
        return;
    }
    oldEquipDatas = saved;
    if (saved.empty()) {
        engine::Log::Error("读取装备存档错误：存档未初始化或者存档为空！");
        return;
    }
    // The first eight entries belong to the slots: 20 saved entries make 12 bag cells.
    inventoryNum = std::max(0, static_cast<int>(saved.size()) - kSlots);
    // Starts at 1, as cell 0 is firstInventory, which is reused and serves as the source of the
    // copies.
    for (size_t c = 1; c < allInventories.size(); ++c)
        if (allInventories[c]) engine::World::Get().Destroy(allInventories[c]->GetGameObject());
    allInventories.clear();
    if (firstInventory) {
        allInventories.push_back(firstInventory);
        firstInventory->GetGameObject()->SetName("Cell0");
        // Emptied before it is copied, so that the copies do not take over an item from the last
        // load.
        firstInventory->InitInventoryItem(0, -1, 1);
        engine::Transform* parent = inventoryItemParent ? inventoryItemParent->GetTransform() : nullptr;
        for (int c = 1; c < inventoryNum; ++c) {
            engine::GameObject* copy = engine::Templates::Clone(firstInventory->GetGameObject(), parent);
            Inventory* cell = copy ? copy->GetComponent<Inventory>() : nullptr;
            if (!cell) break;
            // Told apart by position, so that scripts and readers can address a cell.
            copy->SetName("Cell" + std::to_string(c));
            cell->InitInventoryItem(c, -1, 1);
            allInventories.push_back(cell);
        }
    }
    // Below 8, entry i goes to slot i, otherwise to bag cell i - 8: entry 13 fills cell 5. Entries
    // without a cell are passed over.
    for (size_t i = 0; i < saved.size(); ++i) {
        Inventory* cell = nullptr;
        if (i < kSlots) {
            cell = i < allEquipments.size() ? allEquipments[i].Get() : nullptr;
        } else if (i - kSlots < allInventories.size()) {
            cell = allInventories[i - kSlots].Get();
        }
        if (!cell) continue;
        const OneEquipData& e = saved[i];
        // ID packs the equipment id and the star: 123 is equipment 12 with star 3. A single digit
        // leaves no equipment id, so the cell is set up empty.
        if (e.ID < -9 || e.ID > 9)
            cell->InitInventoryItem(e.ID / 10, e.ID % 10, e.Property1, e.Property2, e.Property3, e.Property4);
        else
            cell->InitInventoryItem(-1, 1, 0, 0, 0, 0);
    }
    engine::Log::Info("读取装备信息存档完成！");
    // The totals are read from the slot items, so they come after the cells are filled.
    UpdateCharacterStatus();
}

// Only the slots and the bag are saved: the preview cell (-1) stands for no entry, and writing it
// as entry -1 + 8 would overwrite slot 7.
void UIEquipmentPanel::SaveEquipData(Inventory* itemInventory) {
    if (!itemInventory) return;
    const int index = itemInventory->inventoryIndex;
    // Slot 1003 maps to entry 3 and bag cell 5 to entry 13. Other indices leave -1, which the
    // range check below turns away.
    int entry = -1;
    if (index >= kSlotBase && index < kSlotBase + kSlots)
        entry = index - kSlotBase;
    else if (index >= 0 && index < kSlotBase)
        entry = index + kSlots;
    auto& saved = SaveData::Instance()->EquipSaveDatas;
    if (entry < 0 || entry >= static_cast<int>(saved.size())) return;
    InventoryItem* item = itemInventory->Item();
    // A hidden item means an empty cell.
    if (item && item->Shown()) {
        OneEquipData d;
        // The reverse of the split in LoadEquipSaveData: equipment 12 with star 3 is stored as
        // 123, so the star has to stay a single digit.
        d.ID = item->EquipId() * 10 + item->star;
        d.Property1 = item->currentPropertyValue1;
        d.Property2 = item->currentPropertyValue2;
        d.Property3 = item->currentPropertyValue3;
        d.Property4 = item->currentPropertyValue4;
        saved[entry] = d;
    } else {
        // ID 0 alone marks the entry as empty; the old properties stay in it and are ignored on
        // load.
        saved[entry].ID = 0;
    }
}

void UIEquipmentPanel::AddNewItem(int itemId, int itemStar) {
    // Takes the first bag cell whose item is hidden and saves it at once. The cells must have been
    // built by LoadEquipSaveData. With a full bag nothing is added and just a log line is written.
    for (auto& cell : allInventories) {
        InventoryItem* item = cell ? cell->Item() : nullptr;
        if (!item || item->Shown()) continue;
        cell->InitInventoryItem(cell->inventoryIndex, itemId, itemStar);
        SaveEquipData(cell.Get());
        return;
    }
    engine::Log::Info("物品栏空间不足！");
}

void UIEquipmentPanel::SaveNewEquipData(int) {
    // One more empty entry, which the next LoadEquipSaveData notices by the changed size. The
    // argument is not used.
    SaveData::Instance()->EquipSaveDatas.push_back(OneEquipData{});
}

// ---- Totals ----

void UIEquipmentPanel::UpdateCharacterStatus() {
    // Everything is rebuilt from the slots, so repeated calls do not add up, and one call after a
    // change to the equipped items is enough.
    skillIndexs.clear();
    skillSprites.clear();
    // The copies are destroyed, while firstSkillIcon is the source of new ones and is merely
    // hidden.
    for (auto& icon : skillIcons)
        if (icon) engine::World::Get().Destroy(icon.Get());
    skillIcons.clear();
    if (firstSkillIcon) firstSkillIcon->GetGameObject()->SetActive(false);
    float sum[4] = {0, 0, 0, 0};
    int count = 0;
    for (auto& slot : allEquipments) {
        InventoryItem* item = slot ? slot->Item() : nullptr;
        if (!item || !item->Shown()) continue;
        sum[0] += item->currentPropertyValue1;
        sum[1] += item->currentPropertyValue2;
        sum[2] += item->currentPropertyValue3;
        sum[3] += item->currentPropertyValue4;
        ++count;
        const auto& skill = item->information.equipskillData;
        // A skill carried by several items gets a single icon, while the property sums above count
        // every shown item.
        if (item->information.equipSkillIconSprite && skill &&
            std::find(skillIndexs.begin(), skillIndexs.end(), skill->ID) == skillIndexs.end()) {
            skillIndexs.push_back(skill->ID);
            skillSprites.push_back(item->information.equipSkillIconSprite);
        }
    }
    // Ids and sprites are sorted through a list of positions, so that the pairs stay together: ids
    // 7, 2, 5 give the order 1, 2, 0 and come out as 2, 5, 7.
    std::vector<size_t> order(skillIndexs.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [this](size_t a, size_t b) { return skillIndexs[a] < skillIndexs[b]; });
    std::vector<int> ids;
    std::vector<std::shared_ptr<engine::Sprite>> sprites;
    for (size_t k : order) {
        ids.push_back(skillIndexs[k]);
        sprites.push_back(skillSprites[k]);
    }
    skillIndexs = ids;
    skillSprites = sprites;
    for (size_t k = 0; k < skillSprites.size() && firstSkillIcon; ++k) {
        // The first skill uses the icon already in the panel; copies begin with the second.
        if (k == 0) {
            firstSkillIcon->GetGameObject()->SetActive(true);
            firstSkillIcon->SetSprite(skillSprites[0]);
            continue;
        }
        engine::GameObject* copy = engine::Templates::Clone(firstSkillIcon->GetGameObject(),
                                                            firstSkillIcon->GetTransform()->Parent());
        if (!copy) continue;
        copy->SetActive(true);
        if (auto* img = copy->GetComponent<engine::Image>()) img->SetSprite(skillSprites[k]);
        skillIcons.push_back(copy);
    }
    const char* names[4] = {"ATK", "HP", "MP", "DB"};
    for (int k = 0; k < 4; ++k) {
        // With no item equipped the lines are blank rather than zero.
        if (text_TotalName[k]) text_TotalName[k]->SetText(count ? names[k] : "");
        if (text_TotalValue[k]) text_TotalValue[k]->SetText(count ? ":" + Colored(kColours[k], sum[k]) : "");
    }
}

void UIEquipmentPanel::ChangeFightPower(int value) {
    // value is a difference, negative when an equipped item is sold. It goes into the save before
    // the routine calls ShowPowerFight.
    if (value == 0) return;
    SaveData::Instance()->FightPower += value;
    StartRoutine("waitForChangeUpdateState", waitForChangeUpdateState());
}

engine::Routine UIEquipmentPanel::waitForChangeUpdateState() {
    MediumManager::Instance()->ShowPowerFight();
    co_await engine::WaitSeconds(0.2f);
}

// ---- Information box ----

void UIEquipmentPanel::DrawSkillLines(const InventoryItem& item, bool withSeconds) {
    // Returns without touching the skill texts when the item has no skill, so the caller that
    // opens the box clears them first.
    if (!item.information.equipData || item.information.equipData->SkillID == 0) return;
    if (image_SkillIcon) {
        image_SkillIcon->GetGameObject()->SetActive(true);
        image_SkillIcon->SetSprite(item.information.equipSkillIconSprite);
    }
    auto set = [](const engine::Ref<engine::Text>& t, const std::string& s) {
        if (t) t->SetText(s);
    };
    const std::string& n1 = item.currentShowSkillName1;
    const std::string& n2 = item.currentShowSkillName2;
    // With a cooldown, the second line shows it in place of the second skill: 12.5 reads 12.5s
    // when seconds are asked for. Without one, both skills are shown. A line whose skill name is
    // empty gets no value.
    if (item.currentSkillCD != 0) {
        set(text_SkillName2, "CD :");
        set(text_SkillName1, n1);
        set(text_SkillValue2, progressui::Shortest(item.currentSkillCD) + (withSeconds ? "s" : ""));
        set(text_SkillValue1, n1.empty() ? "" : progressui::Shortest(item.currentShowSkillValue1));
    } else {
        set(text_SkillName1, n1);
        set(text_SkillName2, n2);
        set(text_SkillValue1, n1.empty() ? "" : progressui::Shortest(item.currentShowSkillValue1));
        set(text_SkillValue2, n2.empty() ? "" : progressui::Shortest(item.currentShowSkillValue2));
    }
}

void UIEquipmentPanel::ShowItemInfo(int inventoryIndex, InventoryItem* item) {
    if (!item) return;
    if (inventoryInfoPanel) inventoryInfoPanel->SetActive(true);
    if (image_SkillIcon) image_SkillIcon->GetGameObject()->SetActive(false);
    // DrawSkillLines may return without writing, which would leave the last item's lines on view.
    for (auto* t : {&text_SkillName1, &text_SkillName2, &text_SkillValue1, &text_SkillValue2})
        if (*t) (*t)->SetText("");
    if (selectedImage) {
        selectedImage->SetActive(true);
        engine::Transform* cell = item->GetTransform()->Parent();
        // Placed beside the cell and not inside it, so that destroying the cell on a reload does
        // not take the marker along.
        if (cell && cell->Parent()) selectedImage->GetTransform()->SetParent(cell->Parent());
        selectedImage->GetTransform()->SetPosition(item->GetTransform()->Position());
    }
    // Strengthen and Sell find their item through this index.
    currentSelectInventoryIndex = inventoryIndex;
    if (InventoryItemInfo) {
        // Index -1 keeps the preview out of the save, as SaveEquipData ignores it.
        InventoryItemInfo->inventoryIndex = -1;
        InventoryItemInfo->InitInventoryItem(-1, item->EquipId(), item->star);
    }
    // The values come from the item itself, since the preview was given just the id and the star.
    const float values[4] = {item->currentPropertyValue1, item->currentPropertyValue2,
                             item->currentPropertyValue3, item->currentPropertyValue4};
    for (int k = 0; k < 4; ++k)
        if (text_InfoValue[k]) text_InfoValue[k]->SetText(Colored(kColours[k], values[k]));
    if (text_StrengthenPrice) text_StrengthenPrice->SetText(std::to_string(item->currentStrengthenPrice));
    if (text_SellPrice) text_SellPrice->SetText(std::to_string(item->currentSellPrice));
    DrawSkillLines(*item, true);
}

// Refreshes the figures in a box that is already open: the selection, the preview and the prices
// are left alone, and a cooldown is written without the "s".
void UIEquipmentPanel::ShowItemInfo(InventoryItem* item) {
    if (!item) return;
    const float values[4] = {item->currentPropertyValue1, item->currentPropertyValue2,
                             item->currentPropertyValue3, item->currentPropertyValue4};
    for (int k = 0; k < 4; ++k)
        if (text_InfoValue[k]) text_InfoValue[k]->SetText(Colored(kColours[k], values[k]));
    DrawSkillLines(*item, false);
}

void UIEquipmentPanel::HideItemInfo() {
    if (selectedImage) selectedImage->SetActive(false);
    if (inventoryInfoPanel) inventoryInfoPanel->SetActive(false);
}

InventoryItem* UIEquipmentPanel::SelectedItem() {
    // 1003 is allEquipments[3] and 5 is allInventories[5]. The index can outlast the cells it was
    // taken from, because a reload may build fewer; one out of range gives null, as does -1.
    const int i = currentSelectInventoryIndex;
    Inventory* cell = nullptr;
    if (i >= kSlotBase) {
        if (i - kSlotBase < static_cast<int>(allEquipments.size())) cell = allEquipments[i - kSlotBase].Get();
    } else if (i >= 0 && i < static_cast<int>(allInventories.size())) {
        cell = allInventories[i].Get();
    }
    return cell ? cell->Item() : nullptr;
}

bool UIEquipmentPanel::StrengthenPlaying() const {
    // While the effect plays, Strengthen and Sell turn a press away, which limits how fast presses
    // can follow each other.
    return particleStrengthen && particleStrengthen->IsPlaying();
}

// ---- Strengthen and sell ----

void UIEquipmentPanel::Strengthen() {
    AudioMananger::GetAudioMananger()->SoundPlay(DBMusic::Buy);
    if (currentSelectInventoryIndex == -1) return;
    if (StrengthenPlaying()) {
        engine::Log::Info("你点的太快啦！");
        return;
    }
    InventoryItem* item = SelectedItem();
    if (!item) return;
    // Read before the item is strengthened, so the charge equals the price checked here.
    const int price = item->currentStrengthenPrice;
    if (SaveData::Instance()->PlayerMoney < price) {
        SetTips(progressui::Tip(0));
        return;
    }
    item->Strengthen();
    // Starts the effect that holds back the next press until it ends.
    ShowStrengthenEffect();
    MediumManager::Instance()->AddPlayerMoney(-price, true, false);
    UpdateCharacterStatus();
}

void UIEquipmentPanel::Sell() {
    AudioMananger::GetAudioMananger()->SoundPlay(DBMusic::DropMoney);
    if (StrengthenPlaying() || currentSelectInventoryIndex == -1) return;
    const int i = currentSelectInventoryIndex;
    InventoryItem* item = SelectedItem();
    if (!item) return;
    // Taken before the cell is emptied below.
    const int money = item->currentSellPrice;
    Inventory* cell = item->GetGameObject()->GetComponentInParent<Inventory>();
    if (!cell) return;
    cell->InitInventoryItem(cell->inventoryIndex, -1, 1);
    // Has to follow the emptying, since it writes what the cell holds now.
    SaveEquipData(cell);
    // The totals cover the slots, so a sale from the bag leaves them as they are.
    if (i >= kSlotBase) {
        UpdateCharacterStatus();
        ChangeFightPower(-InventoryItem::PowerOfStar(item->star));
    }
    MediumManager::Instance()->AddPlayerMoney(money, true, true);
    ShowSellEffect();
    HideItemInfo();
}

void UIEquipmentPanel::ShowStrengthenEffect() {
    if (currentSelectInventoryIndex == -1 || !particleStrengthen) return;
    particleStrengthen->GetGameObject()->SetActive(true);
    particleStrengthen->Play();
}

void UIEquipmentPanel::ShowSellEffect() {
    if (!particleSell) return;
    particleSell->GetGameObject()->SetActive(true);
    particleSell->Play();
}

// ---- Merge animation ----

void UIEquipmentPanel::PlayBlendAnimation(glm::vec3 position, std::shared_ptr<engine::Sprite> iconL,
                                          std::shared_ptr<engine::Sprite> iconR, InventoryItem* target) {
    engine::GameObject* obj = nullptr;
    // An inactive pair is free. When the pool has none, a copy joins it, so merges in quick
    // succession get a pair each.
    for (auto& b : blendItemPool)
        if (b && !b->ActiveSelf()) {
            obj = b.Get();
            break;
        }
    if (!obj && blendItem) {
        obj = engine::Templates::Clone(blendItem.Get(), blendItem->GetTransform()->Parent());
        if (obj) {
            blendItemPool.push_back(obj);
            // blendItem is itself in use at this point, so the copy may have caught its halves in
            // mid-move; they are put back to the centre.
            for (int k = 0; k < 2 && k < obj->GetTransform()->ChildCount(); ++k)
                engine::RectTransform::Of(obj->GetTransform()->GetChild(k)->GetGameObject())
                    ->SetAnchoredPosition({0.f, 0.f});
        }
    }
    // Checked before the target is hidden, since the end of the animation is what shows it again.
    if (!obj || obj->GetTransform()->ChildCount() < 2) return;
    if (target) target->HideThis();
    obj->SetActive(true);
    obj->GetTransform()->SetPosition(position);
    engine::Transform* left = obj->GetTransform()->GetChild(0);
    engine::Transform* right = obj->GetTransform()->GetChild(1);
    if (auto* img = left->GetGameObject()->GetComponent<engine::Image>()) img->SetSprite(iconL);
    if (auto* img = right->GetGameObject()->GetComponent<engine::Image>()) img->SetSprite(iconR);
    // The tweens finish after this call has returned, when these objects may be gone, hence the
    // Refs.
    engine::Ref<engine::GameObject> self = obj;
    engine::Ref<InventoryItem> item = target;
    engine::Ref<UIEquipmentPanel> panel(this);
    engine::Ref<engine::Transform> l = left, r = right;
    // Both halves swing out by 100 in 0.1 s and close in 0.05 s. As they take the same time, the
    // right one alone carries the finishing steps.
    engine::Tweens::LocalMoveX(left, -100.f, 0.1f).SetEase(engine::Ease::OutQuart).OnComplete([l] {
        if (l) engine::Tweens::LocalMoveX(l.Get(), 0.f, 0.05f).SetEase(engine::Ease::InQuart);
    });
    engine::Tweens::LocalMoveX(right, 100.f, 0.1f)
        .SetEase(engine::Ease::OutQuart)
        .OnComplete([r, self, item, panel, position] {
            if (!r) return;
            engine::Tweens::LocalMoveX(r.Get(), 0.f, 0.05f)
                .SetEase(engine::Ease::InQuart)
                .OnComplete([self, item, panel, position] {
                    if (panel) panel->ShowBlendEffect(position);
                    if (item) item->ShowThis();
                    // Deactivating the pair hands it back to the pool.
                    if (self) self->SetActive(false);
                });
        });
}

void UIEquipmentPanel::ShowBlendEffect(glm::vec3 position) {
    // A particle system that has stopped playing is reused; if none is idle, the pool grows by a
    // copy.
    for (auto& p : particleBlendPool)
        if (p && !p->IsPlaying()) {
            p->GetGameObject()->SetActive(true);
            p->GetTransform()->SetPosition(position);
            p->Play();
            return;
        }
    if (!particleBlend) return;
    engine::GameObject* copy =
        engine::Templates::Clone(particleBlend->GetGameObject(), particleBlend->GetTransform()->Parent());
    auto* ps = copy ? copy->GetComponent<engine::ParticleSystem>() : nullptr;
    if (!ps) return;
    particleBlendPool.push_back(ps);
    copy->SetActive(true);
    ps->GetTransform()->SetPosition(position);
    ps->Play();
}

// ---- Tutorial hand ----

void UIEquipmentPanel::ShowTutorial() {
    // Zero stands for no pair found, which the test after the search relies on.
    posStart = posEnd = glm::vec3(0.f);
    const int n = std::min<int>(kHandCells, static_cast<int>(allInventories.size()));
    bool found = false;
    for (int i = 0; i < n && !found; ++i) {
        InventoryItem* a = allInventories[i] ? allInventories[i]->Item() : nullptr;
        // Star 5 is the highest, so an item above 4 has no merge to hint at.
        if (!a || !a->Shown() || a->star > 4) continue;
        for (int k = i + 1; k < n; ++k) {
            InventoryItem* b = allInventories[k] ? allInventories[k]->Item() : nullptr;
            if (!b || !b->Shown() || b->EquipId() != a->EquipId() || b->star != a->star) continue;
            // The hand moves from the later twin to the earlier one, showing the drag that merges
            // them.
            posStart = b->GetTransform()->Position();
            posEnd = a->GetTransform()->Position();
            found = true;
            break;
        }
    }
    if (posStart == glm::vec3(0.f)) {
        engine::Log::Info("背包中没有可以合成的装备！");
        return;
    }
    // An active hand keeps its running tween; a second one would compete for the same object.
    if (!firstTutorialHand || firstTutorialHand->ActiveSelf()) return;
    firstTutorialHand->SetActive(true);
    firstTutorialHand->GetTransform()->SetPosition(posStart);
    // Repeats without end until HideTutorial kills it.
    tween = engine::Tweens::Move(firstTutorialHand->GetTransform(), posEnd, 1.f)
                .SetEase(engine::Ease::Linear)
                .SetLoops(-1, engine::LoopType::Restart);
}

void UIEquipmentPanel::HideTutorial() {
    // The tween loops forever, so hiding the hand alone would leave it running.
    tween.Kill();
    for (auto& h : tutorialhandPool)
        if (h) h->SetActive(false);
}
