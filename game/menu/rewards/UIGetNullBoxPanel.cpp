/*
 * Offers to open a spare box at once, for gold or, at level 1, for a video. Start sets the price
 * and picture from MediumManager::BoxNumLevel and wires the buttons. Yes takes the gold, while the
 * video route waits for the NullPosCallBack event and takes none; both then swap this popup for
 * the box-opening panel. Close gives the box up and is the one way out that clears isOpenBoxPanel
 * here.
 */
#include "menu/rewards/UIGetNullBoxPanel.h"

#include <functional>
#include <string>

#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIFactory.h"
#include "foundation/AudioMananger.h"
#include "foundation/EventCenter.h"
#include "foundation/LanguageData.h"
#include "foundation/MediumManager.h"
#include "foundation/ResourceMananger.h"
#include "foundation/SaveData.h"
#include "foundation/UIEventListener.h"
#include "foundation/UIManager.h"
#include "menu/lobby/LobbyWidgets.h"
#include "menu/progression/ProgressionUi.h"
#include "services/LogServerManager.h"

namespace {
constexpr float kPopTime = 0.04f;
// Index into MediumManager's shared tips, not into this panel's own "GetNull" rows.
constexpr size_t kNoGoldTip = 2;
constexpr int kBoxVideo = 3;  // reward code of the spare-box video
}  // namespace

void UIGetNullBoxPanel::OnEnter() {
    UIBase::OnEnter();
    if (!canvasGroup) canvasGroup = GetComponent<engine::CanvasGroup>();
    EnterLook(kPopTime);
}

void UIGetNullBoxPanel::OnExit() {
    UIBase::OnExit();
    ExitLook(kPopTime);
}

void UIGetNullBoxPanel::Start() {
    // The rows must be loaded before SetContent, which would otherwise find an empty list and set
    // no text.
    languageDatas = progressui::Rows("GetNull");
    SetContent();
    AudioMananger::GetAudioMananger()->SoundPlay(DBMusic::Click);
    save = SaveData::Instance();
    const int level = MediumManager::Instance()->BoxNumLevel;
    // Levels count from 1, so level 3 takes the third price, MoneyPool[2]. A level of 0 or one
    // beyond the pool falls back to the first price, which keeps the index in range.
    money = level >= 1 && level <= static_cast<int>(MoneyPool.size()) ? MoneyPool[level - 1] : MoneyPool[0];
    if (text_Money) text_Money->SetText(std::to_string(money));
    if (image_Box) image_Box->SetSprite(ResourceMananger::GetBoxSprite(level - 1));
    // The video offer exists for level 1 boxes only; at other levels the choice is between paying
    // and declining.
    if (btn_Video) btn_Video->SetActive(level == 1);
    // On the press, not the click: the popup answers before the finger is lifted.
    auto bind = [](const engine::Ref<engine::GameObject>& go, std::function<void()> f) {
        if (go)
            UIEventListener::GET(go.Get())->OnMouseDown +=
                UIEventListener::UIEventProxy([f = std::move(f)](engine::GameObject*) { f(); });
    };
    bind(btn_Yes, [this] { Yes(); });
    bind(btn_No, [this] { Close(); });
    bind(btn_Video, [this] { ShowVideo(); });
    EventCenter::AddListener(EventTypeEnum::NullPosCallBack, this, &UIGetNullBoxPanel::NullPosCallBack);
    listening_ = true;
}

void UIGetNullBoxPanel::OnDestroy() {
    // Start may not have run by the time the panel is destroyed, in which case there is no
    // listener to remove.
    if (!listening_) return;
    EventCenter::RemoveListener(EventTypeEnum::NullPosCallBack, this, &UIGetNullBoxPanel::NullPosCallBack);
    listening_ = false;
}

void UIGetNullBoxPanel::SetContent() {
    MediumManager* m = MediumManager::Instance();
    const std::array<engine::Ref<engine::Text>*, 5> texts{&text_Title, &text_Content, &text_Yes, &text_No,
                                                          &text_Open};
    // Texts and rows are matched by position, so the order of the array above has to follow the
    // order of the rows. The loop stops at the shorter of the two and leaves further labels
    // unchanged.
    for (size_t i = 0; i < texts.size() && i < languageDatas.size(); ++i)
        if (*texts[i]) (*texts[i])->SetText(m->NeedShowString(*languageDatas[i]));
}

