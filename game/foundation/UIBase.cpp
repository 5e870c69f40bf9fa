#include "foundation/UIBase.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "foundation/MediumManager.h"
#include "foundation/UIManager.h"

void UIBase::SetBgEffect(engine::GameObject* gameObject, float value, float time, bool replay) {
    engine::Transform* t = gameObject->GetTransform();
    if (replay) t->SetLocalScale(YZero);
    engine::Tweens::ScaleY(t, value, time).SetUnscaled();
}

void UIBase::SetTips(const std::string& content) {
    MediumManager::Instance()->TipsString = content;
    UIManager::Instance()->PushPanel(UIPanelType::UITipsPanel);
}

void UIBase::AddUIMananger() { UIManager::Instance()->SetDefaultPopPanel(UIPanelType::UIGamemPanel, this); }
