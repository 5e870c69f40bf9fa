#include "foundation/UITipsPanel.h"

#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/tween/Tweens.h"
#include "foundation/MediumManager.h"
#include "foundation/UIManager.h"

namespace {
constexpr float kPopIn = 0.02f;     // the whole panel, unscaled
constexpr float kBoxTime = 0.1f;    // the message box, on game time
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
        engine::Tweens::ScaleY(box, 1.f, kBoxTime).SetDelay(kBoxDelay).SetEase(engine::Ease::OutBack);
    }
    StartRoutine(WaitToClose());
}

void UITipsPanel::OnPause() { SetTouchable(false); }

void UITipsPanel::OnResume() { SetTouchable(true); }

engine::Routine UITipsPanel::WaitToClose() {
    co_await engine::WaitSeconds(kShowSeconds);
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
            .OnComplete(park);
    else
        park();
}

void UITipsPanel::RegisterTemplate() {
    engine::Templates::Register("Prefabs/UIPanelType/UITipsPanel", [] {
        auto* root = engine::GameObject::Create("UITipsPanel");
        engine::RectTransform::Of(root)->Stretch();
        auto* group = root->AddComponent<engine::CanvasGroup>();
        auto* bg = engine::GameObject::Create("TipsBg", root);
        auto* bgRect = engine::RectTransform::Of(bg);
        bgRect->SetSizeDelta({640.f, 96.f});
        bg->AddComponent<engine::Image>()->SetColor({0.1f, 0.1f, 0.12f, 0.85f});
        auto* label = engine::GameObject::Create("text_Tips", bg);
        engine::RectTransform::Of(label)->Stretch();
        auto* text = label->AddComponent<engine::Text>();
        text->fontSize = 32;
        text->alignment = engine::TextAnchor::MiddleCenter;
        text->SetRaycastTarget(false);
        auto* panel = root->AddComponent<UITipsPanel>();
        panel->TipsBg = bg;
        panel->text_Tips = text;
        panel->canvasGroup = group;
        return root;
    });
}
