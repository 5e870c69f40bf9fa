/*
 * Sells five player attributes for money and shows each as a row with its bonus, level, bar and
 * price. The first OnEnter builds the rows from one template row and wires their buttons; later
 * ones just repaint the prices. A click goes to Upgrade, which spends the money, raises the
 * fraction and the step count in SaveData together, and redraws. CanUpdate blocks further
 * purchases until a routine releases it. The row index is the shared key: child order, RowValue,
 * PropLevel and the name, text and icon arrays must all agree on it.
 */
#include "menu/progression/UIPropPanel.h"

#include <cmath>

#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "engine/resources/Resources.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UIFactory.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "foundation/AudioMananger.h"
#include "foundation/EventCenter.h"
#include "foundation/MediumManager.h"
#include "foundation/SaveData.h"
#include "foundation/UIEventListener.h"
#include "foundation/UIManager.h"
#include "menu/lobby/LobbyWidgets.h"
#include "menu/progression/ProgressionUi.h"

namespace {
constexpr int kRows = 5;
constexpr int kMaxLevel = 20;
// Twenty steps of 0.04 end at 0.80, shown as +80%. ShowPropAddText divides the percent by 4 to get
// the level, so a new step size has to be changed there too.
constexpr float kStep = 0.04f;
constexpr float kExitTime = 0.04f;
constexpr float kWait = 0.2f;
constexpr const char* kRowTemplate = "Prefabs/Progression/PropItem";
}  // namespace

void UIPropPanel::PropItem::SetValue(float v) {
    // Stored before the bar is checked, so Value() is right for the texts even in a row without a
    // bar.
    value_ = v;
    if (!fill_Area) return;
    // Rounds instead of truncating, because repeated float steps can land just below the wanted
    // percent. A value of 0.20 gives 20 and lights segments 1 and 2; 0.12 gives 12 and lights the
    // first.
    const int p = static_cast<int>(std::lround(v * 100.f));
    engine::Transform* area = fill_Area->GetTransform();
    for (int k = 1; k <= area->ChildCount(); ++k)
        area->GetChild(k - 1)->GetGameObject()->SetActive(p >= 10 * k);
}

void UIPropPanel::Start() {
    // Start and OnDestroy share listening_, so the close handler is added once and removed only if
    // it was added.
    if (!listening_) {
        EventCenter::AddListener(EventTypeEnum::NewCloseProp, this, &UIPropPanel::ClosePanel);
        listening_ = true;
    }
}

void UIPropPanel::OnDestroy() {
    if (listening_) EventCenter::RemoveListener(EventTypeEnum::NewCloseProp, this, &UIPropPanel::ClosePanel);
    listening_ = false;
}

void UIPropPanel::OnEnter() {
    UIBase::OnEnter();
    if (!canvasGroup) canvasGroup = GetComponent<engine::CanvasGroup>();
    EnterLook(0.f);
    // Rows are built once: a second AddPropItem would clone four more and add another click
    // handler to the existing buttons. On later opens the money may have changed elsewhere, so
    // prices and button colours are judged again.
    if (openTime == 0) {
        Save = SaveData::Instance();
        AddPropItem();
        ++openTime;
    } else {
        ComputeMoney();
    }
    // A lock left by a purchase made just before closing must not block the first click now.
    CanUpdate = true;
    progressui::PinTab(GetGameObject());
}

void UIPropPanel::OnPause() { SetTouchable(false); }

void UIPropPanel::OnResume() { SetTouchable(true); }

void UIPropPanel::OnExit() {
    UIBase::OnExit();
    ExitLook(kExitTime);
}

void UIPropPanel::ClosePanel() {
    UIManager::Instance()->PopPanel(GetGameObject()->Name());
    GetGameObject()->SetActive(false);
}

// Returns a reference into the live save, so the addition in Upgrade changes SaveData directly.
// Any row other than 0 to 3 ends at SkillCd, so callers must check the range first.
float& UIPropPanel::RowValue(int row) {
    PlayerProp& p = SaveData::Instance()->playerProp;
    switch (row) {
        case 0:
            return p.Money;
        case 1:
            return p.Bullet;
        case 2:
            return p.DpsPower;
        case 3:
            return p.Hp;
        default:
            return p.SkillCd;
    }
}

