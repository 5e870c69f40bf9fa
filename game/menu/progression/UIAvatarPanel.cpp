/*
 * Fills a grid with avatar pictures and stores the tapped one in the save. Start builds the items
 * through AddAvatar, which names each by its avatar number; ChangeAvatar reads the number back
 * from the name, moves the mark, updates PlayerAvatar and sends the new picture out with the
 * SetAvatar event. SelectNow holds the marked item between taps. RegisterTemplate supplies the
 * code-built panel and item that the other methods work on.
 */
#include "menu/progression/UIAvatarPanel.h"

#include <charconv>
#include <string>

#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIFactory.h"
#include "foundation/AudioMananger.h"
#include "foundation/EventCenter.h"
#include "foundation/ResourceMananger.h"
#include "foundation/SaveData.h"
#include "foundation/UIEventListener.h"
#include "foundation/UIManager.h"
#include "menu/lobby/LobbyWidgets.h"
#include "menu/progression/ProgressionUi.h"

namespace {
constexpr int kCopies = 11;  // the template and eleven copies: avatars 0 to 11
constexpr float kPopTime = 0.1f;
constexpr const char* kItemTemplate = "Prefabs/Progression/AvatarItem";
}  // namespace

void UIAvatarPanel::Start() {
    // Set before AddAvatar, which reads the current avatar through it.
    Save = SaveData::Instance();
    languageDatas = progressui::Rows("Avatar");
    for (auto* b : {btn_Back.Get(), btn_BackBg.Get()})
        if (b)
            UIEventListener::GET(b)->OnClick +=
                UIEventListener::UIEventProxy([this](engine::GameObject*) { Close(); });
    AddAvatar();
    ++openTime;
}

void UIAvatarPanel::AddAvatar() {
    if (!avatar || !avatarParent) return;
    engine::Transform* parent = avatarParent->GetTransform();
    // Copies are made first, and the loop below then gives names, handlers and pictures to the
    // whole grid. The template is itself a child of the grid and becomes avatar 0.
    for (int k = 0; k < kCopies; ++k) engine::Templates::Clone(avatar.Get(), parent);
    for (int n = 0; n < parent->ChildCount(); ++n) {
        engine::GameObject* item = parent->GetChild(n)->GetGameObject();
        item->SetName(std::to_string(n));
        UIEventListener::GET(item)->OnClick +=
            UIEventListener::UIEventProxy([this](engine::GameObject* go) { ChangeAvatar(go); });
        if (auto* img = item->GetComponent<engine::Image>())
            img->SetSprite(ResourceMananger::GetAvatarSprite(n));
        // The mark must be the first child; the item template moves it there.
        engine::Transform* mark =
            item->GetTransform()->ChildCount() > 0 ? item->GetTransform()->GetChild(0) : nullptr;
        if (mark) mark->GetGameObject()->SetActive(n == Save->PlayerAvatar);
        if (n == Save->PlayerAvatar) SelectNow = item;
    }
}

void UIAvatarPanel::ChangeAvatar(engine::GameObject* item) {
    int n = 0;
    const std::string& name = item->Name();
    // A name such as "7" gives avatar 7, the number that AddAvatar put there.
    std::from_chars(name.data(), name.data() + name.size(), n);
    AudioMananger::GetAudioMananger()->SoundPlay(DBMusic::Equip, 1.f, nullptr, 1.f);
    SaveData* s = SaveData::Instance();
    // A tap on the current avatar plays the sound and changes nothing.
    if (n == s->PlayerAvatar) return;
    // SelectNow is empty when the saved avatar matched no item.
    if (SelectNow)
        if (engine::Transform* mark = SelectNow->GetTransform()->Find("Select"))
            mark->GetGameObject()->SetActive(false);
    s->PlayerAvatar = n;
    if (engine::Transform* mark = item->GetTransform()->Find("Select"))
        mark->GetGameObject()->SetActive(true);
    SelectNow = item;
    std::shared_ptr<engine::Sprite> sprite;
    if (auto* img = item->GetComponent<engine::Image>()) sprite = img->GetSprite();
    EventCenter::Broadcast(EventTypeEnum::SetAvatar, sprite);
}

