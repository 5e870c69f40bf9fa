#include "foundation/UITipsPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIFactory.h"
#include "foundation/MediumManager.h"
#include "foundation/UIManager.h"

namespace {
constexpr float kPopIn = 0.02f;  // the whole panel, unscaled
// On real time, all of it: a tip raised over the frozen battle (the gift shop on the revive page)
// must show and leave, or it covers the shop for good.
constexpr float kBoxTime = 0.1f;  // the message box
constexpr float kBoxDelay = 0.02f;
constexpr float kShowSeconds = 1.f;
}  // namespace

void UITipsPanel::OnEnter() {
    UIBase::OnEnter();
    if (!canvasGroup) canvasGroup = GetComponent<engine::CanvasGroup>();
    EnterLook(kPopIn);
    if (text_Tips) text_Tips->SetText(MediumManager::Instance()->TipsString);
    if (TipsBg) {
        engine::Transform* box = TipsBg->GetTransform();
        box->SetLocalScale(YZero);
        engine::Tweens::ScaleY(box, 1.f, kBoxTime)
            .SetDelay(kBoxDelay)
            .SetEase(engine::Ease::OutBack)
            .SetUnscaled();
    }
    StartRoutine(WaitToClose());
}

void UITipsPanel::OnPause() { SetTouchable(false); }

void UITipsPanel::OnResume() { SetTouchable(true); }

engine::Routine UITipsPanel::WaitToClose() {
    co_await engine::WaitRealtime(kShowSeconds);
    // Leave the stack even when another panel covered the tip meanwhile, so that the panel
    // below can still close.
    UIManager::Instance()->RemovePanel(this);
    auto park = [self = engine::Ref<UITipsPanel>(this)] {
        if (!self) return;
        if (self->canvasGroup) self->canvasGroup->SetAlpha(0.f);
        self->GetTransform()->SetLocalPosition(self->DontShowPos);
    };
    if (TipsBg)
        engine::Tweens::ScaleY(TipsBg->GetTransform(), 0.f, kBoxTime)
            .SetDelay(kBoxDelay)
            .SetEase(engine::Ease::OutBack)
            .SetUnscaled()
            .OnComplete(park);
    else
        park();
}

void UITipsPanel::RegisterTemplate() {
    engine::Templates::Register("Prefabs/UIPanelType/UITipsPanel", [] {
        using engine::UIFactory;
        engine::GameObject* root = UIFactory::CreateRect("UITipsPanel", nullptr);
        engine::RectTransform::Of(root)->Stretch();
        auto* group = root->AddComponent<engine::CanvasGroup>();
        engine::Image* bg =
            UIFactory::CreateImage("TipsBg", root, {640.f, 96.f}, {0.f, 0.f}, {0.1f, 0.1f, 0.12f, 0.85f});
        engine::Text* text = UIFactory::CreateText("text_Tips", bg->GetGameObject(), "");
        engine::RectTransform::Of(text->GetGameObject())->Stretch();
        text->fontSize = 32;
        auto* panel = root->AddComponent<UITipsPanel>();
        panel->TipsBg = bg->GetGameObject();
        panel->text_Tips = text;
        panel->canvasGroup = group;
        return root;
    });
}
