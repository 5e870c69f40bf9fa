// The gun tab's cards: building and redrawing them, their stat rows and the three purchases.
#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "foundation/AudioMananger.h"
#include "foundation/GunData.h"
#include "foundation/MediumManager.h"
#include "foundation/ResourceMananger.h"
#include "foundation/SaveData.h"
#include "foundation/UIEventListener.h"
#include "menu/progression/ProgressionUi.h"
#include "menu/progression/UIWeaponPanel.h"
#include "services/LogServerManager.h"

using progressui::At;

namespace {
// Levels 0 to 9 can still be upgraded; the checks read level > kMaxLevel - 1, so 10 is the end.
constexpr int kMaxLevel = 10;
constexpr int kMaxStrong = 50;
constexpr int kStatRows = 4;
constexpr float kStrongBonus = 0.03f;
// Exactly covers the first two upgrades of an unlocked gun, which take 10 and 20 cards.
constexpr int kUnlockCards = 30;
constexpr float kCardStep = 315.f;
constexpr float kCardOffset = 345.f;
constexpr float kWait = 0.2f;

// Cards for the step up from this level: 10 at level 0, 100 at level 9. The result is above zero
// for levels from 0 up, so it can serve as the divisor of the card bar.
int Needed(int level) { return level * 10 + 10; }

// Gives null when the path or its Text is missing, so a card template may lack a widget; Write and
// the other users test for that.
engine::Text* TextAt(engine::Transform* root, const char* path) {
    engine::Transform* t = root->Find(path);
    return t ? t->GetGameObject()->GetComponent<engine::Text>() : nullptr;
}
engine::GameObject* ObjectAt(engine::Transform* root, const char* path) {
    engine::Transform* t = root->Find(path);
    return t ? t->GetGameObject() : nullptr;
}
// Touches the object only when its state really changes, so a repeated refresh does not switch it
// again.
void Show(const engine::Ref<engine::GameObject>& go, bool on) {
    if (go && go->ActiveSelf() != on) go->SetActive(on);
}
bool Shown(const engine::Ref<engine::GameObject>& go) { return go && go->ActiveSelf(); }
void Write(const engine::Ref<engine::Text>& t, const std::string& s) {
    if (t && t->GetText() != s) t->SetText(s);
}
// Grows a list that is too short with zeros, so a write cannot land past its end: slot 5 of a
// three-entry list makes it six long. The index must not be negative, and the reference holds only
// until the list next grows.
int& Slot(std::vector<int>& list, int i) {
    if (static_cast<int>(list.size()) <= i) list.resize(i + 1, 0);
    return list[i];
}
}  // namespace

// The value is cards held over cards needed and is not capped here: 30 cards at level 0 store 3.0.
void UIWeaponPanel::weaponInfo::SetSliderValue(float v) {
    sliderValue_ = v;
    progressui::SetSegments(block_SliderFillArea ? block_SliderFillArea->GetTransform() : nullptr, v);
}

// The id is a zero-based save slot, one less than the gun's table ID, as in the other methods that
// take an int id, except CardOf. PaintUpgrade and ComputeMoney compare against the word MAX, so it
// must change in all three places together.
std::string UIWeaponPanel::ShowNeedMoney(int id) const {
    const int level = At(SaveData::Instance()->WeaponLevelList, id);
    if (level > kMaxLevel - 1) return "MAX";
    return std::to_string(UpMoney(id));
}

// Looks up the price by gun slot and current level, so slot 4 at level 3 reads need[4][3]. A gun
// at the top level, or a slot or level outside the table, gives 0.
int UIWeaponPanel::UpMoney(int id) const {
    const int level = At(SaveData::Instance()->WeaponLevelList, id);
    if (level > kMaxLevel - 1) return 0;
    const auto& need = MediumManager::Instance()->weaponNeed;
    if (id < 0 || id >= static_cast<int>(need.size()) || level < 0 ||
        level >= static_cast<int>(need[id].size()))
        return 0;
    return need[id][level];
}

// Needs both cards and money: at level 2, 30 cards plus the price. It does not test for the top
// level, where it would ask for 110 cards, so callers deal with MAX first.
bool UIWeaponPanel::CanAfford(int id) const {
    const SaveData* s = SaveData::Instance();
    return At(s->WeaponCardNumList, id) >= Needed(At(s->WeaponLevelList, id)) &&
           s->PlayerMoney >= UpMoney(id);
}

