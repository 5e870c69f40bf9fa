// The stage tab's weapon carousel (owned guns first, then the rest), the weapon buttons, the
// per-frame selection marker and the main gun's four stat rows.
#include <algorithm>
#include <charconv>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/ui/ContentSizeFitter.h"
#include "foundation/GunDataManager.h"
#include "foundation/MediumManager.h"
#include "foundation/MyGame.h"
#include "foundation/ResourceMananger.h"
#include "foundation/SaveData.h"
#include "menu/lobby/UIMainContentPanel.h"
#include "menu/lobby/WeaponItem.h"

namespace {
// Sizes the bars and texts arrays in ShowGunInfo and limits the icons set in AddWeaponProp. These
// share one row order, so a further stat needs its entry at the same position in each.
constexpr int kStatRows = 4;

// Here a is a position in the gun table, not a gun ID. A non-zero entry in any one of the three
// lists is enough, and a list shorter than the table counts as not owned instead of being read
// past its end.
bool Owned(const SaveData& s, size_t a) {
    auto at = [a](const std::vector<int>& v) { return a < v.size() && v[a] != 0; };
    return at(s.PlayerWeaponList) || at(s.WeaponLevelList) || at(s.WeaponCardNumList);
}

// Number texts read the same under any locale: '.' always.
std::string Fixed1(float v) {
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, 1);
    return std::string(buf, r.ptr);
}
// Seven significant digits without trailing zeros hide float noise: 1.1f * 10 reads "11", while
// 16.25 stays "16.25".
std::string General(float v) {
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 7);
    return std::string(buf, r.ptr);
}
}  // namespace

// Adds newly owned guns to the shared hasGunData, then rebuilds gunDatas from it. With a table A,
// B, C, D, hasGunData {C} and A owned in the save, hasGunData becomes {C, A} and gunDatas {C, A,
// B, D}. Guns already listed keep their place, and a second run adds no duplicates.
void UIMainContentPanel::InitGundatas() {
    MyGame* game = MyGame::Instance();
    engine::Log::Info(std::to_string(game->m_gunData.size()));
    gunDatas.clear();
    SaveData* s = SaveData::Instance();
    auto& has = game->hasGunData;
    for (size_t a = 0; a < game->m_gunData.size(); ++a) {
        const auto& row = game->m_gunData[a];
        if (Owned(*s, a) && std::find(has.begin(), has.end(), row) == has.end()) has.push_back(row);
    }
    for (const auto& row : has) gunDatas.push_back(row);
    for (const auto& row : game->m_gunData)
        if (std::find(gunDatas.begin(), gunDatas.end(), row) == gunDatas.end()) gunDatas.push_back(row);
}

// Returns a carousel position, which differs from ID - 1 because owned guns come first. An unknown
// ID gives 0, so a caller cannot tell it from the first gun.
int UIMainContentPanel::GetGunDataIndexByID(int id) const {
    for (size_t p = 0; p < gunDatas.size(); ++p)
        if (gunDatas[p]->ID == id) return static_cast<int>(p);
    return 0;
}

void UIMainContentPanel::MovePos() {
    if (mLoopListView) mLoopListView->JumpTo(GetGunDataIndexByID(SaveData::Instance()->mainWeaponID));
}

engine::RecyclingListRow* UIMainContentPanel::OnGetItemByIndex(engine::RecyclingList& list, int index) {
    if (index < 0 || index > totalNum) return nullptr;
    engine::RecyclingListRow* row = list.NewRow("WeaponBg");
    if (!row) return nullptr;
    auto* item = row->GetComponent<WeaponItem>();
    if (!item) return row;
    // Init runs once per row object. The flag stays on the row, so a row that is handed out again
    // skips it and just gets new data from SetItemData.
    if (!row->setUpDone) {
        item->Init();
        row->setUpDone = true;
    }
    item->SetItemData(index, gunDatas);
    return row;
}