void UIPropPanel::AddPropItem() {
    if (!Content || !Item) return;
    engine::Transform* parent = Content->GetTransform();
    // The template row already sits in Content and serves as row 0, so four clones make five rows.
    for (int k = 0; k < kRows - 1; ++k) engine::Templates::Clone(Item.Get(), parent);
    propItems.clear();
    for (int k = 0; k < parent->ChildCount(); ++k) {
        engine::Transform* row = parent->GetChild(k);
        PropItem item;
        item.ID = k;
        // A missing child gives null. Each widget is tested before use, so an incomplete row
        // simply shows the parts it has.
        auto text = [row](const char* path) -> engine::Text* {
            engine::Transform* t = row->Find(path);
            return t ? t->GetGameObject()->GetComponent<engine::Text>() : nullptr;
        };
        auto object = [row](const char* path) -> engine::GameObject* {
            engine::Transform* t = row->Find(path);
            return t ? t->GetGameObject() : nullptr;
        };
        item.text_Name = text("text_Name");
        item.text_Des = text("text_Des");
        item.text_Add = text("text_Add");
        item.text_Lv = text("text_Lv");
        item.text_Money = text("btn_Upgrade/text_Money");
        if (engine::GameObject* icon = object("image_Icon"))
            item.image_Icon = icon->GetComponent<engine::Image>();
        // This path depends on the hierarchy that SegmentBar builds in the row template.
        item.fill_Area = object("fill_AreaBg/fill_Area");
        item.btn_Upgrade = object("btn_Upgrade");
        item.icon = object("btn_Upgrade/icon");
        item.up = object("btn_Upgrade/up");
        propItems.push_back(item);
    }
    for (size_t i = 0; i < propItems.size(); ++i) {
        PropItem& item = propItems[i];
        if (item.btn_Upgrade)
            UIEventListener::GET(item.btn_Upgrade.Get())->OnClick +=
                UIEventListener::UIEventProxy([this](engine::GameObject* go) { Upgrade(go); });
        // The text and icon arrays hold five entries. Further children of Content would get a
        // click handler but no content, and Upgrade turns such rows away.
        if (i >= kRows) continue;
        if (item.text_Name) item.text_Name->SetText(namestr[i]);
        if (item.text_Des) item.text_Des->SetText(DesStr[i]);
        if (item.image_Icon) {
            item.image_Icon->SetSprite(sprite_Icons[i]);
            item.image_Icon->SetNativeSize();
        }
        ShowPropAddText(static_cast<int>(i), item);
        ShowMoney(static_cast<int>(i), item);
    }
}

// Shows the saved fraction as bar, bonus and level. With 0.12 saved, p is 12, so the texts read
// "+12%" and "3". This level comes from the fraction and not from PropLevel, so the two agree only
// while they are raised together.
void UIPropPanel::ShowPropAddText(int id, PropItem& item) {
    item.SetValue(RowValue(id));
    const int p = static_cast<int>(std::lround(item.Value() * 100.f));
    if (item.text_Add) item.text_Add->SetText("+" + std::to_string(p) + "%");
    if (item.text_Lv) item.text_Lv->SetText(std::to_string(p / 4));
}