void UIWeaponPanel::PaintUpgrade(weaponInfo& w, int id) const {
    const std::string text = ShowNeedMoney(id);
    Write(w.text_Upgrade, text);
    auto* bg = w.btn_Upgrade ? w.btn_Upgrade->GetComponent<engine::Image>() : nullptr;
    engine::Transform* bt = w.btn_Upgrade ? w.btn_Upgrade->GetTransform() : nullptr;
    // The coin is found by position as the button's second child, so the order of the children in
    // the template matters.
    engine::GameObject* coin = bt && bt->ChildCount() > 1 ? bt->GetChild(1)->GetGameObject() : nullptr;
    if (text == "MAX") {
        if (coin) coin->SetActive(false);
        if (bg) bg->SetSprite(btn_sprite_Red);
        return;
    }
    // Green means an upgrade would go through now; red means cards or money are short.
    if (bg) bg->SetSprite(CanAfford(id) ? sprite_Green : btn_sprite_Red);
}

// Collects the widgets by path once, so that later redraws need no search. A card has an outer
// object and an inner first child: most paths start at the inner one, and a missing widget leaves
// an empty reference.
std::shared_ptr<UIWeaponPanel::weaponInfo> UIWeaponPanel::ReadCard(engine::GameObject* card) const {
    auto w = std::make_shared<weaponInfo>();
    engine::Transform* c = card->GetTransform();
    w->go = card;
    w->trans = c->ChildCount() > 0 ? c->GetChild(0)->GetGameObject() : nullptr;
    engine::Transform* t = w->trans ? w->trans->GetTransform() : c;
    w->WeaponBg = ObjectAt(t, "WeaponBg");
    // The background object itself carries the gun picture, so one widget is kept both as object
    // and as image.
    w->GunIcon = w->WeaponBg ? w->WeaponBg->GetComponent<engine::Image>() : nullptr;
    w->PropParent = ObjectAt(t, "PropParent");
    w->LvObj = ObjectAt(t, "LvObj");
    w->text_Level = TextAt(t, "LvObj/text_Level");
    w->text_Name = TextAt(t, "text_Name");
    w->NewObj = ObjectAt(t, "WeaponBg/NewObj");
    w->btn_Upgrade = ObjectAt(t, "btn_Upgrade");
    w->text_Upgrade = TextAt(t, "btn_Upgrade/Text");
    w->btn_Power = ObjectAt(t, "btn_Power");
    w->text_Money = TextAt(t, "btn_Power/text_Money");
    w->block_SliderFillArea = ObjectAt(t, "CardBar/block_SliderFillAreaBg/block_SliderFillArea");
    w->LeftText = TextAt(t, "CardBar/LeftText");
    w->RightText = TextAt(t, "CardBar/RightText");
    w->light = ObjectAt(t, "CardBar/light");
    if (engine::Transform* stars = t->Find("WeaponBg/StarPool"))
        for (auto* s : stars->Children()) w->StarPool.push_back(s->GetGameObject());
    // The damage row is the row template, so its texts are there before the rows are copied.
    if (w->PropParent && w->PropParent->GetTransform()->ChildCount() > 0) {
        engine::Transform* row = w->PropParent->GetTransform()->GetChild(0);
        w->text_AddPower = TextAt(row, "PowerText");
        w->text_FireNum = TextAt(row, "PowerText/NumText");
    }
    // The lock overlay hangs on the outer object, beside the inner card, hence the search from c
    // and not from t.
    w->UnlockBg = ObjectAt(c, "UnlockBg");
    w->LockButton = ObjectAt(c, "UnlockBg/LockButton");
    w->text_LockMoney = TextAt(c, "UnlockBg/LockButton/text_LockMoney");
    w->text_Unlock = TextAt(c, "UnlockBg/text_Unlock");
    w->text_Tips = TextAt(c, "UnlockBg/text_Tips");
    return w;
}

// Matches by object identity. The template row has no entry in weaponInfos and gives null, and the
// sorting code relies on that to stop below it.
std::shared_ptr<UIWeaponPanel::weaponInfo> UIWeaponPanel::InfoOf(engine::GameObject* card) const {
    for (const auto& w : weaponInfos)
        if (w->go.Get() == card) return w;
    return nullptr;
}

