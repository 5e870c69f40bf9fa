/*
 * Shows stored options on the controls of a popup and writes changes back through the Save
 * pointer. On the first opening OnEnter collects the language rows that Start then turns into
 * labels, so it has to run before Start, which also fetches SaveData, finds the check marks and
 * binds the presses. A check mark's active state is the working copy of its toggle, and the save
 * holds the inverse. The slider's value stays in the control until ClosePanel or QUIT copies it to
 * Save->Mouselimit. OnEnter also keeps the scene name, by which OnExit chooses its broadcast.
 */
#include "menu/lobby/UISettingPanel.h"

#include <cmath>

#include "engine/core/SceneManager.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIFactory.h"
#include "foundation/AudioMananger.h"
#include "foundation/EventCenter.h"
#include "foundation/MediumManager.h"
#include "foundation/MyGame.h"
#include "foundation/ResolutionMananger.h"
#include "foundation/SaveData.h"
#include "foundation/UIEventListener.h"
#include "foundation/UIManager.h"
#include "menu/lobby/LobbyWidgets.h"
#include "services/AttributionEventManager.h"

using engine::GameObject;

namespace {
constexpr float kPop = 0.04f;
constexpr float kBackAlpha = 0.55f;
constexpr float kBackDelay = 0.02f;
constexpr const char* kLobby = "MainScene";

// Binds to mouse-down, so the action runs on the press and not on the release. Handlers are added,
// not replaced: binding the same object twice would run both. A null object is skipped.
void OnPress(const engine::Ref<GameObject>& go, std::function<void()> f) {
    if (go)
        UIEventListener::GET(go.Get())->OnMouseDown +=
            UIEventListener::UIEventProxy([f = std::move(f)](GameObject*) { f(); });
}
// Child order matters here: the toggles' check marks and the labels of btn_Save and btn_Close are
// looked up as child 0, so a child placed before them would be taken instead.
GameObject* FirstChild(const engine::Ref<GameObject>& go) {
    if (!go || go->GetTransform()->ChildCount() == 0) return nullptr;
    return go->GetTransform()->GetChild(0)->GetGameObject();
}
}  // namespace

std::string UISettingPanel::Row(size_t i) const {
    return i < languageDatas.size() ? MediumManager::Instance()->NeedShowString(*languageDatas[i]) : "";
}

void UISettingPanel::FadeBack(float to, float delay) {
    auto* img = btn_Back ? btn_Back->GetComponent<engine::Image>() : nullptr;
    if (img) engine::Tweens::Fade(img, to, kPop).SetDelay(delay);
}

void UISettingPanel::OnEnter() {
    UIBase::OnEnter();
    if (!canvasGroup) canvasGroup = GetComponent<engine::CanvasGroup>();
    EnterLook(kPop);
    FadeBack(kBackAlpha, kBackDelay);
    MediumManager::Instance()->isSetting = true;
    scene = engine::SceneManager::ActiveSceneName();
    // Works as a first-time flag: the count goes to 1 here and does not rise again, so the rows
    // are loaded once. They keep the order of m_languageDatas, and the indexes in Start depend on
    // it.
    if (EnterTime == 0) {
        languageDatas.clear();
        for (const auto& row : MyGame::Instance()->m_languageDatas)
            if (row->Panel == "Setting") languageDatas.push_back(row);
        ++EnterTime;
    } else if (SenSlider && Save) {
        // Save is set by Start, so this applies from the second opening on. SetValue is used here,
        // where InitInfo uses the variant without notification, so that the listener bound in
        // Start can renew the percentage.
        SenSlider->SetValue(Save->Mouselimit);
    }
    const bool lobby = scene == kLobby;
    if (lobby) EventCenter::Broadcast(EventTypeEnum::SetTitleText, Row(0));
    // Start binds this button to QUIT, so it is shown only outside the lobby.
    if (btn_Setting) btn_Setting->SetActive(!lobby);
}

