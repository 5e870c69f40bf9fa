#include "menu/lobby/UIMainToShow.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Screen.h"
#include "foundation/UIManager.h"

void UIMainToShow::Awake() {
    scaler = GetComponent<engine::CanvasScaler>();
    rect = GetComponent<engine::RectTransform>();
    if (scaler && rect) {
        glm::vec2 size = rect->Size();
        // Before the first layout the canvas has no size yet: the screen's is the same.
        if (size.x <= 0 || size.y <= 0)
            size = {static_cast<float>(engine::Screen::Width()),
                    static_cast<float>(engine::Screen::Height())};
        glm::vec2 ref = scaler->referenceResolution;
        scaler->matchWidthOrHeight = size.y > 0 && ref.y > 0 && size.x / size.y > ref.x / ref.y ? 1.f : 0.f;
    }
    UIManager::Instance()->PushPanel(UIPanelType::UIMainPanel);
}
