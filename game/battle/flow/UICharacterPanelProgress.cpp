// The battle HUD's progress and victory: the skill pick's opening, the level banner and task
// line, the kill bar, the air-support countdown and the delayed jump to the result scene.
#include <cmath>
#include <cstdio>
#include <string>

#include "battle/flow/UICharacterPanel.h"
#include "battle/hero/CharacterControllerr.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "foundation/AudioMananger.h"
#include "foundation/EventCenter.h"
#include "foundation/MediumManager.h"
#include "foundation/UIManager.h"

using engine::GameObject;

namespace {
constexpr float kOpenPickAfter = 2.98f;
constexpr float kTaskSlide = 1000.f;
constexpr float kSupportSlide = 500.f;
constexpr float kSupportSeconds = 15.f;
// Compared with the share of kills: 19 of 20 gives 0.95 and is just enough.
constexpr float kSupportRatio = 0.95f;

// 14.5 becomes "14.50". snprintf cuts a longer result to the buffer instead of writing past it.
std::string Fixed2(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", v);
    return buf;
}
// One second in, one second held, one second out, then the object is switched off: 3 s in total.
// The callbacks hold a Ref and test it, because the graphic may be destroyed during that time. Its
// own colour is replaced by white.
void FadeInOut(engine::Graphic* g) {
    if (!g) return;
    g->SetColor({1.f, 1.f, 1.f, 0.f});
    g->GetGameObject()->SetActive(true);
    engine::Tweens::Fade(g, 1.f, 1.f).OnComplete([ref = engine::Ref<engine::Graphic>(g)] {
        if (!ref) return;
        engine::Tweens::Fade(ref.Get(), 0.f, 1.f).SetDelay(1.f).OnComplete([ref] {
            if (ref) ref->GetGameObject()->SetActive(false);
        });
    });
}
}  // namespace

// Only Mission mode has a skill pick; elsewhere it is marked as done straight away. SetDelayToInit
// starts in both cases, without waiting for the panel to close.
engine::Routine UICharacterPanel::waitToOpenSelectPanel() {
    co_await engine::WaitSeconds(kOpenPickAfter);
    if (Mode == GameEnum::ModeType::Mission)
        UIManager::Instance()->PushPanel(UIPanelType::UISelectPanel);
    else
        MediumManager::Instance()->HaveSelectSkill = true;
    StartRoutine("SetDelayToInit", SetDelayToInit());
}

void UICharacterPanel::ShowNowLevel() {
    FadeInOut(text_NowLevel.Get());
    FadeInOut(image_NowLevel.Get());
}

// Both slides are scheduled here at once. The box arrives at 0.3 s, the texts appear on arrival,
// it starts back at 6 s and is switched off at about 6.3 s. taskTipsPos must already hold the
// resting position.
void UICharacterPanel::InitTaskMove() {
    GameObject* box = TaskTips.Get();
    if (!box) return;
    box->SetActive(true);
    if (text_Task) text_Task->GetGameObject()->SetActive(Mode != GameEnum::ModeType::Hero);
    engine::Transform* t = box->GetTransform();
    t->SetLocalPosition(taskTipsPos - glm::vec3(kTaskSlide, 0.f, 0.f));
    engine::Tweens::LocalMoveX(t, taskTipsPos.x, 0.3f).SetEase(engine::Ease::Linear).OnComplete([this] {
        if (Mode == GameEnum::ModeType::Hero) {
            if (text_HeroTip) {
                text_HeroTip->SetText(GameText(11));
                text_HeroTip->GetGameObject()->SetActive(true);
            }
        } else if (text_NowTask) {
            text_NowTask->SetText(GameText(0));
            text_NowTask->GetGameObject()->SetActive(true);
        }
        AudioMananger::GetAudioMananger()->SoundPlay(DBMusic::Write);
        // Six yoyo passes of 0.5 s make three blinks in 3 s; the even number brings the dot back
        // to its starting alpha.
        if (RedPoint)
            if (auto* image = RedPoint->GetComponent<engine::Image>())
                engine::Tweens::Fade(image, 0.f, 0.5f)
                    .SetLoops(6, engine::LoopType::Yoyo)
                    .SetEase(engine::Ease::Linear);
    });
    // The delay runs from this call, not from the arrival, so it has to stay longer than the slide
    // in.
    engine::Tweens::LocalMoveX(t, taskTipsPos.x - kTaskSlide, 0.3f)
        .SetDelay(6.f)
        .OnComplete([ref = TaskTips] {
            if (ref) ref->SetActive(false);
        });
}

