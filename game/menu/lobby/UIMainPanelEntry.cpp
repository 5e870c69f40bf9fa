// The lobby frame's entry sequence, run at every load of "MainScene": the uncovering fade, the
// START gate held by the last battle's stars, the won-box popup and the chain of popups that
// follows it (thanks, stage reward, sign-in, prize wheel), and the failure hint.
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tweens.h"
#include "foundation/MediumManager.h"
#include "foundation/SaveData.h"
#include "foundation/UIManager.h"
#include "menu/lobby/UIMainPanel.h"

namespace {
// With three stars the start gate opens after 0.8 + 3 * 0.4 = 2.0 s, and the box popup is pushed
// with 0.2 + 1.2 + 0.8 = 2.2, so whenever there are stars the popup trails the gate by 0.2.
constexpr float kStartBase = 0.8f;
constexpr float kPerStar = 0.4f;
constexpr float kBoxBase = 0.2f;
constexpr float kBoxAfterStart = 0.8f;
constexpr float kUncover = 0.4f;
constexpr float kChainPause = 0.04f;
constexpr int kThanksEvery = 6;
constexpr int kFirstPanelsAfter = 3;
constexpr int kHintUpTo = 30;
}  // namespace

// Starts the gate timer, the box popup and the fade side by side; none waits for another, and
// OnEnterFadeDone carries on when the fade ends.
void UIMainPanel::WaitToEnterScene() {
    MediumManager* m = MediumManager::Instance();
    SaveData* s = SaveData::Instance();
    const int stars = m->lastMissionStarCount;
    if (LoadToBattlePanel) LoadToBattlePanel->GetGameObject()->SetActive(true);
    StartRoutine("WaitToStartGame", WaitToStartGame(stars > 0 ? kStartBase + kPerStar * stars : 0.f));
    if (m->BoxNumLevel != 0) {
        // Raised before the fade begins, because OnEnterFadeDone and the routines it starts read
        // this flag to hold back while the box popup is pending.
        m->isOpenBoxPanel = true;
        bool freeSlot = false;
        // An entry of 0 marks a free slot. An empty list leaves freeSlot false and so selects
        // UIGetNullBoxPanel.
        for (int box : s->BoxList) freeSlot = freeSlot || box == 0;
        UIManager::Instance()->PushPanel(
            freeSlot ? UIPanelType::UIGetBoxPanel : UIPanelType::UIGetNullBoxPanel,
            kBoxBase + kPerStar * stars + kBoxAfterStart);
    }
    // Without a cover there is no tween to complete, so the follow-up is called directly.
    if (!LoadToBattlePanel) {
        OnEnterFadeDone();
        return;
    }
    engine::Ref<UIMainPanel> self(this);
    engine::Tweens::Fade(LoadToBattlePanel.Get(), 0.f, kUncover)
        .SetEase(engine::Ease::InQuad)
        .OnComplete([self] {
            if (self) self->OnEnterFadeDone();
        });
}

engine::Routine UIMainPanel::WaitToStartGame(float time) {
    co_await engine::WaitSeconds(time);
    MediumManager::Instance()->CouldToStart = true;
}

void UIMainPanel::OnEnterFadeDone() {
    MediumManager* m = MediumManager::Instance();
    SaveData* s = SaveData::Instance();
    // Either counter is enough: wave 12 passes whatever wave_Hero holds, and a counter at 0 also
    // divides evenly.
    if (s->needToShowMark && (s->wave % kThanksEvery == 0 || s->wave_Hero % kThanksEvery == 0))
        StartRoutine("waitToOpenThanksPanel", waitToOpenThanksPanel());
    if (s->wave > kFirstPanelsAfter) StartRoutine("OpenFirstOpenPanel", OpenFirstOpenPanel());
    if (LoadToBattlePanel) LoadToBattlePanel->GetGameObject()->SetActive(false);
    canOpenFrog = true;
    // The first-run guide starts here, and goes on here after its first battle.
    if (!m->isOpenBoxPanel && s->NeedShowTutorial) {
        // The step moves to 1 before the push, so a later lobby load does not start the guide
        // again from the beginning.
        if (m->now_Step == 0) {
            m->now_Step = 1;
            UIManager::Instance()->PushPanel(UIPanelType::UITutorialPanel);
        } else if (m->now_Step == 5) {
            UIManager::Instance()->PushPanel(UIPanelType::UITutorialPanel);
            m->ReturnMain = true;
        }
    }
    if (s->wave <= kHintUpTo && m->FailedTips && FailTipsPar) {
        // An even draw between two tabs. The burst and the tabs are children of the same root, so
        // a local position can be copied across unchanged.
        engine::GameObject* target = engine::Random::Value() > 0.5f ? btn_Weapon.Get() : btn_Shop.Get();
        if (target) FailTipsPar->GetTransform()->SetLocalPosition(target->GetTransform()->LocalPosition());
        m->FailedTips = false;
        FailTipsPar->GetGameObject()->SetActive(true);
        FailTipsPar->Play();
    }
}

engine::Routine UIMainPanel::OpenFirstOpenPanel() {
    MediumManager* m = MediumManager::Instance();
    co_await engine::WaitUntil([m] { return !m->isOpenBoxPanel; });
    co_await engine::WaitSeconds(kChainPause);
    if (m->needShowStageReward) {
        StartSuperGift();
        co_await engine::WaitUntil([m] { return !m->needShowStageReward; });
    }
    // Slot w is already true when the prize routine receives it: w = 0 means slot 0 was set just
    // now, w = 1 is used only after slot 1 tested true. Only a box popup can then delay the wheel.
    int w = 0;
    if (m->OpenFirstPanel[0])
        w = 1;
    else
        m->OpenFirstPanel[0] = true;
    if (!m->OpenFirstPanel[1])
        StartRoutine("waitToOpenSignInPanel", waitToOpenSignInPanel());
    else if (!m->OpenFirstPanel[2])
        StartRoutine("waitToOpenPrizePanel", waitToOpenPrizePanel(w));
}

engine::Routine UIMainPanel::waitToOpenSignInPanel() {
    MediumManager* m = MediumManager::Instance();
    co_await engine::WaitUntil([m] { return m->OpenFirstPanel[0] && !m->isOpenBoxPanel; });
    UIManager::Instance()->PushPanel(UIPanelType::UISignInPanel);
    // Argument 1 makes the wheel wait for slot 1, which this routine does not set itself.
    if (!m->OpenFirstPanel[2]) StartRoutine("waitToOpenPrizePanel", waitToOpenPrizePanel(1));
}

engine::Routine UIMainPanel::waitToOpenPrizePanel(int waitwhitch) {
    MediumManager* m = MediumManager::Instance();
    co_await engine::WaitUntil(
        [m, waitwhitch] { return m->OpenFirstPanel[waitwhitch] && !m->isOpenBoxPanel; });
    co_await engine::WaitSeconds(kChainPause);
    UIManager::Instance()->PushPanel(UIPanelType::UIPrizePanel);
}

engine::Routine UIMainPanel::waitToOpenThanksPanel() {
    MediumManager* m = MediumManager::Instance();
    co_await engine::WaitUntil([m] { return !m->isOpenBoxPanel; });
    // The slots are awaited in order, so the thanks panel comes after all three have been seen
    // true, however long that takes.
    for (int i = 0; i < 3; ++i) co_await engine::WaitUntil([m, i] { return m->OpenFirstPanel[i]; });
    UIManager::Instance()->PushPanel(UIPanelType::UIThanksPanel);
}
