/*
 * Hides the system cursor and places an image at the pointer instead, recomputing its position on
 * each late update.
 */
#include "scenes/devaids/ChangeMouseCursor.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"

void ChangeMouseCursor::Update() { engine::Input::SetCursorVisible(false); }

void ChangeMouseCursor::LateUpdate() {
    engine::Image* image = cursor.Get();
    if (!image) return;
    // The sprite is set only when it differs; without a mouseTexture the image keeps its own.
    if (mouseTexture && image->GetSprite() != mouseTexture) image->SetSprite(mouseTexture);
    auto* rect = image->GetGameObject()->GetComponent<engine::RectTransform>();
    if (!rect) return;
    engine::Canvas* canvas = image->GetGameObject()->GetComponentInParent<engine::Canvas>();
    const float scale = canvas ? canvas->ScaleFactor() : 1.f;
    const glm::vec3 mouse = engine::Input::MousePosition();
    // Screen pixels from the bottom-left, to canvas units from the centre; the pivot is the middle.
    const glm::vec2 half{engine::Screen::Width() * 0.5f, engine::Screen::Height() * 0.5f};
    const glm::vec2 size{10.f, 10.f};
    rect->SetSizeDelta(size);
    // Adding half the size puts the corner at the pointer. On a 1920 x 1080 screen at scale 2, a
    // mouse at (1160, 540) gives (105, -5).
    rect->SetAnchoredPosition((glm::vec2(mouse.x, mouse.y) - half) / scale + glm::vec2(5.f, -5.f));
}
