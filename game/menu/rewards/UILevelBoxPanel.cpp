/*
 * Drives a loop of two buttons that share one place. ShowVideo asks for a rewarded video, the
 * reward event calls OpenLevelBoxCallBack, which opens a box of the current level and swaps in the
 * level-up button, and LevelUpBox raises the level and swaps the video button back. Showing one
 * button at a time is what holds the player to one level per video. currentBoxLevel carries the
 * progress, and every entry sets it back to 1.
 */
#include "menu/rewards/UILevelBoxPanel.h"

#include <functional>

#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIFactory.h"
#include "foundation/AudioMananger.h"
#include "foundation/EventCenter.h"
#include "foundation/MediumManager.h"
#include "foundation/ObjectPool.h"
#include "foundation/ParticleType.h"
#include "foundation/ResourceMananger.h"
#include "foundation/UIEventListener.h"
#include "foundation/UIManager.h"
#include "menu/lobby/LobbyWidgets.h"

namespace {
constexpr float kPopTime = 0.04f;
constexpr int kLevelBoxVideo = 18;  // reward code of the level-box video
constexpr float kTurn = 0.2f;       // each half of the box picture's turn
}  // namespace

std::string UILevelBoxPanel::LevelText(int level) { return "开启" + std::to_string(level) + "级宝箱"; }

void UILevelBoxPanel::Start() {
    AudioMananger::GetAudioMananger()->SoundPlay(DBMusic::Click);
    // On the press, not the click.
    auto bind = [](engine::GameObject* go, std::function<void()> f) {
        // A button missing from the template is skipped, so the panel still works without it.
        if (go)
            UIEventListener::GET(go)->OnMouseDown +=
                UIEventListener::UIEventProxy([f = std::move(f)](engine::GameObject*) { f(); });
    };
    bind(btn_lvUp.Get(), [this] { LevelUpBox(); });
    bind(big_Bg ? big_Bg->GetGameObject() : nullptr, [this] { Close(); });
    bind(btn_VideoGet.Get(), [this] { ShowVideo(); });
    EventCenter::AddListener(EventTypeEnum::ShowADToGetLevelBox, this,
                             &UILevelBoxPanel::OpenLevelBoxCallBack);
    listening_ = true;
}

void UILevelBoxPanel::OnDestroy() {
    // Start sets the flag, so a panel destroyed before it ever started does not try to remove a
    // listener it never added.
    if (!listening_) return;
    EventCenter::RemoveListener(EventTypeEnum::ShowADToGetLevelBox, this,
                                &UILevelBoxPanel::OpenLevelBoxCallBack);
    listening_ = false;
}

void UILevelBoxPanel::OnEnter() {
    UIBase::OnEnter();
    // The template fills this in already; the lookup covers a panel built another way.
    if (!canvasGroup) canvasGroup = GetComponent<engine::CanvasGroup>();
    EnterLook(kPopTime);
    ShowLevel(1);
    if (btn_lvUp) btn_lvUp->SetActive(false);
    if (btn_VideoGet) btn_VideoGet->SetActive(true);
}

void UILevelBoxPanel::OnExit() {
    UIBase::OnExit();
    ExitLook(kPopTime);
}

void UILevelBoxPanel::ShowLevel(int level) {
    currentBoxLevel = level;
    if (text_Content) text_Content->SetText(LevelText(level));
    // Levels count from 1 and box pictures from 0: level 1 takes picture 0, level 12 picture 11.
    if (image_Box) image_Box->SetSprite(ResourceMananger::GetBoxSprite(level - 1));
}

void UILevelBoxPanel::ShowVideo() {
    MediumManager* m = MediumManager::Instance();
    // The reward code is set before the video is requested, so it is in place when the request is
    // handled.
    m->WhitchAds = kLevelBoxVideo;
    m->ShowVideo();
}

void UILevelBoxPanel::OpenLevelBoxCallBack() {
    // The level is handed over before the push, so the opened panel can read it, and before
    // ShowLevel(1) below overwrites it.
    MediumManager::Instance()->OpenWhitchLevelBox = currentBoxLevel;
    UIManager::Instance()->PushPanel(UIPanelType::UIOpenLevelBoxPanel);
    // After level 11 the level-up button appears. After level 12 the ladder shows level 1 again
    // and the video button simply stays, ready for the next round.
    if (currentBoxLevel < kTopLevel) {
        if (btn_lvUp) btn_lvUp->SetActive(true);
        if (btn_VideoGet) btn_VideoGet->SetActive(false);
    } else {
        ShowLevel(1);
    }
}

