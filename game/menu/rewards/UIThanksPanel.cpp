/*
 * Shows two pages in turn: a question that pays a reward on Yes, then an offer to open the store
 * page. Start binds the four buttons and shows the first page, Yes swaps to the second, and the
 * remaining answers all end in No, which pops the panel. Yes and No both clear needToShowMark in
 * the save.
 */
#include "menu/rewards/UIThanksPanel.h"

#include <functional>

#include "engine/core/Templates.h"
#include "engine/sdk/Device.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIFactory.h"
#include "foundation/AudioMananger.h"
#include "foundation/MediumManager.h"
#include "foundation/SaveData.h"
#include "foundation/UIEventListener.h"
#include "foundation/UIManager.h"
#include "menu/lobby/LobbyWidgets.h"
#include "services/StoreLink.h"

using engine::GameObject;

namespace {
constexpr float kPopOut = 0.04f;
}

void UIThanksPanel::Start() {
    if (Panel1) Panel1->SetActive(false);
    if (Panel2) Panel2->SetActive(false);
    // Buttons missing from the panel are skipped. The action is moved into the listener, which
    // then owns it.
    auto bind = [](const engine::Ref<GameObject>& go, std::function<void()> f) {
        if (go)
            UIEventListener::GET(go.Get())->OnClick +=
                UIEventListener::UIEventProxy([f = std::move(f)](GameObject*) { f(); });
    };
    bind(btn_Yes, [this] { Yes(); });
    bind(btn_No, [this] { No(); });
    bind(btn_GoTo, [this] { GoTo(); });
    bind(btn_Cancel, [this] { No(); });
    if (Panel1) Panel1->SetActive(true);
}

void UIThanksPanel::OnEnter() {
    UIBase::OnEnter();
    if (!canvasGroup) canvasGroup = GetComponent<engine::CanvasGroup>();
    EnterLook(0.f);
}

void UIThanksPanel::OnExit() {
    UIBase::OnExit();
    ExitLook(kPopOut);
}

// The money is paid before the second page is answered, so rating or declining there does not
// change it. Hiding Panel1 takes the Yes button away with it, which keeps a second tap from paying
// again.
void UIThanksPanel::Yes() {
    if (Panel1) Panel1->SetActive(false);
    if (Panel2) Panel2->SetActive(true);
    SaveData::Instance()->needToShowMark = false;
    MediumManager::Instance()->AddPlayerMoney(kReward, true, false);
    AudioMananger::GetAudioMananger()->SoundPlay(DBMusic::Click);
}

void UIThanksPanel::No() {
    SaveData::Instance()->needToShowMark = false;
    // The panel is popped by its object's name, so renaming the root object would break closing.
    UIManager::Instance()->PopPanel(GetGameObject()->Name());
    AudioMananger::GetAudioMananger()->SoundPlay(DBMusic::Click);
}

void UIThanksPanel::GoTo() {
    // Closes first; what follows uses only the device and no member of the panel.
    No();
    engine::Device& device = engine::Device::Get();
    device.OpenUrl(StoreLink::DetailsPage(device.PackageName()));
}

void UIThanksPanel::RegisterTemplate() {
    using namespace lobbyui;
    engine::Templates::Register("Prefabs/UIPanelType/UIThanksPanel", [] {
        GameObject* root = engine::UIFactory::CreateRect("UIThanksPanel", nullptr, {1920.f, 1080.f});
        engine::RectTransform::Of(root)->Stretch();
        auto* group = root->AddComponent<engine::CanvasGroup>();
        auto* p = root->AddComponent<UIThanksPanel>();
        p->canvasGroup = group;
        engine::Image* bg = Img("Bg", root, {0.f, 0.f}, {0.f, 0.f}, {0.f, 0.f, 0.f, 0.6f});
        engine::RectTransform::Of(bg->GetGameObject())->Stretch();
        // Both pages have the same size and centre, so only one should be active at a time.
        auto page = [&](const char* name, const char* title, const char* body) {
            GameObject* box =
                Img(name, root, {1000.f, 560.f}, {0.f, 0.f}, kWhite, "Sprites/UI/Panel")->GetGameObject();
            Label("Title", box, title, {800.f, 70.f}, {0.f, 190.f}, 48, engine::TextAnchor::MiddleCenter,
                  kGold);
            Label("Text", box, body, {860.f, 160.f}, {0.f, 40.f}, 32);
            return box;
        };
        // The amount in this text is typed by hand and has to be changed together with kReward.
        p->Panel1 = page("Panel1", "THANK YOU FOR PLAYING!",
                         "Do you enjoy holding the barricade?\nSay yes and take 2000 money.");
        p->btn_Yes = Tap("btn_Yes", p->Panel1.Get(), {280.f, 96.f}, {-180.f, -170.f}, kGreen, "YES", 36);
        p->btn_No = Tap("btn_No", p->Panel1.Get(), {280.f, 96.f}, {180.f, -170.f}, kRed, "NO", 36);
        p->Panel2 = page("Panel2", "THANK YOU!", "Would you rate the game in the store?");
        p->btn_GoTo = Tap("btn_GoTo", p->Panel2.Get(), {280.f, 96.f}, {-180.f, -170.f}, kAccent, "RATE", 36);
        p->btn_Cancel = Tap("btn_Cancel", p->Panel2.Get(), {280.f, 96.f}, {180.f, -170.f}, kDim, "LATER", 36);
        p->Panel2->SetActive(false);
        return root;
    });
}
