/*
 * Fills one row of the weapon carousel and reacts to taps on it. RegisterTemplate builds the row's
 * objects and stores their references; Init copies those into ThisWeapon and hooks the tap, and
 * has to run before SetItemData because it resets ThisWeapon's id and level to 0. SetItemData can
 * then run again for other guns, FreshLevel redraws just the level, and a tap writes the shown id
 * to SaveData. Row positions and gun ids count from one while the saved lists count from zero,
 * hence the "- 1" in each lookup.
 */
#include "menu/lobby/WeaponItem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RecyclingList.h"
#include "engine/ui/UIFactory.h"
#include "foundation/AudioMananger.h"
#include "foundation/MyGame.h"
#include "foundation/ResourceMananger.h"
#include "foundation/SaveData.h"
#include "foundation/UIEventListener.h"
#include "menu/lobby/LobbyWidgets.h"

namespace {
constexpr int kGuns = 27;

// Takes a zero-based index. One non-zero entry in any of the three lists is enough, so a gun at
// level 0 with an entry in WeaponCardNumList is owned too. An index past a list's end reads as not
// owned, which covers lists shorter than the gun count.
bool Owned(const SaveData& s, int i) {
    auto at = [i](const std::vector<int>& v) { return i < static_cast<int>(v.size()) && v[i] != 0; };
    return at(s.PlayerWeaponList) || at(s.WeaponLevelList) || at(s.WeaponCardNumList);
}
void Show(const engine::Ref<engine::GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}
}  // namespace

// Call once per row object: the handler is added with +=, so a second call would make one tap run
// SelectWeaponClick twice.
void WeaponItem::Init() {
    ThisWeapon = WeaponContent{text_Level, text_Name, sprite_Gun, Star, starPool, 0, 0};
    if (Obj)
        UIEventListener::GET(Obj.Get())->OnClick +=
            UIEventListener::UIEventProxy([this](engine::GameObject*) { SelectWeaponClick(); });
}

// itemIndex is a one-based position in data. Both range checks must come before data[itemIndex -
// 1] is read.
void WeaponItem::SetItemData(int itemIndex, const std::vector<std::shared_ptr<GunData>>& data) {
    Index = itemIndex;
    if (static_cast<int>(data.size()) < itemIndex) {
        engine::Log::Error(std::to_string(itemIndex));
        Show(Obj, false);
        Show(_lockPanel, false);
        return;
    }
    // Position 0 and below, or above 27, blanks the row without logging; the check above has
    // already dealt with positions past the end of data.
    if (itemIndex - 1 < 0 || itemIndex - 1 >= kGuns) {
        Show(Obj, false);
        Show(_lockPanel, false);
        return;
    }
    // Only the id is taken from data. The row itself is searched by id in m_gunData, so a gun's
    // position there does not matter.
    const int id = data[itemIndex - 1]->ID;
    ThisWeapon.index = id;
    gunData = nullptr;
    for (const auto& row : MyGame::Instance()->m_gunData)
        if (row->ID == id) {
            gunData = row;
            break;
        }
    if (!gunData) return;
    // A gun with Star 3 shows the first three star objects and hides the fourth.
    for (size_t k = 0; k < starPool.size(); ++k) Show(starPool[k], static_cast<int>(k) < gunData->Star);
    if (text_Name) text_Name->SetText(gunData->Name);
    SaveData* s = SaveData::Instance();
    ThisWeapon.Lv = id - 1 < static_cast<int>(s->WeaponLevelList.size()) ? s->WeaponLevelList[id - 1] : 0;
    if (text_Level) text_Level->SetText("Lv." + std::to_string(ThisWeapon.Lv));
    auto sprite = ResourceMananger::GetWeaponSprite(id);
    if (sprite_Gun) sprite_Gun->SetSprite(sprite);
    if (sprite_LockGun) sprite_LockGun->SetSprite(sprite);
    if (text_lockName) text_lockName->SetText(gunData->Name);
    if (Owned(*s, id - 1)) {
        UnlockWeapon();
    } else {
        LockWeapon();
        // The integer division adds one extra mission for every second gun: id 2 gives 6 + 0 - 3 =
        // 3, id 3 gives 9 + 1 - 3 = 7, id 4 gives 12 + 1 - 3 = 10.
        if (text_lockMission)
            text_lockMission->SetText("MISSION " + std::to_string(3 * id + (id - 1) / 2 - 3));
    }
}

// Hiding Obj also takes away the tap target, since the click handler sits on it; a locked gun
// therefore cannot become the main gun.
void WeaponItem::LockWeapon() {
    Show(_lockPanel, true);
    Show(Obj, false);
}

void WeaponItem::UnlockWeapon() {
    Show(_lockPanel, false);
    Show(Obj, true);
}