// Takes the table ID, which starts at 1, and not the zero-based slot.
std::shared_ptr<UIWeaponPanel::weaponInfo> UIWeaponPanel::CardOf(int gunId) const {
    for (const auto& w : weaponInfos)
        if (w->ID == gunId) return w;
    return nullptr;
}

// Clones the first child of the content once per gun and fills each copy from the save. The cards
// are appended to weaponInfos and the click handlers are added here, so a second call would double
// both.
void UIWeaponPanel::InitShow() {
    if (!WeaponContent || WeaponContent->GetTransform()->ChildCount() == 0) return;
    engine::Transform* content = WeaponContent->GetTransform();
    engine::GameObject* tmpl = content->GetChild(0)->GetGameObject();
    SaveData* s = SaveData::Instance();
    // Counts the guns that hold at least one card, not the cards themselves.
    cardNum = static_cast<int>(std::count_if(s->WeaponCardNumList.begin(), s->WeaponCardNumList.end(),
                                             [](int n) { return n != 0; }));
    // One pass per star groups the cards from 1 to 4 stars and keeps the table order within a
    // group. A row with another star value gets no card.
    for (int star = 1; star <= 4; ++star) {
        for (const auto& row : gunDatas) {
            if (row->Star != star) continue;
            const int id = row->ID - 1;
            engine::GameObject* card = engine::Templates::Clone(tmpl, content);
            if (!card) continue;
            card->SetName(std::to_string(id));
            if (card->GetTransform()->ChildCount() > 0)
                card->GetTransform()->GetChild(0)->GetGameObject()->SetName(std::to_string(id));
            auto w = ReadCard(card);
            if (w->GunIcon) w->GunIcon->SetSprite(ResourceMananger::GetWeaponSprite(row->ID));
            Write(w->text_Level, std::to_string(At(s->WeaponLevelList, id)));
            Show(w->LvObj, true);
            // The name is read by slot, which expects the gun with ID n at position n - 1 of the
            // table; past the end, the row's own name is used.
            Write(w->text_Name, id < static_cast<int>(gunDatas.size()) ? gunDatas[id]->Name : row->Name);
            Show(w->NewObj, At(s->NewNewWeapon, id) != 0);
            PaintUpgrade(*w, id);
            const int held = At(s->WeaponCardNumList, id);
            const int need = Needed(At(s->WeaponLevelList, id));
            Write(w->LeftText, std::to_string(held));
            Write(w->RightText, std::to_string(need));
            w->SetSliderValue(static_cast<float>(held) / static_cast<float>(need));
            Show(w->light, w->SliderValue() >= 1.f);
            for (size_t k = 0; k < w->StarPool.size(); ++k) Show(w->StarPool[k], static_cast<int>(k) < star);
            card->SetActive(true);
            // The rows must be filled before ShowStrongInfo, which works out the bonus from the
            // damage text written here.
            if (w->PropParent) AddPropItem(w->PropParent->GetTransform(), id);
            ShowStrongInfo(At(s->AddWeaponPowerLevel, id), w->text_Money.Get(), w->text_AddPower.Get(),
                           w->text_FireNum.Get());
            // The handlers run long after this loop, so they take copies of the references and
            // test the icon when the click comes.
            engine::Ref<engine::Text> price = w->text_Money, bonus = w->text_AddPower, fire = w->text_FireNum;
            engine::Ref<engine::GameObject> icon = w->WeaponBg;
            if (w->btn_Power)
                UIEventListener::GET(w->btn_Power.Get())->OnClick +=
                    UIEventListener::UIEventProxy([this, id, price, bonus, fire, icon](engine::GameObject*) {
                        Strong(id, price.Get(), bonus.Get(), fire.Get(),
                               icon ? icon->GetTransform() : nullptr);
                    });
            engine::Ref<engine::GameObject> self = card;
            if (w->btn_Upgrade)
                UIEventListener::GET(w->btn_Upgrade.Get())->OnClick += UIEventListener::UIEventProxy(
                    [this, id, self](engine::GameObject*) { Upgrade(id, self.Get()); });
            w->ID = row->ID;
            weaponInfos.push_back(w);
            if (!progressui::GunOwned(*s, id)) {
                // The handler sits on a widget of the card itself, so it holds the record weakly
                // and does nothing once the record is gone.
                std::weak_ptr<weaponInfo> weak = w;
                if (w->LockButton)
                    UIEventListener::GET(w->LockButton.Get())->OnClick +=
                        UIEventListener::UIEventProxy([this, weak](engine::GameObject*) {
                            if (auto card = weak.lock()) UnlockWeapon(card);
                        });
                Write(w->text_LockMoney, std::to_string(row->Price));
                Show(engine::Ref<engine::GameObject>(w->text_Tips ? w->text_Tips->GetGameObject() : nullptr),
                     star == 4);
                Show(w->UnlockBg, true);
            } else {
                Show(w->UnlockBg, false);
            }
        }
    }
    // Sorting waits until the last card is registered, since it looks up neighbours through
    // weaponInfos.
    FreshPos();
}

