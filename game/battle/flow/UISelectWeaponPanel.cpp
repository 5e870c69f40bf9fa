/*
 * Shows the owned guns as a scrolling list and switches the hero's gun. The first OnEnter builds
 * the rows, and later ones add newly owned guns and refresh the bullet counts, so the panel keeps
 * its rows between openings. Each row is a HeroGunItem held in obj_Pool, with select_Obj pointing
 * at the marked one. A click passes through ClickItem to the hero and on to closePanel, whose
 * routine slides the list out before popping the panel. The isSetting flag is raised on entry and
 * lowered as closing begins.
 */
#include "battle/flow/UISelectWeaponPanel.h"

#include <algorithm>

#include "battle/hero/CharacterControllerr.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Trace.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "foundation/AudioMananger.h"
#include "foundation/GunData.h"
#include "foundation/GunDataManager.h"
#include "foundation/MediumManager.h"
#include "foundation/ModeType.h"
#include "foundation/MyGame.h"
#include "foundation/ResourceMananger.h"
#include "foundation/SaveData.h"
#include "foundation/UIEventListener.h"
#include "foundation/UIManager.h"
#include "menu/lobby/LobbyWidgets.h"

using engine::GameObject;

namespace {
constexpr float kSlideIn = 0.2f;
// Serves both as the length of the slide and as the wait before the panel is popped, so the two
// end together.
constexpr float kSlideOut = 0.1f;
constexpr const char* kRow = "Prefabs/Battle/HeroGunItem";

// Takes a path as well as a plain name, such as "NameBg/Name" for a nested label. A null row or a
// missing part gives null.
GameObject* Child(GameObject* row, const char* path) {
    engine::Transform* t = row ? row->GetTransform()->Find(path) : nullptr;
    return t ? t->GetGameObject() : nullptr;
}
template <class T>
T* ChildOf(GameObject* row, const char* path) {
    GameObject* go = Child(row, path);
    return go ? go->GetComponent<T>() : nullptr;
}
// Reads past the end as 0, so a gun without an entry counts as level 0 with no cards. An id of 0
// turned into a position wraps to a huge size_t and also gives 0.
int At(const std::vector<int>& list, size_t i) { return i < list.size() ? list[i] : 0; }
}  // namespace

void UISelectWeaponPanel::OnEnter() {
    EnterLook(0.f);
    AudioMananger::GetAudioMananger()->SoundPlay(DBMusic::Click);
    MediumManager::Instance()->isSetting = true;
    // EnterTime separates building from refreshing. Running this branch twice would add every row
    // again.
    if (EnterTime == 0) {
        save = SaveData::Instance();
        gunDatas = MyGame::Instance()->m_gunData;
        AddGunIndex();
        ++EnterTime;
        // The resting place has to be read before the offset below moves the frame away from it.
        if (SelectBg) InitPos = SelectBg->GetTransform()->LocalPosition();
        FirstItem();
        // Gun 1, owned from the start, has the first row.
        for (int id : GunList)
            if (id != 1) AddContent(id);
        if (btn_Back && !backBound_) {
            UIEventListener::GET(btn_Back.Get())->OnClick +=
                UIEventListener::UIEventProxy([this](GameObject*) { closePanel(); });
            backBound_ = true;
        }
    } else {
        // New rows come first, so that Fresh covers them too.
        ComputeNewGun();
        Fresh();
    }
    if (SelectBg) {
        engine::Transform* t = SelectBg->GetTransform();
        // Moves the frame aside by AddPos, then slides it to InitPos.x. From the template's x of
        // 560, the first opening starts at 1560. The target is absolute, so the list comes to rest
        // in the same place each time.
        t->SetLocalPosition(t->LocalPosition() + AddPos);
        if (scroll) scroll->SetActive(true);
        engine::Tweens::LocalMoveX(t, InitPos.x, kSlideIn).SetEase(engine::Ease::Linear);
    }
    engine::Trace("gun list opened (" + std::to_string(GunList.size()) + " guns)");
}