// Shows the price of the next step, or the end state from level 20 on. PropNeed is indexed by the
// current level: a row at level 3 shows PropNeed[3], the cost of reaching level 4. A level outside
// the table shows 0.
void UIPropPanel::ShowMoney(int id, PropItem& item) {
    const int L = progressui::At(SaveData::Instance()->PropLevel, id);
    // Both helpers compare before they set, since ComputeMoney runs this for all rows and a
    // repaint often changes nothing.
    auto paint = [&item](const std::shared_ptr<engine::Sprite>& s) {
        auto* bg = item.btn_Upgrade ? item.btn_Upgrade->GetComponent<engine::Image>() : nullptr;
        if (bg && bg->GetSprite() != s) bg->SetSprite(s);
    };
    auto write = [](engine::Text* t, const std::string& s) {
        if (t && t->GetText() != s) t->SetText(s);
    };
    if (L >= kMaxLevel) {
        write(item.text_Money.Get(), "Max");
        if (item.icon && item.icon->ActiveSelf()) item.icon->SetActive(false);
        if (item.up && item.up->ActiveSelf()) item.up->SetActive(false);
        // A finished row shares the red button with rows the player cannot afford; the text "Max"
        // tells them apart.
        paint(sprite_Red);
        return;
    }
    const auto& need = MediumManager::Instance()->PropNeed;
    const int price = L >= 0 && L < static_cast<int>(need.size()) ? need[L] : 0;
    paint(SaveData::Instance()->PlayerMoney >= price ? sprite_Green : sprite_Red);
    write(item.text_Money.Get(), std::to_string(price));
    if (item.icon && !item.icon->ActiveSelf()) item.icon->SetActive(true);
}

// Money spent on one row can put another out of reach, so all rows are repainted, not just the one
// bought.
void UIPropPanel::ComputeMoney() {
    for (size_t i = 0; i < propItems.size(); ++i) ShowMoney(static_cast<int>(i), propItems[i]);
}

// Sells one step of the clicked row. At level 3 with 0.12 saved, a purchase takes PropNeed[3],
// stores 0.16 and level 4, and shows "+16%".
void UIPropPanel::Upgrade(engine::GameObject* button) {
    if (!CanUpdate) return;
    int row = -1;
    for (size_t i = 0; i < propItems.size(); ++i)
        if (propItems[i].btn_Upgrade.Get() == button) row = static_cast<int>(i);
    if (row < 0 || row >= kRows) return;
    SaveData* s = SaveData::Instance();
    // A list that is too short is extended with zeros, so the row can be used as an index from
    // here on.
    if (static_cast<int>(s->PropLevel.size()) <= row) s->PropLevel.resize(row + 1, 0);
    const int L = s->PropLevel[row];
    if (L > kMaxLevel - 1) return;
    MediumManager* m = MediumManager::Instance();
    // Uses the same rule as ShowMoney, so the amount charged is the amount on the button.
    const int price = L >= 0 && L < static_cast<int>(m->PropNeed.size()) ? m->PropNeed[L] : 0;
    if (s->PlayerMoney < price) {
        SetTips(progressui::Tip(0));
        return;
    }
    // Set before the money moves, so a second click during the wait stops at the top of this
    // method.
    CanUpdate = false;
    m->AddPlayerMoney(-price, true, true);
    AudioMananger::GetAudioMananger()->SoundPlay(DBMusic::LevelUp, 1.f, nullptr, 1.f);
    // Slot 3 counts the purchases made here, so the list needs at least four entries.
    if (s->NowMissionTarget.size() < 4) s->NowMissionTarget.resize(4, 0);
    s->NowMissionTarget[3] += 1;
    if (LevelUpParticle && button->GetTransform()->Parent()) {
        LevelUpParticle->GetGameObject()->SetActive(true);
        // The button's parent is the row, so the burst plays at the row's position and not at the
        // button's.
        LevelUpParticle->GetTransform()->SetPosition(button->GetTransform()->Parent()->Position());
        LevelUpParticle->Play();
    }
    // The routine begins with a wait, so its ShowPowerFight call comes after the lines below have
    // stored the new fraction and level.
    StartRoutine("waitForChangeUpdateState", waitForChangeUpdateState());
    RowValue(row) += kStep;
    s->PropLevel[row] += 1;
    ShowPropAddText(row, propItems[row]);
    ComputeMoney();
}

// Keeps the lock for two waits of 0.2 seconds, 0.4 in all, with ShowPowerFight halfway.
engine::Routine UIPropPanel::waitForChangeUpdateState() {
    co_await engine::WaitSeconds(kWait);
    MediumManager::Instance()->ShowPowerFight();
    co_await engine::WaitSeconds(kWait);
    CanUpdate = true;
}