// Redraws one card, or the whole list when given null. It can only take a lock overlay away, so a
// gun that is not owned keeps the overlay from InitShow.
void UIWeaponPanel::FreshCardNum(const std::shared_ptr<weaponInfo>& we) {
    SaveData* s = SaveData::Instance();
    auto fresh = [this, s](weaponInfo& w) {
        const int id = w.ID - 1;
        if (progressui::GunOwned(*s, id)) {
            Show(w.UnlockBg, false);
            if (At(s->NewNewWeapon, id) != 0) Show(w.NewObj, true);
        }
        const int held = At(s->WeaponCardNumList, id);
        const int need = Needed(At(s->WeaponLevelList, id));
        Write(w.LeftText, std::to_string(held));
        Write(w.RightText, std::to_string(need));
        const float v = static_cast<float>(held) / static_cast<float>(need);
        // Exact comparison works here because equal counts give the same quotient; the segments
        // are redrawn only when the counts have changed the value.
        if (w.SliderValue() != v) w.SetSliderValue(v);
        Show(w.light, w.SliderValue() >= 1.f);
        PaintUpgrade(w, id);
    };
    if (we) {
        fresh(*we);
        return;
    }
    for (auto& w : weaponInfos) fresh(*w);
}

// Lifts owned cards over the locked ones above them, one sibling step at a time, and stops at the
// first unlocked neighbour. It judges neighbours by their visible overlay, so the overlays must be
// up to date.
void UIWeaponPanel::FreshPos() {
    SaveData* s = SaveData::Instance();
    // The first three cards stay where they are.
    for (size_t i = 3; i < weaponInfos.size(); ++i) {
        auto& w = weaponInfos[i];
        if (!progressui::GunOwned(*s, w->ID - 1) || !w->go) continue;
        engine::Transform* t = w->go->GetTransform();
        // Allows at most i - 2 steps. In a freshly built list card 5 sits at sibling 6, behind the
        // template at 0, and can climb three places to sibling 3.
        for (size_t r = 0; r + 2 < i; ++r) {
            const int at = t->GetSiblingIndex();
            // Sibling 0 belongs to the template, which has to stay first because InitShow clones
            // from there.
            if (at < 1) break;
            auto above = InfoOf(t->Parent()->GetChild(at - 1)->GetGameObject());
            if (!above || !Shown(above->UnlockBg)) break;
            t->SetSiblingIndex(at - 1);
        }
    }
}

