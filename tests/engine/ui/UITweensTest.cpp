// UI values driven by the engine's tweens: fades of images, texts and canvas groups, colours and
// anchored positions; a tween stops with its widget.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "engine/ui/UITweens.h"
#include "support/UiWorld.h"

using namespace engine;

using UITweensTest = UiWorld;

TEST_F(UITweensTest, FadesColoursAndMoves) {
    GameObject* canvas = UIFactory::CreateCanvas("UICanvas")->GetGameObject();
    Image* image = UIFactory::CreateImage("Curtain", canvas);
    Text* text = UIFactory::CreateText("Hint", canvas, "hi");
    auto* group = canvas->AddComponent<CanvasGroup>();
    RectTransform* box = RectTransform::Of(image->GetGameObject());

    Tweens::Fade(image, 0.f, 0.5f).SetEase(Ease::Linear);
    Tweens::Fade(text, 0.25f, 0.5f).SetEase(Ease::Linear);
    Tweens::Fade(group, 0.5f, 0.5f).SetEase(Ease::Linear);
    UITweens::Color(text, {1, 0, 0, 0.25f}, 0.5f);
    UITweens::AnchorPos(box, {0, 60}, 0.5f).SetEase(Ease::Linear);
    Step(15);  // a quarter of a second
    EXPECT_NEAR(image->Alpha(), 0.5f, 0.05f);
    EXPECT_NEAR(box->AnchoredPosition().y, 30.f, 3.f);
    Step(20);
    EXPECT_FLOAT_EQ(image->Alpha(), 0.f);
    EXPECT_FLOAT_EQ(text->Alpha(), 0.25f);
    EXPECT_FLOAT_EQ(text->Color().r, 1.f);
    EXPECT_FLOAT_EQ(text->Color().g, 0.f);
    EXPECT_FLOAT_EQ(group->Alpha(), 0.5f);
    EXPECT_EQ(box->AnchoredPosition(), glm::vec2(0, 60));
    EXPECT_FLOAT_EQ(image->DrawColor().a, 0.f);
    EXPECT_FLOAT_EQ(text->DrawColor().a, 0.125f);  // its own alpha times the group's

    // Destroying the widget ends its tweens.
    UITweens::AnchorPosX(box, 500, 1.f);
    Destroy(image->GetGameObject());
    Step(2);
    EXPECT_EQ(Tweens::PlayingCount(), 0);
}