void UIPropPanel::RegisterTemplate() {
    using namespace lobbyui;
    // The child names are the paths AddPropItem searches for; renaming one here leaves that widget
    // null and its part of the row blank.
    engine::Templates::Register(kRowTemplate, [] {
        engine::Image* row = Img("Item", nullptr, {1500.f, 142.f}, {0.f, 0.f}, kCard, "Sprites/UI/Panel");
        row->SetRaycastTarget(false);
        engine::GameObject* r = row->GetGameObject();
        Img("image_Icon", r, {64.f, 64.f}, {-680.f, 0.f})->SetRaycastTarget(false);
        Label("text_Name", r, "", {260.f, 44.f}, {-490.f, 30.f}, 34, engine::TextAnchor::MiddleLeft);
        Label("text_Des", r, "", {620.f, 36.f}, {-310.f, -30.f}, 22, engine::TextAnchor::MiddleLeft, kDim);
        Label("text_Lv", r, "0", {120.f, 44.f}, {-120.f, 30.f}, 30, engine::TextAnchor::MiddleLeft, kGold);
        Label("text_Add", r, "+0%", {140.f, 44.f}, {110.f, 30.f}, 32, engine::TextAnchor::MiddleCenter,
              kGreen);
        progressui::SegmentBar("fill_Area", r, {420.f, 26.f}, {180.f, -30.f}, kGreen);
        engine::GameObject* btn =
            Tap("btn_Upgrade", r, {240.f, 96.f}, {590.f, 0.f}, kWhite, "", 24, "Sprites/UI/ButtonGreen");
        // Takes no raycasts, so the picture does not come between the pointer and the button under
        // it.
        Img("icon", btn, {40.f, 40.f}, {-70.f, 0.f}, kWhite, "Prefabs/MoneySprite/Icon_Money1")
            ->SetRaycastTarget(false);
        Label("text_Money", btn, "", {150.f, 50.f}, {25.f, 0.f}, 30);
        Img("up", btn, {28.f, 28.f}, {100.f, 30.f}, kGreen, "Sprites/Icon/Star")->SetRaycastTarget(false);
        return r;
    });
    engine::Templates::Register("Prefabs/UIPanelType/UIPropPanel", [] {
        engine::GameObject* root = engine::UIFactory::CreateRect("UIPropPanel", nullptr, {1920.f, 807.f});
        root->AddComponent<engine::CanvasGroup>();
        Img("Bg", root, {1920.f, 807.f}, {0.f, 0.f}, kBackdrop)->SetRaycastTarget(false);
        auto* panel = root->AddComponent<UIPropPanel>();
        engine::GameObject* content = engine::UIFactory::CreateRect("Content", root, {1500.f, 780.f});
        auto* list = content->AddComponent<engine::VerticalLayoutGroup>();
        // Five rows of 142 and four gaps of 12 take 758 units, which fits the content height of
        // 780. A sixth row would need 912.
        list->spacing = 12.f;
        list->childAlignment = engine::TextAnchor::MiddleCenter;
        list->childForceExpandWidth = false;
        list->childForceExpandHeight = false;
        engine::GameObject* r = engine::Templates::Instantiate(kRowTemplate, content->GetTransform());
        r->SetName("Item");
        panel->Content = content;
        panel->Item = r;
        // Must follow the row order of RowValue and namestr, since AddPropItem picks the sprite by
        // row number.
        const char* icons[5] = {"Prefabs/PropIcon/Money", "Prefabs/PropIcon/Bullet",
                                "Prefabs/PropIcon/Damage", "Prefabs/PropIcon/HP", "Prefabs/PropIcon/CD"};
        for (int i = 0; i < 5; ++i) panel->sprite_Icons[i] = engine::Resources::LoadSprite(icons[i]);
        panel->sprite_Green = engine::Resources::LoadSprite("Sprites/UI/ButtonGreen");
        panel->sprite_Red = engine::Resources::LoadSprite("Sprites/UI/ButtonRed");
        panel->LevelUpParticle = Burst("LevelUpParticle", root, {0.f, 0.f}, kGold);
        return root;
    });
}