// Writes the four stat rows for the gun's current level. With grey set it also writes the row
// names and the level 10 bars; these do not depend on the current level, so an upgrade can leave
// them alone.
void UIWeaponPanel::FillRows(engine::Transform* parent, int whitch, bool grey) {
    const auto gun = whitch >= 0 && whitch < static_cast<int>(gunDatas.size()) ? gunDatas[whitch] : nullptr;
    if (!gun) return;
    const int L = At(SaveData::Instance()->WeaponLevelList, whitch);
    // Works out the damage figure and hands back the clip size through clip. With clip size 30, 2
    // bullets per level and level 5 the clip is 40; damage 20 + 25, reload 2 and shot time 0.1
    // then give (2 + 4) * 45 / 40 = 6.75. An empty clip gives 0 instead of a division by zero.
    auto dps = [&gun](int level, int& clip) {
        clip = gun->Clipsize + gun->BulletAdd * level;
        return clip != 0 ? (gun->ReloadTime + gun->ShotSpeed * static_cast<float>(clip)) *
                               static_cast<float>(gun->SecondHurt + 5 * level) / static_cast<float>(clip)
                         : 0.f;
    };
    int c = 0;
    // This call also fills c, so it has to come before the bars and texts that use c.
    const float D = dps(L, c);
    // Each stat has its own divisor to bring it to bar scale. A fire rate of 6 at level 4 gives (6
    // + 4) / 20 = 0.5, while its text reads 4 + 60 = 64.
    const float bars[kStatRows] = {D / 50.f, static_cast<float>(c) / 100.f, (gun->Firefate + L) / 20.f,
                                   (gun->Reload + L) / 20.f};
    const std::string texts[kStatRows] = {progressui::Fixed1(D), std::to_string(c),
                                          progressui::Shortest(L + gun->Firefate * 10.f),
                                          progressui::Shortest(L + gun->Reload * 10.f)};
    int c10 = 0;
    const float D10 = dps(kMaxLevel, c10);
    const float greys[kStatRows] = {D10 / 50.f, static_cast<float>(c10) / 100.f,
                                    (gun->Firefate + 10.f) / 20.f, (gun->Reload + 10.f) / 20.f};
    for (int k = 0; k < parent->ChildCount() && k < kStatRows; ++k) {
        engine::Transform* row = parent->GetChild(k);
        if (auto* icon = row->Find("Icon"))
            if (auto* img = icon->GetGameObject()->GetComponent<engine::Image>()) {
                // The row number picks the sprite and the name, so the order of PropSpriteType,
                // PropNameString and these arrays must agree.
                img->SetSprite(ResourceMananger::GetPropSprite(static_cast<PropSpriteType>(k)));
                img->SetNativeSize();
            }
        if (auto* num = TextAt(row, "PowerText/NumText")) num->SetText(texts[k]);
        if (auto* slider = row->Find("Slider"))
            if (auto* s = slider->GetGameObject()->GetComponent<engine::Slider>()) s->SetValue(bars[k]);
        if (!grey) continue;
        if (auto* label = row->Find("PowerText/NumText"))
            if (label->ChildCount() > 0)
                if (auto* t = label->GetChild(0)->GetGameObject()->GetComponent<engine::Text>())
                    t->SetText(PropNameString[k]);
        if (auto* g = row->Find("Slider/Grey"))
            if (auto* s = g->GetGameObject()->GetComponent<engine::Slider>()) s->SetValue(greys[k]);
    }
}

// Expects just the template row under the parent and adds three copies, which makes the four rows
// FillRows writes. It is meant to run once per card, as further calls would add more rows.
void UIWeaponPanel::AddPropItem(engine::Transform* parent, int whitch) {
    if (!parent || parent->ChildCount() == 0) return;
    engine::GameObject* tmpl = parent->GetChild(0)->GetGameObject();
    for (int k = 0; k < kStatRows - 1; ++k)
        if (engine::GameObject* copy = engine::Templates::Clone(tmpl, parent))
            copy->GetTransform()->SetLocalScale(glm::vec3(1.f));
    // The list is rebuilt for each card, so after InitShow it describes the rows of the card built
    // last.
    PropList.clear();
    for (auto* row : parent->Children()) {
        PropRow r;
        if (auto* icon = row->Find("Icon"))
            r.ImageIcon = icon->GetGameObject()->GetComponent<engine::Image>();
        r.TextNum = TextAt(row, "PowerText/NumText");
        if (auto* s = row->Find("Slider")) r.SliderNum = s->GetGameObject()->GetComponent<engine::Slider>();
        PropList.push_back(r);
    }
    FillRows(parent, whitch, true);
}

// Redraws numbers and bars after a level change, and replaces the damage text that ShowStrongInfo
// then reads.
void UIWeaponPanel::FreshUpgrade(engine::Transform* parent, int whitch) {
    if (parent) FillRows(parent, whitch, false);
}