void UISettingPanel::Start() {
    if (text_Title) text_Title->SetText(Row(0));
    if (text_Music) text_Music->SetText(Row(1));
    if (text_Sound) text_Sound->SetText(Row(2));
    if (text_SENSIBILITY) text_SENSIBILITY->SetText(Row(3));
    if (text_Quit) text_Quit->SetText(Row(4));
    if (text_Low) text_Low->SetText(Row(7));
    if (text_Mid) text_Mid->SetText(Row(8));
    if (text_High) text_High->SetText(Row(9));
    if (text_Shock) text_Shock->SetText(Row(10));
    Right = FirstChild(btn_Check);
    Right1 = FirstChild(btn_Check1);
    ShockCheck = FirstChild(btn_Shock);
    if (GameObject* l = FirstChild(btn_Save)) text_Save = l->GetComponent<engine::Text>();
    if (GameObject* l = FirstChild(btn_Close)) text_Close = l->GetComponent<engine::Text>();
    if (text_Save) text_Save->SetText(Row(5));
    if (text_Close) text_Close->SetText(Row(6));
    Save = SaveData::Instance();
    InitInfo();
    OnPress(btn_Check, [this] { Check("M"); });
    OnPress(btn_Check1, [this] { Check("S"); });
    OnPress(btn_Shock, [this] { Shock(); });
    // All three share one action, so there is no way to cancel: each stores the slider's value.
    for (auto* b : {&btn_Back, &btn_Save, &btn_Close}) OnPress(*b, [this] { ClosePanel(); });
    OnPress(btn_Setting, [this] { QUIT(); });
    OnPress(btn_Low, [this] { SetQuality(1); });
    OnPress(btn_Mid, [this] { SetQuality(2); });
    OnPress(btn_High, [this] { SetQuality(3); });
    if (SenSlider) SenSlider->onValueChanged.AddListener([this](float) { SetSenSliderValue(); });
}

void UISettingPanel::InitInfo() {
    if (!Save) return;
    if (SenSlider) SenSlider->SetValueWithoutNotify(Save->Mouselimit);
    SetSenSliderValue();
    if (Right) Right->SetActive(!Save->BGMMute);
    if (Right1) Right1->SetActive(!Save->AudioMute);
    if (ShockCheck) ShockCheck->SetActive(!Save->ShockOff);
    // Stored levels run from 1 to 3 and marks from 0 to 2, so level 1 lights mark 0. Level 0
    // lights mark 2, the same one as level 3.
    const int mark = Save->QualityLevel == 0 ? 2 : Save->QualityLevel - 1;
    for (size_t i = 0; i < obj_RightPool.size(); ++i)
        if (obj_RightPool[i]) obj_RightPool[i]->SetActive(static_cast<int>(i) == mark);
}

void UISettingPanel::Check(const std::string& which) {
    AudioMananger::GetAudioMananger()->SoundPlay(DBMusic::Click);
    if (!Save) return;
    // The mark is flipped first and the flag read back from it. With music on, the mark goes
    // inactive, BGMMute becomes true and the volume drops to 0; pressing again gives 1. The sound
    // branch only stores its flag.
    if (which == "M" && Right) {
        Right->SetActive(!Right->ActiveSelf());
        Save->BGMMute = !Right->ActiveSelf();
        AudioMananger::GetAudioMananger()->BGMSetVolume(Save->BGMMute ? 0.f : 1.f);
    } else if (which == "S" && Right1) {
        Right1->SetActive(!Right1->ActiveSelf());
        Save->AudioMute = !Right1->ActiveSelf();
    }
}

void UISettingPanel::Shock() {
    AudioMananger::GetAudioMananger()->SoundPlay(DBMusic::Click);
    if (!Save || !ShockCheck) return;
    ShockCheck->SetActive(!ShockCheck->ActiveSelf());
    Save->ShockOff = !ShockCheck->ActiveSelf();
}