void UISelectWeaponPanel::OnPause() { SetTouchable(false); }
void UISelectWeaponPanel::OnResume() { SetTouchable(true); }

void UISelectWeaponPanel::OnExit() {
    AudioMananger::GetAudioMananger()->SoundPlay(DBMusic::Click);
    ExitLook(0.f);
}

// A gun counts as owned with a level or with cards alone. The argument is a position in gunDatas,
// whereas the rows read levels at id - 1, so the two agree only while each gun's id is its
// position plus one.
bool UISelectWeaponPanel::Owned(size_t position) const {
    return At(save->WeaponLevelList, position) > 0 || At(save->WeaponCardNumList, position) > 0;
}

// Reads the save record and not the hero. It matters only while rows are being made; after that
// select_Obj follows the clicks.
int UISelectWeaponPanel::HeldGun() const {
    return MediumManager::Instance()->now_Mode == GameEnum::ModeType::Hero ? save->HeroNowEquipGunID
                                                                           : save->mainWeaponID;
}

void UISelectWeaponPanel::AddGunIndex() {
    GunList.clear();
    for (size_t i = 0; i < gunDatas.size(); ++i)
        if (Owned(i)) GunList.push_back(gunDatas[i]->ID);
}

int UISelectWeaponPanel::GetBulletSize(int id) const {
    auto gun = GunDataManager::GetGunInfo(id);
    if (!gun) return 0;
    const int clip = gun->Clipsize + gun->BulletAdd * At(save->WeaponLevelList, static_cast<size_t>(id - 1));
    // A gun whose clip does not grow with level gets no Bullet bonus either.
    if (gun->BulletAdd == 0) return clip;
    return static_cast<int>((save->playerProp.Bullet + 1.f) * static_cast<float>(clip));
}

// Collects the parts of a row by name. A part that is not found leaves its reference empty, and
// the code that fills the row tests most of them before use.
std::shared_ptr<HeroGunItem> UISelectWeaponPanel::RowOf(GameObject* item) {
    auto row = std::make_shared<HeroGunItem>();
    row->Item = item;
    row->Icon = ChildOf<engine::Image>(item, "Icon");
    row->Select = Child(item, "Select");
    row->level = ChildOf<engine::Text>(item, "Level");
    row->Name = ChildOf<engine::Text>(item, "NameBg/Name");
    row->BulletNum = ChildOf<engine::Text>(item, "BulletNum");
    row->btn_Click = Child(item, "ItemNg");
    row->BulletPool = Child(item, "BulletPool");
    return row;
}

// Call this once per row: it adds a click handler and an obj_Pool entry each time, so a repeat
// would double both. Later count changes go through Fresh.
void UISelectWeaponPanel::FillRow(const std::shared_ptr<HeroGunItem>& row, int id) {
    row->ID = id;
    row->num = GetBulletSize(id);
    if (GameObject* pool = row->BulletPool.Get(); pool && pool->GetTransform()->ChildCount() > 0)
        pool->GetTransform()->GetChild(0)->GetGameObject()->SetActive(true);
    if (row->Icon) row->Icon->SetSprite(ResourceMananger::GetWeaponSprite(id));
    if (row->level)
        row->level->SetText("Lv." + std::to_string(At(save->WeaponLevelList, static_cast<size_t>(id - 1))));
    auto gun = GunDataManager::GetGunInfo(id);
    if (row->Name) row->Name->SetText(gun ? gun->Name : "");
    const std::string clip = std::to_string(row->num);
    // Starts with a full clip on both sides, such as "30/30"; Fresh puts in the hero's own count.
    if (row->BulletNum) row->BulletNum->SetText(clip + "/" + clip);
    if (row->btn_Click)
        UIEventListener::GET(row->btn_Click.Get())->OnClick +=
            UIEventListener::UIEventProxy([this, weak = std::weak_ptr<HeroGunItem>(row)](GameObject*) {
                if (auto r = weak.lock()) ClickItem(r);
            });
    obj_Pool.push_back(row);
}