// level is the number of steps already bought, so post[level] is the price of the next one. MAX
// appears at 50 steps or where the price list has no entry.
void UIWeaponPanel::ShowStrongInfo(int level, engine::Text* text_GoldMoney, engine::Text* text_AddPower,
                                   engine::Text* FireNum) {
    const auto& post = MediumManager::Instance()->AddPowerPostList;
    if (text_GoldMoney)
        text_GoldMoney->SetText(level > kMaxStrong - 1 || level < 0 || level >= static_cast<int>(post.size())
                                    ? "MAX"
                                    : std::to_string(post[level]));
    // At level 0 the bonus text is left as it is. At level 4 with a damage figure of 12.5 the
    // bonus is 4 * 0.03 * 12.5 = 1.5.
    if (level > 0 && text_AddPower && FireNum) {
        // The bonus reads the damage figure back from its text, '.' under any locale.
        const float shown = progressui::ParseFloat(FireNum->GetText());
        text_AddPower->SetText("+" + progressui::Fixed1(static_cast<float>(level) * kStrongBonus * shown));
    }
}

// Charges the gold, takes the overlay away, grants the cards and makes the gun the main weapon,
// then moves its card up. The purchase is complete before the move, so the early returns further
// down only skip the new position.
void UIWeaponPanel::UnlockWeapon(const std::shared_ptr<weaponInfo>& weapon) {
    if (!weapon) return;
    const int id = weapon->ID - 1;
    if (id < 0 || id >= static_cast<int>(gunDatas.size())) return;
    const auto& gun = gunDatas[id];
    SaveData* s = SaveData::Instance();
    MediumManager* m = MediumManager::Instance();
    if (s->ReviveGoldCoins < gun->Price) {
        engine::Log::Info(std::to_string(gun->Price));
        SetTips(progressui::Tip(2));
        return;
    }
    m->AddPlayerGold(-gun->Price, true, false);
    // The overlay must go before the search below, which takes a visible overlay as the mark of a
    // locked card.
    Show(weapon->UnlockBg, false);
    Slot(s->WeaponCardNumList, id) += kUnlockCards;
    FreshCardNum(weapon);
    m->NeedAddItemNum = true;
    // Stores the table ID, not the zero-based slot used for the lists.
    s->mainWeaponID = weapon->ID;
    engine::Transform* t = weapon->go ? weapon->go->GetTransform() : nullptr;
    if (!t) return;
    engine::Transform* content = t->Parent();
    const int at = t->GetSiblingIndex();
    // If the neighbour above is unlocked or is the template, the card already sits in a fitting
    // place and stays there.
    auto above = at > 0 ? InfoOf(content->GetChild(at - 1)->GetGameObject()) : nullptr;
    if (!above || !Shown(above->UnlockBg)) return;
    // Starts behind the template and takes the place of the first locked card. The content then
    // moves along with it: place 4 gives y = 315 * 4 - 345 = 915.
    for (int p = 1; p < content->ChildCount(); ++p) {
        auto w = InfoOf(content->GetChild(p)->GetGameObject());
        if (!w || !Shown(w->UnlockBg)) continue;
        t->SetSiblingIndex(p);
        content->SetLocalPosition({0.f, kCardStep * static_cast<float>(p) - kCardOffset, 0.f});
        break;
    }
}