// Touches the text only when the saved level differs from the one shown. The id is still 0 before
// the first fill, which the range check turns away. The owned or locked look is left to
// SetItemData.
void WeaponItem::FreshLevel() {
    const int id = ThisWeapon.index;
    if (id < 1 || id > kGuns) return;
    engine::Log::Info(std::to_string(id) + "   qiang id");
    const auto& levels = SaveData::Instance()->WeaponLevelList;
    if (id - 1 >= static_cast<int>(levels.size()) || ThisWeapon.Lv == levels[id - 1]) return;
    ThisWeapon.Lv = levels[id - 1];
    if (ThisWeapon.text_level) ThisWeapon.text_level->SetText("Lv." + std::to_string(ThisWeapon.Lv));
}

void WeaponItem::SelectWeaponClick() {
    SaveData* s = SaveData::Instance();
    // Tapping the current main gun skips the write and the sound but still snaps the list to the
    // row.
    if (s->mainWeaponID != ThisWeapon.index) {
        s->mainWeaponID = ThisWeapon.index;
        AudioMananger::GetAudioMananger()->SoundPlay(DBMusic::Equip);
    }
    // Row, content, viewport, list.
    engine::Transform* t = GetTransform();
    // Three steps up from the row must land on the list's object. With other nesting GetComponent
    // finds no list and the tap merely selects.
    for (int up = 0; up < 3 && t; ++up) t = t->Parent();
    if (auto* list = t ? t->GetGameObject()->GetComponent<engine::RecyclingList>() : nullptr)
        list->SnapTo(Index);
}

void WeaponItem::RegisterTemplate() {
    using namespace lobbyui;
    engine::Templates::Register(kTemplate, [] {
        engine::Image* bg = Img("WeaponBg", nullptr, {230.f, 200.f}, {0.f, 0.f}, kCard, "Sprites/UI/Panel");
        engine::GameObject* root = bg->GetGameObject();
        auto* item = root->AddComponent<WeaponItem>();
        engine::Image* select = Img("Select", root, {238.f, 208.f}, {0.f, 0.f}, kAccent, "Sprites/UI/Panel");
        select->SetRaycastTarget(false);
        select->GetGameObject()->SetActive(false);
        item->Select = select->GetGameObject();
        // The owned look takes the tap; the locked look lies over it when the gun is not owned.
        engine::Image* obj = Img("Obj", root, {230.f, 200.f}, {0.f, 0.f}, {1.f, 1.f, 1.f, 0.f});
        // Its image has alpha 0, so it draws nothing itself and serves as the tap area.
        item->Obj = obj->GetGameObject();
        item->sprite_Gun = Img("sprite_Gun", item->Obj.Get(), {150.f, 90.f}, {0.f, 15.f});
        item->sprite_Gun->SetRaycastTarget(false);
        item->text_Name = Label("text_Name", item->Obj.Get(), "", {220.f, 30.f}, {0.f, -52.f}, 22);
        item->text_Level = Label("text_Level", item->Obj.Get(), "", {100.f, 28.f}, {-55.f, 80.f}, 20,
                                 engine::TextAnchor::MiddleLeft, kGold);
        // The stars hang from the root rather than from Obj, so they stay active when LockWeapon
        // hides Obj.
        engine::GameObject* stars = engine::UIFactory::CreateRect("Star", root, {120.f, 24.f}, {50.f, 80.f});
        item->Star = stars;
        // Four stars 24 apart, centred on their parent: x is -36, -12, 12 and 36.
        for (int k = 0; k < 4; ++k) {
            engine::Image* s = Img("star" + std::to_string(k), stars, {22.f, 22.f}, {-36.f + 24.f * k, 0.f},
                                   kGold, "Sprites/Icon/Star");
            s->SetRaycastTarget(false);
            item->starPool.push_back(s->GetGameObject());
        }
        engine::Image* lock =
            Img("_lockPanel", root, {230.f, 200.f}, {0.f, 0.f}, {0.05f, 0.06f, 0.09f, 0.78f});
        lock->SetRaycastTarget(false);
        item->_lockPanel = lock->GetGameObject();
        item->sprite_LockGun = Img("sprite_LockGun", item->_lockPanel.Get(), {150.f, 90.f}, {0.f, 15.f},
                                   {0.3f, 0.3f, 0.35f, 1.f});
        item->sprite_LockGun->SetRaycastTarget(false);
        item->text_lockName = Label("text_lockName", item->_lockPanel.Get(), "", {220.f, 30.f}, {0.f, -52.f},
                                    22, engine::TextAnchor::MiddleCenter, kDim);
        item->text_lockMission = Label("text_lockMission", item->_lockPanel.Get(), "", {220.f, 28.f},
                                       {0.f, -80.f}, 20, engine::TextAnchor::MiddleCenter, kAccent);
        return root;
    });
}