// The marker is worked out again each frame from mainWeaponID, so code that changes the main gun
// need not tell the carousel, and a row reused for another gun corrects itself.
void UIMainContentPanel::LateUpdate() {
    if (!mLoopListView) return;
    mLoopListView->UpdateSnapData();
    const int main = SaveData::Instance()->mainWeaponID;
    for (int k = 0; k < mLoopListView->ShownRowCount(); ++k) {
        engine::RecyclingListRow* row = mLoopListView->ShownRow(k);
        auto* item = row ? row->GetComponent<WeaponItem>() : nullptr;
        if (!item || !item->Select) continue;
        const bool on = item->GunID() == main;
        // SetActive is called just when the state differs, which spares the other rows a call per
        // frame.
        if (item->Select->ActiveSelf() != on) item->Select->SetActive(on);
    }
}

void UIMainContentPanel::FreshGun() {
    MediumManager* m = MediumManager::Instance();
    // While _isGetNewWeapon is set the request is left pending: NeedAddItemNum stays true and a
    // later call can still serve it.
    if (_isGetNewWeapon || !m->NeedAddItemNum) return;
    m->NeedAddItemNum = false;
    // Must be read before InitGundatas, which may grow the list. The carousel moves to the main
    // gun if guns were added to a list that already had some; a first fill from zero leaves it
    // where it is.
    const size_t n = MyGame::Instance()->hasGunData.size();
    InitGundatas();
    if (n > 0 && MyGame::Instance()->hasGunData.size() > n) MovePos();
}

void UIMainContentPanel::FreshLevel() {
    if (!Content) return;
    engine::Transform* content = Content->GetTransform();
    for (int i = 0; i < content->ChildCount(); ++i) {
        engine::GameObject* child = content->GetChild(i)->GetGameObject();
        if (!child->ActiveSelf()) continue;
        if (auto* item = child->GetComponent<WeaponItem>()) item->FreshLevel();
    }
}

// gunDatasIndex holds gun IDs in table order, and ShowGunIndex is the main gun's position in it,
// or -1 when that gun has neither a level nor a card. PlayerWeaponList is not consulted here,
// unlike in Owned.
void UIMainContentPanel::FreshGunIndex() {
    gunDatasIndex.clear();
    SaveData* s = SaveData::Instance();
    for (const auto& row : MyGame::Instance()->m_gunData) {
        // An ID of 0 wraps to a huge unsigned value, so the size checks below reject it.
        size_t i = static_cast<size_t>(row->ID - 1);
        bool held = (i < s->WeaponLevelList.size() && s->WeaponLevelList[i] != 0) ||
                    (i < s->WeaponCardNumList.size() && s->WeaponCardNumList[i] != 0);
        if (held) gunDatasIndex.push_back(row->ID);
    }
    auto it = std::find(gunDatasIndex.begin(), gunDatasIndex.end(), s->mainWeaponID);
    ShowGunIndex = it == gunDatasIndex.end() ? -1 : static_cast<int>(it - gunDatasIndex.begin());
}

void UIMainContentPanel::WeaponLeftAndRight(bool Left) {
    if (gunDatasIndex.empty()) return;
    const int n = static_cast<int>(gunDatasIndex.size());
    // With no current position, left starts at the last gun and right at the first. Otherwise the
    // index wraps: of 3 guns, left from 0 gives (0 + 3 - 1) % 3 = 2, and right from 2 gives 0.
    if (ShowGunIndex < 0)
        ShowGunIndex = Left ? n - 1 : 0;
    else
        ShowGunIndex = Left ? (ShowGunIndex + n - 1) % n : (ShowGunIndex + 1) % n;
    SaveData::Instance()->mainWeaponID = gunDatasIndex[ShowGunIndex];
    ShowGunInfo(gunDatasIndex[ShowGunIndex]);
}

void UIMainContentPanel::OutChangeWeapon(int num) {
    FreshGunIndex();
    SaveData::Instance()->mainWeaponID = num;
    ShowGunInfo(num);
}