void UILevelBoxPanel::LevelUpBox() {
    if (image_Box) ShowParticle(image_Box->GetTransform()->Position(), GetGameObject());
    AudioMananger::GetAudioMananger()->SoundPlay(DBMusic::Fresh);
    // There is no upper check here: the button is shown just for levels below kTopLevel, so the
    // result is at most 12. A new caller would have to keep to that limit.
    currentBoxLevel += 1;
    if (text_Content) text_Content->SetText(LevelText(currentBoxLevel));
    if (image_Box) {
        engine::Ref<UILevelBoxPanel> self(this);
        // The picture narrows to nothing, changes while it can't be seen and widens again, 0.4
        // seconds in all. The sprite is chosen at the halfway point from the level held then. The
        // Ref guards against the panel being destroyed during the turn.
        engine::Tweens::ScaleX(image_Box->GetTransform(), 0.f, kTurn).OnComplete([self] {
            if (!self || !self->image_Box) return;
            self->image_Box->SetSprite(ResourceMananger::GetBoxSprite(self->currentBoxLevel - 1));
            engine::Tweens::ScaleX(self->image_Box->GetTransform(), 1.f, kTurn);
        });
    }
    // The buttons swap at once, without waiting for the turn, so a second press can't raise the
    // level twice.
    if (btn_lvUp) btn_lvUp->SetActive(false);
    if (btn_VideoGet) btn_VideoGet->SetActive(true);
}

void UILevelBoxPanel::ShowParticle(glm::vec3 pos, engine::GameObject* parent) {
    engine::GameObject* go = ObjectPool::Instance()->CreateObject(
        "Fresh", ResourceMananger::GetParticle(GameEnum::ParticleType::ChooseChangeParticle), 1.5f, true);
    if (!go) return;
    engine::Transform* t = go->GetTransform();
    // The parent comes first and the world position after it, so the position passed in is the one
    // that holds in the end.
    if (parent) t->SetParent(parent->GetTransform(), false);
    t->SetPosition(pos);
    t->SetLocalScale(glm::vec3(12.f));
    go->SetActive(true);
    // The template has playOnAwake off, so activating the burst is not enough to start it.
    if (auto* p = go->GetComponent<engine::ParticleSystem>()) p->Play();
}

void UILevelBoxPanel::Close() {
    AudioMananger::GetAudioMananger()->SoundPlay(DBMusic::Click);
    UIManager::Instance()->PopPanel(GetGameObject()->Name());
}

void UILevelBoxPanel::RegisterTemplate() {
    using namespace lobbyui;
    // The level-up burst: a glow with a short spray, shown at 12 times its size.
    engine::Templates::Register("Prefabs/Particle/ChooseChangeParticle", [] {
        engine::Image* glow = Img("ChooseChangeParticle", nullptr, {24.f, 24.f}, {0.f, 0.f},
                                  {1.f, 0.95f, 0.6f, 0.8f}, "Sprites/Effects/Glow");
        // Keeps the burst from taking presses meant for the buttons beneath it.
        glow->SetRaycastTarget(false);
        auto* p = glow->GetGameObject()->AddComponent<engine::ParticleSystem>();
        p->playOnAwake = false;
        p->loop = false;
        p->duration = 0.5f;
        return glow->GetGameObject();
    });
    engine::Templates::Register("Prefabs/UIPanelType/UILevelBoxPanel", [] {
        engine::GameObject* root =
            engine::UIFactory::CreateRect("UILevelBoxPanel", nullptr, {1920.f, 1080.f});
        engine::RectTransform::Of(root)->Stretch();
        auto* p = root->AddComponent<UILevelBoxPanel>();
        p->canvasGroup = root->AddComponent<engine::CanvasGroup>();
        // Made before Box so that it lies behind it. It starts with no size and is stretched over
        // the whole panel; a press on it closes the panel.
        p->big_Bg = Img("big_Bg", root, {0.f, 0.f}, {0.f, 0.f}, {0.f, 0.f, 0.f, 0.65f});
        engine::RectTransform::Of(p->big_Bg->GetGameObject())->Stretch();
        engine::GameObject* box =
            Img("Box", root, {760.f, 640.f}, {0.f, 0.f}, kCard, "Sprites/UI/Panel")->GetGameObject();
        p->text_Title = Label("text_Title", box, "LEVEL BOX", {700.f, 64.f}, {0.f, 265.f}, 44,
                              engine::TextAnchor::MiddleCenter, kGold);
        p->image_Box = Img("image_Box", box, {240.f, 240.f}, {0.f, 60.f}, kWhite, "Prefabs/BoxSprite/Box2");
        p->image_Box->SetRaycastTarget(false);
        p->text_Content = Label("text_Content", box, LevelText(1), {700.f, 60.f}, {0.f, -110.f}, 40);
        // Same size and place as btn_VideoGet below, so the two must not be active together; this
        // one starts hidden.
        p->btn_lvUp =
            Tap("btn_lvUp", box, {300.f, 100.f}, {0.f, -220.f}, kWhite, "", 30, "Sprites/UI/ButtonGreen");
        p->text_Yes = Label("text_Yes", p->btn_lvUp.Get(), "LEVEL UP", {280.f, 60.f}, {0.f, 0.f}, 32);
        p->btn_VideoGet =
            Tap("btn_VideoGet", box, {300.f, 100.f}, {0.f, -220.f}, kWhite, "", 30, "Sprites/UI/Button");
        p->text_Open =
            Label("text_Open", p->btn_VideoGet.Get(), "OPEN (VIDEO)", {280.f, 60.f}, {0.f, 0.f}, 30);
        p->btn_lvUp->SetActive(false);
        return root;
    });
}