void UIAvatarPanel::Close() { ClosePanel(); }

void UIAvatarPanel::OnEnter() {
    if (!canvasGroup) canvasGroup = GetComponent<engine::CanvasGroup>();
    EnterLook(kPopTime);
}

void UIAvatarPanel::OnPause() { SetTouchable(false); }

void UIAvatarPanel::OnResume() { SetTouchable(true); }

void UIAvatarPanel::OnExit() {
    // The tween outlives this call, so it holds a Ref and checks it in case the panel is destroyed
    // within the 0.1 s.
    engine::Ref<UIAvatarPanel> self(this);
    engine::Tweens::ScaleY(GetTransform(), 0.f, kPopTime).OnComplete([self] {
        if (!self) return;
        // Done after the shrink has ended, or the shrink would not be seen.
        if (self->canvasGroup) self->canvasGroup->SetAlpha(0.f);
        self->GetTransform()->SetLocalPosition(self->DontShowPos);
    });
}

void UIAvatarPanel::RegisterTemplate() {
    using namespace lobbyui;
    engine::Templates::Register(kItemTemplate, [] {
        engine::Image* item = Img("avatar", nullptr, {150.f, 150.f}, {0.f, 0.f}, kWhite, "Prefabs/Avatar/0");
        Img("Select", item->GetGameObject(), {48.f, 48.f}, {55.f, 55.f}, kGreen, "Sprites/UI/Knob")
            ->SetRaycastTarget(false);
        if (engine::Transform* mark = item->GetTransform()->Find("Select")) {
            mark->SetAsFirstSibling();
            mark->GetGameObject()->SetActive(false);
        }
        return item->GetGameObject();
    });
    // This builder instantiates the item template by name, so that one has to be registered by the
    // time it runs.
    engine::Templates::Register("Prefabs/UIPanelType/UIAvatarPanel", [] {
        engine::GameObject* root = engine::UIFactory::CreateRect("UIAvatarPanel", nullptr, {1920.f, 1080.f});
        root->AddComponent<engine::CanvasGroup>();
        auto* panel = root->AddComponent<UIAvatarPanel>();
        panel->btn_BackBg =
            Img("btn_BackBg", root, {1920.f, 1080.f}, {0.f, 0.f}, {0.f, 0.f, 0.f, 0.6f})->GetGameObject();
        engine::Image* box = Img("Box", root, {900.f, 700.f}, {0.f, 0.f}, kCard, "Sprites/UI/Panel");
        engine::GameObject* b = box->GetGameObject();
        Label("Title", b, "AVATAR", {600.f, 60.f}, {0.f, 300.f}, 40);
        panel->btn_Back = Tap("btn_Back", b, {72.f, 72.f}, {420.f, 320.f}, kRed, "X", 34, "Sprites/UI/Knob");
        engine::GameObject* grid =
            engine::UIFactory::CreateRect("avatarParent", b, {800.f, 560.f}, {0.f, -30.f});
        auto* layout = grid->AddComponent<engine::GridLayoutGroup>();
        // Four columns take 4 * 150 + 3 * 30 = 690 of the grid's 800, and three rows take 3 * 150
        // + 2 * 30 = 510 of its 560.
        layout->cellSize = {150.f, 150.f};
        layout->spacing = {30.f, 30.f};
        layout->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
        layout->constraintCount = 4;
        layout->childAlignment = engine::TextAnchor::MiddleCenter;
        engine::GameObject* item = engine::Templates::Instantiate(kItemTemplate, grid->GetTransform());
        panel->avatar = item;
        panel->avatarParent = grid;
        return root;
    });
}
