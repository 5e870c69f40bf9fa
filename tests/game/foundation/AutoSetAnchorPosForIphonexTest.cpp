// Notch insets on the two exact screen sizes; other sizes untouched.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "foundation/AutoSetAnchorPosForIphonex.h"
#include "support/HeadlessWorld.h"

class AutoSetAnchorPosForIphonexTest : public HeadlessWorld {
protected:
    // Builds a canvas with the stretched area under it. The screen size is set first, because the
    // component reads it when the area wakes.
    engine::RectTransform* Area(int w, int h) {
        engine::Screen::SetSize(w, h);
        auto* canvasGo = engine::GameObject::Create("Canvas");
        auto* canvas = canvasGo->AddComponent<engine::Canvas>();
        auto* scaler = canvasGo->AddComponent<engine::CanvasScaler>();
        scaler->referenceResolution = {750.f, 1334.f};
        // Built inactive so the reference is set before the wake step.
        auto* area = engine::GameObject::Create("SafeArea", canvasGo);
        area->SetActive(false);
        auto* rect = engine::RectTransform::Of(area);
        rect->Stretch();
        area->AddComponent<AutoSetAnchorPosForIphonex>()->mCanvas = canvas;
        area->SetActive(true);
        return rect;
    }
};

TEST_F(AutoSetAnchorPosForIphonexTest, PortraitNotchInsetsTopAndBottom) {
    auto* rect = Area(1125, 2436);
    // The 132 pixel inset is scaled by reference height over screen height: 1334 / 2436 * 132 =
    // 72.286. The upper offset is negative because it is measured from the top right corner, so
    // inward is down.
    EXPECT_NEAR(rect->OffsetMin().y, 72.286f, 0.01f);
    EXPECT_NEAR(rect->OffsetMax().y, -72.286f, 0.01f);
    EXPECT_EQ(rect->OffsetMin().x, 0.f);
    EXPECT_EQ(rect->OffsetMax().x, 0.f);
}

TEST_F(AutoSetAnchorPosForIphonexTest, LandscapeNotchInsetsSidesAndBottom) {
    auto* rect = Area(2436, 1125);
    // Here the scale uses the screen's short side: 1334 / 1125 * 132 is about 156.5 on the left
    // and right. The bottom inset is a plain share of the reference height, 1334 * 0.056 = 74.7,
    // and the top stays at 0.
    const float x = 1334.f / 1125.f * 132.f;
    EXPECT_NEAR(rect->OffsetMin().x, x, 0.01f);
    EXPECT_NEAR(rect->OffsetMax().x, -x, 0.01f);
    EXPECT_NEAR(rect->OffsetMin().y, 1334.f * 0.056f, 0.01f);
    EXPECT_EQ(rect->OffsetMax().y, 0.f);
}

TEST_F(AutoSetAnchorPosForIphonexTest, OtherScreensAreLeftAlone) {
    auto* rect = Area(1080, 1920);
    // Stretch left both offsets at zero, so zero here means the component changed nothing.
    EXPECT_EQ(rect->OffsetMin(), glm::vec2(0.f));
    EXPECT_EQ(rect->OffsetMax(), glm::vec2(0.f));
}
