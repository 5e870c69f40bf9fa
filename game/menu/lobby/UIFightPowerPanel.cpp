/*
 * Runs the whole toast from its activation: OnEnable restores the look, takes the target value and
 * starts two independent routines. One prints a number that a tween moves from the last shown
 * value to the target, then broadcasts ShowPower; the other floats and fades the toast and
 * switches it off. The last shown value lives in MediumManager, so the next toast counts on from
 * there.
 */
#include "menu/lobby/UIFightPowerPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UIFactory.h"
#include "foundation/AudioMananger.h"
#include "foundation/EventCenter.h"
#include "foundation/MediumManager.h"
#include "foundation/MyGame.h"
#include "foundation/SaveData.h"
#include "menu/lobby/LobbyWidgets.h"

namespace {
constexpr float kCount = 0.5f;
constexpr float kHold = 0.5f;
// The delay and the float together take 0.7 s, so the fade is complete before kLife switches the
// object off at 1 s. Keep that order when tuning these times.
constexpr float kFloatDelay = 0.2f;
constexpr float kFloat = 0.5f;
constexpr float kFloatHeight = 100.f;
constexpr float kLife = 1.f;
}  // namespace

void UIFightPowerPanel::OnEnable() {
    // The previous showing faded these three to alpha 0, so their colours must be put back on each
    // activation.
    if (PowerBg) PowerBg->SetColor(bgColor);
    if (text_FightPower) text_FightPower->SetColor(glm::vec4(1.f));
    if (text_Title) text_Title->SetColor(glm::vec4(1.f));
    AudioMananger::GetAudioMananger()->SoundPlay(DBMusic::Click);
    if (OpenTime == 0) {
        save = SaveData::Instance();
        // Cleared before filling, so a repeated load does not add the same rows twice.
        languageDatas.clear();
        for (const auto& row : MyGame::Instance()->m_languageDatas)
            if (row->Panel == "Power") languageDatas.push_back(row);
    }
    // Must precede ShowScore, which uses this value as the tween's target.
    FightPower = save->FightPower;
    ShowScore();
    StartRoutine("waitToClose", waitToClose());
}

void UIFightPowerPanel::Start() {
    // Relies on OnEnable having collected the rows. With no row for "Power" the title keeps its
    // empty text.
    if (text_Title && !languageDatas.empty())
        text_Title->SetText(MediumManager::Instance()->NeedShowString(*languageDatas[0]));
}

void UIFightPowerPanel::ShowScore() {
    MediumManager* m = MediumManager::Instance();
    if (text_FightPower) text_FightPower->SetText(std::to_string(m->LastFightPower));
    // Read here before UpdateScore overwrites it with the target on its first pass. Going from
    // 1200 to 1500, a tween value of 1349.8 is shown as 1349.
    nowpower = m->LastFightPower;
    // The tween's callbacks may run after the toast is gone, so they check this reference instead
    // of using a bare this.
    engine::Ref<UIFightPowerPanel> self(this);
    // Whole numbers by truncation: the count meets the target only when the tween ends.
    engine::Tweens::Float([self] { return self ? static_cast<float>(self->nowpower) : 0.f; },
                          [self](float v) {
                              if (self) self->nowpower = static_cast<int>(v);
                          },
                          static_cast<float>(FightPower), kCount)
        .SetTarget(this);
    StartRoutine("UpdateScore", UpdateScore());
}

engine::Routine UIFightPowerPanel::UpdateScore() {
    for (;;) {
        // The text is written before the test below, so the final number is shown too. If the
        // value has not changed, the loop runs once, with a single tick sound.
        if (text_FightPower) text_FightPower->SetText(std::to_string(nowpower));
        AudioMananger::GetAudioMananger()->SoundPlay(DBMusic::Number);
        MediumManager::Instance()->LastFightPower = FightPower;
        if (nowpower == FightPower) break;
        co_await engine::NextFrame();
    }
    co_await engine::WaitSeconds(kHold);
    EventCenter::Broadcast(EventTypeEnum::ShowPower);
}

engine::Routine UIFightPowerPanel::waitToClose() {
    engine::Transform* t = GetTransform();
    // InQuart starts slowly: halfway through, 0.5 to the fourth power gives about 6 percent of the
    // way, so the number stays readable while it counts.
    engine::Tweens::LocalMoveY(t, kFloatHeight, kFloat).SetDelay(kFloatDelay).SetEase(engine::Ease::InQuart);
    // The casts give texts and image one common type for the list. A null pointer stays null
    // through them, so the check below still works.
    for (engine::IAlphaTarget* g : {static_cast<engine::IAlphaTarget*>(text_Title.Get()),
                                    static_cast<engine::IAlphaTarget*>(text_FightPower.Get()),
                                    static_cast<engine::IAlphaTarget*>(PowerBg.Get())})
        if (g) engine::Tweens::Fade(g, 0.f, kFloat).SetDelay(kFloatDelay).SetEase(engine::Ease::InQuart);
    co_await engine::WaitSeconds(kLife);
    Close();
}

// Deactivates rather than destroys, so the same object can be activated again.
void UIFightPowerPanel::Close() { GetGameObject()->SetActive(false); }

void UIFightPowerPanel::RegisterTemplate() {
    using namespace lobbyui;
    engine::Templates::Register("Prefabs/UIPanelType/UIFightPowerPanel", [] {
        engine::Image* bg =
            Img("UIFightPowerPanel", nullptr, {460.f, 130.f}, {0.f, 0.f}, kWhite, "Sprites/UI/Panel");
        bg->SetRaycastTarget(false);
        engine::GameObject* root = bg->GetGameObject();
        // Switched off before the component is added, so OnEnable does not run while the
        // references below are still empty.
        root->SetActive(false);
        auto* toast = root->AddComponent<UIFightPowerPanel>();
        toast->PowerBg = bg;
        toast->text_Title = Label("text_Title", root, "", {440.f, 40.f}, {0.f, 30.f}, 30);
        toast->text_FightPower = Label("text_FightPower", root, "", {440.f, 56.f}, {0.f, -22.f}, 48);
        return root;
    });
}