// Uses Item itself as gun 1's row instead of a copy. Item is also the model for AddContent, so it
// must stay in the list.
void UISelectWeaponPanel::FirstItem() {
    if (!Item) return;
    auto row = RowOf(Item.Get());
    FillRow(row, 1);
    const bool held = HeldGun() == 1;
    if (row->Select) row->Select->SetActive(held);
    if (held) select_Obj = row;
}

void UISelectWeaponPanel::AddContent(int id) {
    if (!Item || !Content) return;
    GameObject* copy = engine::Templates::Clone(Item.Get(), Content->GetTransform());
    copy->SetName("Item" + std::to_string(id));
    auto row = RowOf(copy);
    FillRow(row, id);
    const bool held = id == HeldGun();
    // Takes the mark off the earlier row, so that only one row stands out when the held gun is
    // added later.
    if (held && select_Obj && select_Obj->Select) select_Obj->Select->SetActive(false);
    // Set in both cases, because the first row being copied may have its mark on.
    if (row->Select) row->Select->SetActive(held);
    if (held) select_Obj = row;
}

// Adds guns gained since the last opening at the end of GunList, not in table order: {1, 3}
// becomes {1, 3, 2} when gun 2 arrives. Nothing is removed here.
void UISelectWeaponPanel::ComputeNewGun() {
    for (size_t i = 0; i < gunDatas.size(); ++i) {
        const int id = gunDatas[i]->ID;
        if (!Owned(i) || std::find(GunList.begin(), GunList.end(), id) != GunList.end()) continue;
        GunList.push_back(id);
        AddContent(id);
    }
}

void UISelectWeaponPanel::Fresh() {
    CharacterControllerr* hero = CharacterControllerr::Instance();
    for (const auto& row : obj_Pool) {
        if (!row->Item || !row->Item->ActiveSelf() || !row->BulletNum) continue;
        // Computed anew because the gun's level or the Bullet bonus may have changed since the row
        // was filled.
        row->num = GetBulletSize(row->ID);
        const int left = hero ? hero->ShowBullet(row->ID) : 0;
        // A count of 0 is shown as a full clip, which also covers the case of no hero. With a clip
        // of 30, 12 left reads "12/30" and 0 reads "30/30".
        row->BulletNum->SetText(std::to_string(left != 0 ? left : row->num) + "/" + std::to_string(row->num));
    }
}

void UISelectWeaponPanel::ClickItem(const std::shared_ptr<HeroGunItem>& item) {
    // Clicking the marked row does nothing and leaves the list open.
    if (!item || item == select_Obj) return;
    if (select_Obj && select_Obj->Select) select_Obj->Select->SetActive(false);
    if (CharacterControllerr* hero = CharacterControllerr::Instance()) hero->SelectHeroGun(item->ID);
    if (item->Select) item->Select->SetActive(true);
    select_Obj = item;
    engine::Trace("gun picked (" + std::to_string(item->ID) + ")");
    AudioMananger::GetAudioMananger()->SoundPlay(DBMusic::Select);
    closePanel();
}

void UISelectWeaponPanel::closePanel() {
    // Ignores a second request while the slide-out runs, so only one routine pops the panel.
    if (isClose) return;
    isClose = true;
    MediumManager::Instance()->isSetting = false;
    StartRoutine("waitToClosePanel", waitToClosePanel());
}

// Both the tween and the wait run on real time, so closing works even when game time is stopped.
engine::Routine UISelectWeaponPanel::waitToClosePanel() {
    if (SelectBg)
        engine::Tweens::LocalMoveX(SelectBg->GetTransform(), InitPos.x + AddPos.x, kSlideOut).SetUnscaled();
    co_await engine::WaitRealtime(kSlideOut);
    if (scroll) scroll->SetActive(false);
    // Reset before the pop, since the same panel can be opened again and must then be able to
    // close.
    isClose = false;
    UIManager::Instance()->PopPanel(GetGameObject()->Name());
}