void UISettingPanel::SetSenSliderValue() {
    if (!SenSlider || !text_NumSHow) return;
    // Rounds to the nearest percent: 0.256 shows as 26%, where a plain cast would give 25%.
    text_NumSHow->SetText(std::to_string(static_cast<int>(std::lround(SenSlider->Value() * 100.f))) + "%");
}

// q runs from 1 to 3, matching the buttons. The level is saved and broadcast even when there is no
// ResolutionMananger instance. Mark q - 1 is the one left active, so q = 2 lights the middle
// button.
void UISettingPanel::SetQuality(int q) {
    if (ResolutionMananger* r = ResolutionMananger::_instance.Get()) r->OutSetQuality(q);
    if (Save) Save->QualityLevel = q;
    EventCenter::Broadcast(EventTypeEnum::OutSetFightFlyCanvas, q);
    for (size_t i = 0; i < obj_RightPool.size(); ++i)
        if (obj_RightPool[i]) obj_RightPool[i]->SetActive(static_cast<int>(i) == q - 1);
}

void UISettingPanel::ClosePanel() {
    engine::Time::SetTimeScale(1.f);
    // Stored before the base closes the panel, so whatever that call sets off already finds the
    // new sensitivity.
    if (Save && SenSlider) Save->Mouselimit = SenSlider->Value();
    UIBase::ClosePanel();
}

void UISettingPanel::OnExit() {
    UIBase::OnExit();
    ExitLook(kPop);
    FadeBack(0.f, 0.f);
    // Judged by the scene name kept from OnEnter. The title is wrapped in std::string so that both
    // SetTitleText broadcasts carry the same argument type.
    if (scene != kLobby)
        EventCenter::Broadcast(EventTypeEnum::SetLimit);
    else
        EventCenter::Broadcast(EventTypeEnum::SetTitleText, std::string("0"));
    MediumManager::Instance()->isSetting = false;
}

// Leaves without ClosePanel, so it repeats that method's work: the slider is saved and the time
// scale restored before the scene changes. isSetting is cleared here too, not left to OnExit.
void UISettingPanel::QUIT() {
    MediumManager* m = MediumManager::Instance();
    m->isSetting = false;
    if (Save && SenSlider) Save->Mouselimit = SenSlider->Value();
    engine::Time::SetTimeScale(1.f);
    const std::string wave = std::to_string(m->SelectWave);
    const double seconds = engine::DateTime::Now().SecondsSince(m->_gamestarttime);
    // The elapsed time is sent in whole seconds, so 83.6 becomes "84". Any mode but Hero is
    // reported as "Mission". A null manager skips the event but not the return to the lobby.
    if (auto* a = AttributionEventManager::Instance())
        a->SendEvent("stage_end", {{"id", wave},
                                   {"next_stage_id", wave},
                                   {"time", std::to_string(static_cast<long long>(std::lround(seconds)))},
                                   {"result", "-1"},
                                   {"reason", m->now_Mode == GameEnum::ModeType::Hero ? "Hero" : "Mission"},
                                   {"power_ok", "0"}});
    m->RecoverAward();
    m->lastMissionStarCount = 0;
    UIManager::Instance()->LoadScene(kLobby);
}