void UIMainContentPanel::AddWeaponProp() {
    if (!PropParent || !PropItem) return;
    engine::Transform* parent = PropParent->GetTransform();
    for (int k = 0; k < kStatRows - 1; ++k) engine::Templates::Clone(PropItem.Get(), parent);
    // PropList is refilled from the parent's children, so its order is the child order that
    // ShowGunInfo relies on.
    PropList.clear();
    for (int k = 0; k < parent->ChildCount(); ++k) {
        engine::Transform* row = parent->GetChild(k);
        PropWeapon w;
        if (engine::Transform* icon = row->Find("Icon"))
            w.ImageIcon = icon->GetGameObject()->GetComponent<engine::Image>();
        if (engine::Transform* num = row->Find("PowerText/NumText")) {
            w.TextNum = num->GetGameObject()->GetComponent<engine::Text>();
            if (num->ChildCount() > 0)
                w.TextName = num->GetChild(0)->GetGameObject()->GetComponent<engine::Text>();
        }
        if (engine::Transform* slider = row->Find("Slider"))
            w.SliderNum = slider->GetGameObject()->GetComponent<engine::Slider>();
        if (w.ImageIcon && k < kStatRows) {
            w.ImageIcon->SetSprite(ResourceMananger::GetPropSprite(static_cast<PropSpriteType>(k)));
            w.ImageIcon->SetNativeSize();
        }
        if (w.TextName) w.TextName->SetText("Prop:");
        // A row is stored even if some of its parts were not found, which keeps the later rows at
        // their stat's index. ShowGunInfo therefore tests each pointer.
        PropList.push_back(w);
    }
    ShowGunInfo(SaveData::Instance()->mainWeaponID);
}

void UIMainContentPanel::ShowGunInfo(int num) {
    if (PropList.empty()) return;
    auto gun = GunDataManager::GetGunInfo(num);
    if (!gun) return;
    SaveData* s = SaveData::Instance();
    // A gun beyond the end of the level list counts as level 0.
    const int L = num - 1 < static_cast<int>(s->WeaponLevelList.size()) ? s->WeaponLevelList[num - 1] : 0;
    const int c = gun->Clipsize + gun->BulletAdd * L;
    // The zero test avoids a division by an empty clip. With ReloadTime 2, ShotSpeed 0.1, a clip
    // of 20, SecondHurt 30 and level 2, the figure is (2 + 2) * 40 / 20 = 8.
    const float D = c != 0 ? (gun->ReloadTime + gun->ShotSpeed * static_cast<float>(c)) *
                                 static_cast<float>(gun->SecondHurt + 5 * L) / static_cast<float>(c)
                           : 0.f;
    // Bars and texts use different scales for the same stat. Firefate 1.5 at level 2 gives a bar
    // of 3.5 / 20 = 0.175 and the text "17".
    const float bars[kStatRows] = {D / 50.f, static_cast<float>(c) / 100.f, (gun->Firefate + L) / 20.f,
                                   (gun->Reload + L) / 20.f};
    const std::string texts[kStatRows] = {Fixed1(D), std::to_string(c), General(L + gun->Firefate * 10.f),
                                          General(L + gun->Reload * 10.f)};
    for (size_t k = 0; k < PropList.size() && k < kStatRows; ++k) {
        if (PropList[k].SliderNum) PropList[k].SliderNum->SetValue(bars[k]);
        if (PropList[k].TextNum) PropList[k].TextNum->SetText(texts[k]);
    }
    // The strengthen bonus: 3 % a level of the damage figure as shown.
    engine::Transform* numT = PropList[0].TextNum ? PropList[0].TextNum->GetTransform()->Parent() : nullptr;
    auto* bonus = numT ? numT->GetGameObject()->GetComponent<engine::Text>() : nullptr;
    if (!bonus) return;
    const int P =
        num - 1 < static_cast<int>(s->AddWeaponPowerLevel.size()) ? s->AddWeaponPowerLevel[num - 1] : 0;
    if (P > 0) {
        // Reads back the text set in the loop above, so the bonus builds on the rounded number the
        // player sees. Power level 2 with "8.0" shown gives 2 * 0.03 * 8 = 0.48, printed as "
        // +0.5".
        float shown = 0.f;
        const std::string& t = PropList[0].TextNum->GetText();
        std::from_chars(t.data(), t.data() + t.size(), shown);
        bonus->SetText(" +" + Fixed1(static_cast<float>(P) * 0.03f * shown));
    } else {
        bonus->SetText("");
        if (auto* fitter = numT->GetGameObject()->GetComponent<engine::ContentSizeFitter>()) {
            fitter->SetEnabled(false);
            fitter->SetEnabled(true);
        }
    }
}