// Registers the row and panel builders. The names given to a row's children are the paths RowOf
// looks up, so change them together.
void UISelectWeaponPanel::RegisterTemplate() {
    using namespace lobbyui;
    engine::Templates::Register(kRow, [] {
        GameObject* row = engine::UIFactory::CreateRect("Item", nullptr, {620.f, 120.f});
        Tap("ItemNg", row, {620.f, 116.f}, {0.f, 0.f}, kCard, "", 24, "Sprites/UI/Panel");
        Img("Icon", row, {150.f, 96.f}, {-210.f, 0.f})->SetRaycastTarget(false);
        GameObject* nameBg = Img("NameBg", row, {240.f, 44.f}, {0.f, 22.f}, kBar)->GetGameObject();
        nameBg->GetComponent<engine::Image>()->SetRaycastTarget(false);
        Label("Name", nameBg, "", {230.f, 40.f}, {0.f, 0.f}, 26);
        Label("Level", row, "", {240.f, 36.f}, {0.f, -28.f}, 22, engine::TextAnchor::MiddleCenter, kDim);
        GameObject* pool = engine::UIFactory::CreateRect("BulletPool", row, {40.f, 60.f}, {170.f, 0.f});
        Img("Bullet", pool, {24.f, 48.f}, {0.f, 0.f}, kGold)->SetRaycastTarget(false);
        pool->GetTransform()->GetChild(0)->GetGameObject()->SetActive(false);
        Label("BulletNum", row, "", {140.f, 44.f}, {245.f, 0.f}, 26, engine::TextAnchor::MiddleCenter, kGold);
        // Covers the whole row, so it must not be a raycast target, or it would take the taps
        // meant for ItemNg beneath it.
        engine::Image* mark = Img("Select", row, {630.f, 126.f}, {0.f, 0.f}, {0.28f, 0.72f, 0.34f, 0.35f});
        mark->SetRaycastTarget(false);
        mark->GetGameObject()->SetActive(false);
        return row;
    });
    engine::Templates::Register(TemplatePath, [] {
        GameObject* root = engine::UIFactory::CreateRect("UISelectWeaponPanel", nullptr, {1920.f, 1080.f});
        root->AddComponent<engine::CanvasGroup>();
        auto* p = root->AddComponent<UISelectWeaponPanel>();
        Img("Shade", root, {1920.f, 1080.f}, {0.f, 0.f}, {0.f, 0.f, 0.f, 0.45f});
        GameObject* frame =
            Img("SelectBg", root, {700.f, 960.f}, {560.f, 0.f}, kBar, "Sprites/UI/Panel")->GetGameObject();
        p->SelectBg = frame;
        p->btn_Back = Tap("btn_Back", frame, {80.f, 80.f}, {300.f, 430.f}, kRed, "X", 34, "Sprites/UI/Knob");
        engine::ScrollRect* scroll =
            engine::UIFactory::CreateScrollView("scroll", frame, true, {640.f, 820.f}, {0.f, -40.f});
        p->scroll = scroll->GetGameObject();
        GameObject* content = scroll->Content()->GetGameObject();
        auto* column = content->AddComponent<engine::VerticalLayoutGroup>();
        column->spacing = 10.f;
        column->childAlignment = engine::TextAnchor::UpperCenter;
        column->childForceExpandWidth = false;
        column->childForceExpandHeight = false;
        // Lets the content grow with its rows so the list can scroll. Seven rows of 120 with six
        // gaps of 10 need 900, more than the 820 of the view.
        content->AddComponent<engine::ContentSizeFitter>()->verticalFit =
            engine::ContentSizeFitter::FitMode::PreferredSize;
        p->Content = content;
        // The first row: gun 1's, and the model of the others.
        GameObject* item = engine::Templates::Instantiate(kRow, content->GetTransform());
        item->SetName("Item");
        p->Item = item;
        return root;
    });
}
