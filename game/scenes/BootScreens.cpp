/*
 * Lays out the boot screen and the loading screen as trees of widgets and hands those widgets to
 * the panel component on each root. Both builders work alike: a stretched root, the panel, then
 * the children, whose pointers go into the panel's fields. The shared helpers make the captions
 * and the bar, so a change there shows on both screens. Captions start empty and bars start at
 * zero.
 */
#include "scenes/BootScreens.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "foundation/ResourceMananger.h"
#include "foundation/UILoadingPanel.h"
#include "foundation/UILoginPanel.h"

using engine::GameObject;
using engine::UIFactory;

namespace {
constexpr glm::vec4 kBackdrop{0.07f, 0.09f, 0.13f, 1.f};
constexpr glm::vec4 kTrack{0.2f, 0.22f, 0.26f, 1.f};
constexpr glm::vec4 kFill{0.95f, 0.66f, 0.18f, 1.f};
constexpr glm::vec4 kBlack{0.f, 0.f, 0.f, 1.f};
constexpr int kLoadingBackgrounds = 3;

engine::Image* FullScreenImage(const std::string& name, GameObject* parent, const glm::vec4& color) {
    // The zero size does not matter, as Stretch then fits the image to its parent.
    engine::Image* img = UIFactory::CreateImage(name, parent, {0.f, 0.f}, {0.f, 0.f}, color);
    engine::RectTransform::Of(img->GetGameObject())->Stretch();
    return img;
}

engine::Text* Caption(const std::string& name, GameObject* parent, const glm::vec2& position, int size) {
    engine::Text* t = UIFactory::CreateText(name, parent, "", {900.f, 40.f}, position);
    t->fontSize = size;
    t->alignment = engine::TextAnchor::MiddleCenter;
    return t;
}

// A track with a horizontally filled image on it: the 0..1 bar.
engine::Image* Bar(GameObject* parent, const glm::vec2& position) {
    engine::Image* track = UIFactory::CreateImage("processBarTrack", parent, {800.f, 18.f}, position, kTrack);
    // The fill is stretched over its track, so resizing the track carries the bar along. A fill
    // amount of 0.5 would cover 400 of the 800 units.
    engine::Image* fill =
        UIFactory::CreateImage("processBar", track->GetGameObject(), {0.f, 0.f}, {0.f, 0.f}, kFill);
    engine::RectTransform::Of(fill->GetGameObject())->Stretch();
    fill->type = engine::Image::Type::Filled;
    fill->fillMethod = engine::Image::FillMethod::Horizontal;
    fill->SetFillAmount(0.f);
    return fill;
}
}  // namespace

UILoginPanel* BuildLoginScreen() {
    engine::Canvas* canvas = UIFactory::CreateCanvas("LoginCanvas");
    GameObject* root = UIFactory::CreateRect("UILoginPanel", canvas->GetGameObject());
    engine::RectTransform::Of(root)->Stretch();
    auto* group = root->AddComponent<engine::CanvasGroup>();
    FullScreenImage("Bg", root, kBackdrop);
    // The component is added before its fields are set, so code that runs inside AddComponent
    // cannot count on them.
    auto* panel = root->AddComponent<UILoginPanel>();
    panel->canvasGroup = group;
    panel->text_Loading = Caption("text_Loading", root, {0.f, -190.f}, 26);
    panel->text_Info = Caption("text_Info", root, {0.f, -260.f}, 20);
    panel->text_Num = Caption("text_Num", root, {0.f, -225.f}, 20);
    panel->processBar = Bar(root, {0.f, -300.f});
    // Same place and size as text_Loading, so the two overlap if both hold text at once.
    panel->text_EnterGame = Caption("text_EnterGame", root, {0.f, -190.f}, 26);
    panel->btn_Click = UIFactory::CreateButton("btn_Click", root, "", {1280.f, 720.f});
    panel->Black = FullScreenImage("Black", root, kBlack);
    return panel;
}

UILoadingPanel* BuildLoadingScreen(GameObject* canvas) {
    GameObject* root = UIFactory::CreateRect("UILoadingPanel", canvas);
    engine::RectTransform::Of(root)->Stretch();
    auto* panel = root->AddComponent<UILoadingPanel>();
    panel->Image_Bg = FullScreenImage("Image_Bg", root, glm::vec4(1.f));
    // A background without a sprite is skipped, so an index is not a background number: if 2 is
    // absent, background 3 sits at index 1.
    for (int i = 1; i <= kLoadingBackgrounds; ++i)
        if (auto sprite = ResourceMananger::GetBgSprite(i)) panel->bgSprites.push_back(sprite);
    // The image was made white for the sprites; with none it would be a plain white screen.
    if (panel->bgSprites.empty()) panel->Image_Bg->SetColor(kBackdrop);
    panel->text_Tips = Caption("text_Tips", root, {0.f, -150.f}, 22);
    panel->text_Load = Caption("text_Load", root, {0.f, -190.f}, 26);
    panel->text_Info = Caption("text_Info", root, {0.f, -260.f}, 20);
    panel->rate = Caption("rate", root, {0.f, -225.f}, 20);
    panel->processBar = Bar(root, {0.f, -300.f});
    panel->JumpImage = FullScreenImage("JumpImage", root, kBlack);
    panel->Black = FullScreenImage("Black", root, kBlack);
    return panel;
}