void UISettingPanel::RegisterTemplate() {
    using namespace lobbyui;
    engine::Templates::Register("Prefabs/UIPanelType/UISettingPanel", [] {
        GameObject* root = engine::UIFactory::CreateRect("UISettingPanel", nullptr, {1920.f, 1080.f});
        engine::RectTransform::Of(root)->Stretch();
        auto* group = root->AddComponent<engine::CanvasGroup>();
        auto* p = root->AddComponent<UISettingPanel>();
        p->canvasGroup = group;
        engine::Image* back = Img("btn_Back", root, {0.f, 0.f}, {0.f, 0.f}, {0.f, 0.f, 0.f, 1.f});
        engine::RectTransform::Of(back->GetGameObject())->Stretch();
        // Starts transparent because FadeBack raises it to 0.55 on entering and takes it back to 0
        // on leaving.
        back->SetAlpha(0.f);
        p->btn_Back = back->GetGameObject();
        GameObject* box =
            Img("Bg", root, {900.f, 760.f}, {0.f, 0.f}, kWhite, "Sprites/UI/Panel")->GetGameObject();
        p->text_Title = Label("text_Title", box, "", {600.f, 60.f}, {0.f, 320.f}, 44,
                              engine::TextAnchor::MiddleCenter, kGold);
        // A toggle: its first child is the check mark.
        auto toggle = [box](const std::string& name, float y, engine::Text** label) {
            GameObject* b = Tap(name, box, {70.f, 70.f}, {250.f, y}, kCard, "", 24, "Sprites/UI/Panel");
            Img("Check", b, {50.f, 50.f}, {0.f, 0.f}, kGreen, "Sprites/UI/Knob")->SetRaycastTarget(false);
            *label = Label("text_" + name, box, "", {400.f, 50.f}, {-150.f, y}, 34,
                           engine::TextAnchor::MiddleLeft);
            return b;
        };
        engine::Text* t = nullptr;
        p->btn_Check = toggle("btn_Check", 220.f, &t);
        p->text_Music = t;
        p->btn_Check1 = toggle("btn_Check1", 130.f, &t);
        p->text_Sound = t;
        p->btn_Shock = toggle("btn_Shock", 40.f, &t);
        p->text_Shock = t;
        p->text_SENSIBILITY = Label("text_SENSIBILITY", box, "", {400.f, 50.f}, {-150.f, -50.f}, 34,
                                    engine::TextAnchor::MiddleLeft);
        engine::Slider* slider =
            engine::UIFactory::CreateSlider("SenSlider", box, {420.f, 30.f}, {-30.f, -110.f});
        p->SenSlider = slider;
        p->text_NumSHow = Label("text_NumSHow", box, "50%", {140.f, 40.f}, {270.f, -110.f}, 32);
        const char* names[3] = {"btn_Low", "btn_Mid", "btn_High"};
        // Marks are pushed in the order low, middle, high, which makes the index in obj_RightPool
        // equal to the quality minus 1. The buttons sit at x = -250, 0 and 250.
        for (int i = 0; i < 3; ++i) {
            GameObject* b = Tap(names[i], box, {220.f, 80.f}, {-250.f + 250.f * i, -200.f}, kCard, "", 28,
                                "Sprites/UI/Panel");
            engine::Image* mark = Img("Right", b, {230.f, 90.f}, {0.f, 0.f}, kAccent, "Sprites/UI/Panel");
            mark->SetRaycastTarget(false);
            mark->GetTransform()->SetAsFirstSibling();
            p->obj_RightPool.push_back(mark->GetGameObject());
            engine::Text* l = Label("Text", b, "", {220.f, 80.f}, {0.f, 0.f}, 28);
            (i == 0 ? p->btn_Low : i == 1 ? p->btn_Mid : p->btn_High) = b;
            (i == 0 ? p->text_Low : i == 1 ? p->text_Mid : p->text_High) = l;
        }
        p->btn_Save = Tap("btn_Save", box, {260.f, 80.f}, {-150.f, -310.f}, kGreen, "", 30);
        Label("Text", p->btn_Save.Get(), "", {260.f, 80.f}, {0.f, 0.f}, 30);
        p->btn_Close = Tap("btn_Close", box, {260.f, 80.f}, {150.f, -310.f}, kAccent, "", 30);
        Label("Text", p->btn_Close.Get(), "", {260.f, 80.f}, {0.f, 0.f}, 30);
        p->btn_Setting = Tap("btn_Setting", box, {200.f, 70.f}, {330.f, 320.f}, kRed, "", 28);
        p->text_Quit = Label("Text", p->btn_Setting.Get(), "", {200.f, 70.f}, {0.f, 0.f}, 28);
        return root;
    });
}
