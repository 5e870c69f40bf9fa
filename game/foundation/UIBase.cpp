/*
 * Implements the look and stack helpers that panels share. Entering centres the panel and tweens
 * its Y scale up; leaving tweens it down and then parks it. Tips and closing go through the
 * UIManager singleton, so they act on the one shared stack.
 */
#include "foundation/UIBase.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "foundation/AudioMananger.h"
#include "foundation/MediumManager.h"
#include "foundation/UIManager.h"

void UIBase::SetBgEffect(engine::GameObject* gameObject, float value, float time, bool replay) {
    engine::Transform* t = gameObject->GetTransform();
    if (replay) t->SetLocalScale(YZero);
    engine::Tweens::ScaleY(t, value, time).SetUnscaled();
}

void UIBase::SetTips(const std::string& content) {
    // The text is stored before the push because pushing runs the tip panel's OnEnter at once.
    MediumManager::Instance()->TipsString = content;
    UIManager::Instance()->PushPanel(UIPanelType::UITipsPanel);
}

void UIBase::AddUIMananger() { UIManager::Instance()->SetDefaultPopPanel(UIPanelType::UIGamemPanel, this); }

void UIBase::EnterLook(float popTime) {
    GetTransform()->SetLocalPosition(glm::vec3(0.f));
    if (auto* group = GetComponent<engine::CanvasGroup>()) {
        group->SetAlpha(1.f);
        group->blocksRaycasts = true;
    }
    SetBgEffect(GetGameObject(), 1.f, popTime, true);
}

void UIBase::SetTouchable(bool on) {
    if (auto* group = GetComponent<engine::CanvasGroup>()) group->blocksRaycasts = on;
}

void UIBase::ExitLook(float time) {
    // Holds a Ref rather than a bare this: the tween may complete after the panel was destroyed,
    // and parking is then skipped.
    auto park = [self = engine::Ref<UIBase>(this)] {
        if (!self) return;
        if (auto* group = self->GetComponent<engine::CanvasGroup>()) group->SetAlpha(0.f);
        self->GetTransform()->SetLocalPosition(self->DontShowPos);
    };
    engine::Transform* t = GetTransform();
    if (time <= 0.f) {
        // Only Y collapses; X and Z keep their current scale.
        t->SetLocalScale({t->LocalScale().x, 0.f, t->LocalScale().z});
        park();
        return;
    }
    engine::Tweens::ScaleY(t, 0.f, time).SetUnscaled().OnComplete(park);
}

void UIBase::ClosePanel() {
    AudioMananger::GetAudioMananger()->SoundPlay(DBMusic::Click);
    UIManager::Instance()->PopPanel(GetGameObject()->Name());
}