// Refuses while the previous upgrade is still settling or at the top level, then checks cards
// before money so that the tip names the first thing missing. go is the outer card object, which
// InfoOf turns back into its record.
void UIWeaponPanel::Upgrade(int id, engine::GameObject* go) {
    engine::Log::Info(std::to_string(id) + "    --------");
    SaveData* s = SaveData::Instance();
    const int level = At(s->WeaponLevelList, id);
    if (!CanUpdate || level > kMaxLevel - 1) return;
    if (At(s->WeaponCardNumList, id) < Needed(level)) {
        SetTips(progressui::Tip(1));
        return;
    }
    const int price = UpMoney(id);
    if (s->PlayerMoney < price) {
        SetTips(progressui::Tip(0));
        return;
    }
    // ClosePanel reads this count to decide whether to announce new levels.
    ++UpdateTime;
    MediumManager::Instance()->AddPlayerMoney(-price, true, true);
    // level still holds the value from before the step, so the old level's cost is paid: 35 cards
    // at level 2 lose 30, and the card then shows 5 of 40 at level 3.
    Slot(s->WeaponCardNumList, id) -= Needed(level);
    Slot(s->WeaponLevelList, id) += 1;
    Slot(s->NowMissionTarget, 1) += 1;
    auto w = InfoOf(go);
    if (w) {
        // Direct indexing is fine here because Slot has just made the list long enough.
        const int now = s->WeaponLevelList[id];
        Write(w->text_Level, std::to_string(now));
        Show(w->NewObj, false);
        PaintUpgrade(*w, id);
        const int held = At(s->WeaponCardNumList, id);
        Write(w->LeftText, std::to_string(held));
        Write(w->RightText, std::to_string(Needed(now)));
        w->SetSliderValue(static_cast<float>(held) / static_cast<float>(Needed(now)));
        Show(w->light, w->SliderValue() >= 1.f);
        if (w->PropParent) FreshUpgrade(w->PropParent->GetTransform(), id);
    }
    // Blocks further upgrades until waitForChangeUpdateState lifts the lock.
    CanUpdate = false;
    if (LevelUpParticle && w && w->WeaponBg) {
        LevelUpParticle->GetGameObject()->SetActive(true);
        LevelUpParticle->GetTransform()->SetPosition(w->WeaponBg->GetTransform()->Position());
        LevelUpParticle->Play();
    }
    StartRoutine("waitForChangeUpdateState", waitForChangeUpdateState());
    AudioMananger::GetAudioMananger()->SoundPlay(DBMusic::LevelUp);
    ComputeMoney(go);
    // Comes after FreshUpgrade, so the bonus is worked out from the new damage figure.
    if (w)
        ShowStrongInfo(At(s->AddWeaponPowerLevel, id), w->text_Money.Get(), w->text_AddPower.Get(),
                       w->text_FireNum.Get());
}

// Holds the upgrade lock for two waits of 0.2 seconds, 0.4 in all, with the power display called
// between them.
engine::Routine UIWeaponPanel::waitForChangeUpdateState() {
    co_await engine::WaitSeconds(kWait);
    MediumManager::Instance()->ShowPowerFight();
    co_await engine::WaitSeconds(kWait);
    CanUpdate = true;
}

// Money spent on one gun can put the others out of reach, so their buttons are coloured again. The
// upgraded card is passed over because Upgrade has just painted it.
void UIWeaponPanel::ComputeMoney(engine::GameObject* tf) {
    for (auto& w : weaponInfos) {
        if (w->go.Get() == tf) continue;
        auto* bg = w->btn_Upgrade ? w->btn_Upgrade->GetComponent<engine::Image>() : nullptr;
        if (!bg) continue;
        // A maxed card turns green here until the next entry redraws it: kept as the game does it.
        const bool green = (w->text_Upgrade && w->text_Upgrade->GetText() == "MAX") || CanAfford(w->ID - 1);
        bg->SetSprite(green ? sprite_Green : btn_sprite_Red);
    }
}

// Buys one strengthening step with gold; the gun's level and cards play no part. The widgets come
// from the click handler, and a null tf only leaves out the particles.
void UIWeaponPanel::Strong(int id, engine::Text* text_GoldMoney, engine::Text* text_AddPower,
                           engine::Text* FireNum, engine::Transform* tf) {
    SaveData* s = SaveData::Instance();
    const int level = At(s->AddWeaponPowerLevel, id);
    if (level > kMaxStrong - 1) {
        SetTips(progressui::Tip(3));
        return;
    }
    MediumManager* m = MediumManager::Instance();
    const int price =
        level >= 0 && level < static_cast<int>(m->AddPowerPostList.size()) ? m->AddPowerPostList[level] : 0;
    if (s->ReviveGoldCoins < price) {
        SetTips(progressui::Tip(2));
        return;
    }
    m->AddPlayerGold(-price, true, true);
    Slot(s->AddWeaponPowerLevel, id) += 1;
    // level was read before the purchase, so the new step count is level + 1; this shows the next
    // price and the larger bonus.
    ShowStrongInfo(level + 1, text_GoldMoney, text_AddPower, FireNum);
    if (StrongParticle && tf) {
        StrongParticle->GetGameObject()->SetActive(true);
        StrongParticle->GetTransform()->SetPosition(tf->Position());
        StrongParticle->Play();
    }
    AudioMananger::GetAudioMananger()->SoundPlay(DBMusic::Strong);
    LogServerManager::Instance()->LogStringEvent("枪械强化");
    m->ShowPowerFight();
}