// Handles one change of the kill count and then starts itself again under the same name. Kills
// that fall within the 0.3 s pause are taken together in one step.
engine::Routine UICharacterPanel::waitToChangeSlider() {
    co_await engine::WaitSeconds(0.3);
    // A missing character also ends the wait, so the routine can finish below instead of polling
    // for good.
    co_await engine::WaitUntil([this] { return !character || DeadZombieCount != character->shotDieCout; });
    CharacterControllerr* hero = character.Get();
    if (!hero) co_return;
    DeadZombieCount = hero->shotDieCout;
    const float ratio = TotalZombieCount > 0
                            ? static_cast<float>(DeadZombieCount) / static_cast<float>(TotalZombieCount)
                            : 0.f;
    engine::Trace("kill " + std::to_string(DeadZombieCount) + "/" + std::to_string(TotalZombieCount));
    // This bar jumps to the new share at once; MissionSlider follows it after 0.1 s, over 0.2 s.
    if (MissionSliderSlow) MissionSliderSlow->SetValue(ratio);
    if (MissionSlider && MissionSliderSlow) {
        engine::Ref<engine::Slider> bar = MissionSlider;
        engine::Tweens::Float([bar] { return bar ? bar->Value() : 0.f; },
                              [bar](float v) {
                                  if (bar) bar->SetValue(v);
                              },
                              MissionSliderSlow->Value(), 0.2f)
            .SetDelay(0.1f)
            .SetTarget(bar.Get());
    }
    // The slider's own value decides if there is one; otherwise the share is capped at 1 here.
    const float slow = MissionSliderSlow ? MissionSliderSlow->Value() : std::min(ratio, 1.f);
    // Victory by kills. This branch does not start the routine again, so counting ends with it.
    if (slow >= 1.f) {
        JumpToBalance(1);
        StopRoutine("waitToChangeSlider");
        co_return;
    }
    // Restarted before the support check, so kills keep counting during the air-support countdown
    // and can still win the battle.
    StartRoutine("waitToChangeSlider", waitToChangeSlider());
    if (slow >= kSupportRatio && DidntShowSupport) StartRoutine(waitToShowSupport());
}

void UICharacterPanel::GetSliderValue(float value) {
    if (!text_Percentage) return;
    // Called on every step of the bar's tween. Whole percents round as "%.0f" does: to the nearest,
    // halves to even (std::nearbyint in the default rounding mode); the rest goes to printf.
    const float percent = value * 100.f;
    // 0.125 gives 12.5 and shows "12%"; 0.375 gives 37.5 and shows "38%". Negative zero passes the
    // first comparison, so signbit sends it to printf; NaN fails the comparisons and goes there
    // too.
    if (percent >= 0.f && percent < 1e9f && !std::signbit(percent)) {
        text_Percentage->SetText(std::to_string(static_cast<long long>(std::nearbyint(percent))) + "%");
        return;
    }
    char buf[16];
    std::snprintf(buf, sizeof buf, "%.0f", percent);
    text_Percentage->SetText(std::string(buf) + "%");
}

engine::Routine UICharacterPanel::waitToShowSupport() {
    // Cleared before the wait: further kills above 95 % would otherwise start a second countdown
    // while this one is pending.
    DidntShowSupport = false;
    co_await engine::WaitUntil([this] { return !character || character->reduceBeHitTime <= 0.f; });
    ShowSupportTime();
}

// Prepares the 15 s but does not start them: FixedTimers counts only once the box has slid in and
// set canSupportReduceTime. Without the box there is no countdown.
void UICharacterPanel::ShowSupportTime() {
    GameObject* box = SupportTimeObj.Get();
    if (!box) return;
    needwaitTime = kSupportSeconds;
    auto child = [box](const char* name) -> engine::Text* {
        engine::Transform* t = box->GetTransform()->Find(name);
        return t ? t->GetGameObject()->GetComponent<engine::Text>() : nullptr;
    };
    text_SupportTime = child("Text");
    text_SupportTitle = child("Title");
    if (text_SupportTitle) text_SupportTitle->SetText(GameText(10));
    if (text_SupportTime) text_SupportTime->SetText(Fixed2(needwaitTime));
    box->SetActive(true);
    engine::Tweens::LocalMoveX(box->GetTransform(), SupportTimePos.x, 0.3f).OnComplete([this] {
        canSupportReduceTime = true;
    });
}

