/*
 * Spins an image each frame and deactivates its object when a named wait ends. Every enable
 * straightens the image and starts the wait anew.
 */
#include "foundation/UIJuHuaPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace {
constexpr const char* kCloseRoutine = "WaitToClose";
constexpr float kShowSeconds = 6.f;
}  // namespace

void UIJuHuaPanel::OnEnable() {
    if (JuHua) JuHua->GetTransform()->SetLocalRotation(glm::quat(1.f, 0.f, 0.f, 0.f));
    StartRoutine(kCloseRoutine, WaitToClose());
}

void UIJuHuaPanel::Update() {
    if (JuHua) JuHua->GetTransform()->Rotate(vector);
}

engine::Routine UIJuHuaPanel::WaitToClose() {
    co_await engine::WaitSeconds(kShowSeconds);
    GetGameObject()->SetActive(false);
}

void UIJuHuaPanel::CloseMySelf() {
    // Stopped by the same name OnEnable used, so the old wait cannot linger.
    StopRoutine(kCloseRoutine);
    GetGameObject()->SetActive(false);
}