void UIGetNullBoxPanel::Yes() {
    AudioMananger::GetAudioMananger()->SoundPlay(DBMusic::Click);
    MediumManager* m = MediumManager::Instance();
    // Exactly the price is enough: only a smaller balance is refused. A refusal shows the tip and
    // returns with the popup still open, so the player can choose another way.
    if (SaveData::Instance()->ReviveGoldCoins < money) {
        if (kNoGoldTip < m->languageDatasTips.size())
            SetTips(m->NeedShowString(*m->languageDatasTips[kNoGoldTip]));
        return;
    }
    m->AddPlayerGold(-money, true, false);
    UIManager::Instance()->PopPanel(GetGameObject()->Name());
    // OpenWhitchBox is set before the push so that the opening panel finds the level in place when
    // it starts. isOpenBoxPanel is left as it is, as the box sequence goes on in that panel.
    m->OpenWhitchBox = m->BoxNumLevel;
    UIManager::Instance()->PushPanel(UIPanelType::UIOpenBoxPanel);
}

void UIGetNullBoxPanel::Close() {
    AudioMananger::GetAudioMananger()->SoundPlay(DBMusic::Click);
    UIManager::Instance()->PopPanel(GetGameObject()->Name());
    MediumManager::Instance()->isOpenBoxPanel = false;
}

void UIGetNullBoxPanel::ShowVideo() {
    MediumManager* m = MediumManager::Instance();
    // Stored before ShowVideo, which takes no argument. The popup stays open meanwhile and is
    // closed in NullPosCallBack.
    m->WhitchAds = kBoxVideo;
    m->ShowVideo();
}

// Ends the video route in the same way as Yes, but with no balance check and no gold taken.
void UIGetNullBoxPanel::NullPosCallBack() {
    UIManager::Instance()->PopPanel(GetGameObject()->Name());
    LogServerManager::Instance()->LogStringEvent("广告_开启多余箱子");
    MediumManager* m = MediumManager::Instance();
    m->OpenWhitchBox = m->BoxNumLevel;
    UIManager::Instance()->PushPanel(UIPanelType::UIOpenBoxPanel);
}

void UIGetNullBoxPanel::RegisterTemplate() {
    using namespace lobbyui;
    engine::Templates::Register("Prefabs/UIPanelType/UIGetNullBoxPanel", [] {
        engine::GameObject* root =
            engine::UIFactory::CreateRect("UIGetNullBoxPanel", nullptr, {1920.f, 1080.f});
        engine::RectTransform::Of(root)->Stretch();
        auto* p = root->AddComponent<UIGetNullBoxPanel>();
        p->canvasGroup = root->AddComponent<engine::CanvasGroup>();
        Img("Shade", root, {1920.f, 1080.f}, {0.f, 0.f}, {0.f, 0.f, 0.f, 0.6f});
        engine::GameObject* box =
            Img("Box", root, {900.f, 620.f}, {0.f, 0.f}, kCard, "Sprites/UI/Panel")->GetGameObject();
        p->text_Title = Label("text_Title", box, "", {800.f, 64.f}, {0.f, 255.f}, 44,
                              engine::TextAnchor::MiddleCenter, kGold);
        p->text_Content = Label("text_Content", box, "", {800.f, 90.f}, {0.f, 175.f}, 30);
        p->image_Box = Img("image_Box", box, {200.f, 200.f}, {0.f, 20.f}, kWhite, "Prefabs/BoxSprite/Box2");
        p->image_Box->SetRaycastTarget(false);
        // The buttons are built with an empty caption because each gets its own label as a child;
        // this one holds the text above and the gold icon with the price below.
        p->btn_Yes =
            Tap("btn_Yes", box, {250.f, 110.f}, {-280.f, -200.f}, kWhite, "", 30, "Sprites/UI/ButtonGreen");
        p->text_Yes = Label("text_Yes", p->btn_Yes.Get(), "", {240.f, 40.f}, {0.f, 25.f}, 28);
        Img("Icon", p->btn_Yes.Get(), {44.f, 44.f}, {-40.f, -20.f}, kWhite, "Prefabs/MoneySprite/金条")
            ->SetRaycastTarget(false);
        p->text_Money = Label("text_Money", p->btn_Yes.Get(), "", {120.f, 44.f}, {30.f, -20.f}, 32,
                              engine::TextAnchor::MiddleCenter, kGold);
        // The buttons sit at -280, 0 and 280 and are 250 wide, so 30 lies between neighbours. When
        // this middle one is hidden the other two keep their places.
        p->btn_Video =
            Tap("btn_Video", box, {250.f, 110.f}, {0.f, -200.f}, kWhite, "", 30, "Sprites/UI/Button");
        p->text_Open = Label("text_Open", p->btn_Video.Get(), "", {240.f, 60.f}, {0.f, 0.f}, 28);
        p->btn_No =
            Tap("btn_No", box, {250.f, 110.f}, {280.f, -200.f}, kWhite, "", 30, "Sprites/UI/ButtonRed");
        p->text_No = Label("text_No", p->btn_No.Get(), "", {240.f, 60.f}, {0.f, 0.f}, 28);
        return root;
    });
}