// Takes off one fixed step per call, so it has to run once per physics step. At a step of 0.02 s,
// a 7 s wait takes about 350 calls.
void UICharacterPanel::FixedTimers() {
    const float step = engine::Time::FixedDeltaTime();
    // Hero mode's two skills re-arm when their waits run out.
    auto rearm = [step](bool& ready, float& wait) {
        // Skips a skill that is ready or has no wait running; ready turns true just at the step
        // where the wait runs out.
        if (ready || wait <= 0.f) return;
        wait -= step;
        if (wait <= 0.f) ready = true;
    };
    rearm(CanHeroWuDi, WaitHeroWuDiTime);
    rearm(CanHeroDoubleFire, WaitHeroDoubleFireTime);
    if (!canSupportReduceTime) return;
    needwaitTime -= step;
    if (needwaitTime > 0.f) {
        if (text_SupportTime) text_SupportTime->SetText(Fixed2(needwaitTime) + "s");
        return;
    }
    // The text is fixed because the last step can leave a small negative rest, such as 0.01 -
    // 0.02.
    if (text_SupportTime) text_SupportTime->SetText("0.00s");
    if (character) character->AirRaids(8, true);
    StartRoutine("waitToEndTheScene", waitToEndTheScene());
}

engine::Routine UICharacterPanel::waitToEndTheScene() {
    // Stops the countdown; with the flag still set, FixedTimers would call the strike again on the
    // next step.
    canSupportReduceTime = false;
    if (SupportTimeObj)
        engine::Tweens::LocalMoveX(SupportTimeObj->GetTransform(), SupportTimePos.x - kSupportSlide, 0.3f)
            .SetDelay(0.2f);
    co_await engine::WaitSeconds(0.02);
    // Case 4 waits another 3 s before the load, which leaves time for the box to finish its slide,
    // 0.5 s after its start.
    JumpToBalance(4);
}

void UICharacterPanel::JumpToBalance(int i) {
    // HaveToJump stays unset: each call schedules its load and the earliest changes the scene.
    if (HaveToJump) return;
    // Sent before any load is scheduled, and once per call, whatever i is.
    EventCenter::Send<EventTypeEnum::SendCharactorInfo>();
    switch (i) {
        case 1:
            engine::Trace("victory (kills)");
            // If the last kill comes 1 s after the air-support call, this load is due at 2.8 s and
            // beats that one's 3 s.
            StartRoutine(WaitToLoadScene("Balance", 1.8f));
            break;
        case 2:
            engine::Trace("victory (health)");
            UIManager::Instance()->LoadScene("Balance");
            break;
        case 3:
            StartRoutine(WaitToLoadScene("Balance", 0.f));
            break;
        case 4:
            engine::Log::Info("等跳转");
            engine::Trace("victory (air support)");
            StartRoutine(WaitToLoadScene("Balance", 3.f));
            break;
        default:
            break;
    }
}

// The name is taken by value because the coroutine outlives the call; a reference to the caller's
// temporary string would dangle after the first wait.
engine::Routine UICharacterPanel::WaitToLoadScene(std::string name, float time) {
    // At least one frame, even with no delay.
    if (time > 0.f)
        co_await engine::WaitSeconds(time);
    else
        co_await engine::NextFrame();
    UIManager::Instance()->LoadScene(name);
}

void UICharacterPanel::JumpToMain() { StartRoutine(WaitToLoadScene("MainScene", 0.f)); }

// One bar takes the value at once, while TrailSlider handles the slow one. At 0 or below the
// curtain fades in over 1.5 s, and the end of that fade triggers the jump.
void UICharacterPanel::ShowReduceHp(float value) {
    if (HpSlider) HpSlider->SetValue(value);
    TrailSlider(HpSliderSlow, value);
    if (value > 0.f) return;
    if (engine::Image* curtain = Image_WakeUp.Get()) {
        curtain->GetGameObject()->SetActive(true);
        engine::Tweens::Fade(curtain, 1.f, 1.5f).OnComplete([this] { JumpToBalance(2); });
    }
}
