/*
 * On Awake, narrows its own RectTransform by fractions of the canvas scaler's reference height,
 * and only when the screen is exactly one of two pixel sizes. With any other size, or without a
 * canvas, scaler or rect, the offsets stay as they were.
 */
#include "foundation/AutoSetAnchorPosForIphonex.h"

#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"

namespace {
constexpr float kPortraitInset = 0.0541872f;      // of the reference height, top and bottom
constexpr float kLandscapeBottom = 0.056f;        // of the reference height
constexpr float kLandscapeSide = 132.f / 1125.f;  // of the reference height, left and right
}  // namespace

void AutoSetAnchorPosForIphonex::Awake() {
    auto* rect = GetComponent<engine::RectTransform>();
    auto* scaler = mCanvas ? mCanvas->GetComponent<engine::CanvasScaler>() : nullptr;
    if (!rect || !scaler) return;
    const float h = scaler->referenceResolution.y;
    const int sw = engine::Screen::Width(), sh = engine::Screen::Height();
    if (sw == 1125 && sh == 2436) {
        // The top offset is negative because inwards from the upper edge is down: a reference
        // height of 1000 gives about +54.2 and -54.2.
        rect->SetOffsetMin({0.f, h * kPortraitInset});
        rect->SetOffsetMax({0.f, -h * kPortraitInset});
    } else if (sw == 2436 && sh == 1125) {
        // A reference height of 750 gives 88 on each side and 42 at the bottom.
        const float x = h * kLandscapeSide;
        rect->SetOffsetMin({x, h * kLandscapeBottom});
        rect->SetOffsetMax({-x, 0.f});
    }
}
