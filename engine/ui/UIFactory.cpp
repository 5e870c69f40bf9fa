/*
 * Assembles widgets from game objects, rect transforms and components. CreateRect is the base of
 * all but the canvas; the larger builders create their child objects first, then add the
 * controlling component and hand it its graphics and rects. The returned component sits on the
 * root object of the widget, so its game object is the one to move or parent.
 */
#include "engine/ui/UIFactory.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace engine {

Canvas* UIFactory::CreateCanvas(const std::string& name, const glm::vec2& reference, float match) {
    GameObject* go = GameObject::Create(name);
    RectTransform::Of(go);
    auto* scaler = go->AddComponent<CanvasScaler>();
    scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = reference;
    scaler->matchWidthOrHeight = match;
    return go->AddComponent<Canvas>();
}

GameObject* UIFactory::CreateRect(const std::string& name, GameObject* parent, const glm::vec2& size,
                                  const glm::vec2& position) {
    GameObject* go = GameObject::Create(name, parent);
    RectTransform* r = RectTransform::Of(go);
    r->SetSizeDelta(size);
    r->SetAnchoredPosition(position);
    return go;
}

Image* UIFactory::CreateImage(const std::string& name, GameObject* parent, const glm::vec2& size,
                              const glm::vec2& position, const glm::vec4& color) {
    auto* image = CreateRect(name, parent, size, position)->AddComponent<Image>();
    image->SetColor(color);
    return image;
}

Text* UIFactory::CreateText(const std::string& name, GameObject* parent, const std::string& content,
                            const glm::vec2& size, const glm::vec2& position) {
    auto* text = CreateRect(name, parent, size, position)->AddComponent<Text>();
    text->SetText(content);
    text->alignment = TextAnchor::MiddleCenter;
    // Text lets the pointer through, so a label does not block the widget beneath it.
    text->SetRaycastTarget(false);
    return text;
}

Button* UIFactory::CreateButton(const std::string& name, GameObject* parent, const std::string& label,
                                const glm::vec2& size, const glm::vec2& position) {
    Image* image = CreateImage(name, parent, size, position);
    Text* text = CreateText("Text", image->GetGameObject(), label);
    // Makes the label follow the button's rectangle in place of CreateText's default size.
    RectTransform::Of(text->GetGameObject())->Stretch();
    text->SetColor({0.2f, 0.2f, 0.2f, 1.f});
    // The button shares an object with its image, which is also the graphic it tints.
    auto* button = image->GetGameObject()->AddComponent<Button>();
    button->SetTargetGraphic(image);
    return button;
}

namespace {
// A child that fills its parent, inset by `inset` on each side.
GameObject* Filler(const std::string& name, GameObject* parent, const glm::vec2& inset = {0.f, 0.f}) {
    GameObject* go = UIFactory::CreateRect(name, parent);
    RectTransform* r = RectTransform::Of(go);
    r->Stretch();
    r->SetOffsetMin(inset);
    // The upper offset is negated because it is measured from the parent's upper right corner: an
    // inset of 5 gives 5 at the lower left and -5 at the upper right.
    r->SetOffsetMax(-inset);
    return go;
}
}  // namespace

Slider* UIFactory::CreateSlider(const std::string& name, GameObject* parent, const glm::vec2& size,
                                const glm::vec2& position) {
    GameObject* root = CreateRect(name, parent, size, position);
    // Siblings draw in order, so background, fill and handle are created from back to front.
    Filler("Background", root)->AddComponent<Image>()->SetColor({0.3f, 0.3f, 0.3f, 1.f});
    GameObject* fill = Filler("Fill", Filler("Fill Area", root));
    fill->AddComponent<Image>()->SetColor({0.3f, 0.7f, 0.3f, 1.f});
    // The handle is as wide as the slider is high: 30 for the default 300 by 30.
    GameObject* handle = CreateRect("Handle", Filler("Handle Slide Area", root), {size.y, 0.f});
    auto* handleImage = handle->AddComponent<Image>();
    auto* slider = root->AddComponent<Slider>();
    slider->SetTargetGraphic(handleImage);
    slider->SetFillRect(RectTransform::Of(fill));
    slider->SetHandleRect(RectTransform::Of(handle));
    // Set after the slider has received both rects, so these sizes are the ones that remain.
    RectTransform::Of(fill)->SetSizeDelta({0.f, 0.f});
    RectTransform::Of(handle)->SetSizeDelta({size.y, 0.f});
    return slider;
}

Toggle* UIFactory::CreateToggle(const std::string& name, GameObject* parent, const std::string& label,
                                const glm::vec2& size, const glm::vec2& position) {
    GameObject* root = CreateRect(name, parent, size, position);
    // Puts the box flush with the left edge. For 160 by 40 its centre is at -80 + 20 = -60, so it
    // spans -80 to -40.
    Image* box = CreateImage("Background", root, {size.y, size.y}, {-size.x * 0.5f + size.y * 0.5f, 0.f});
    Image* check = CreateImage("Checkmark", box->GetGameObject(), {size.y * 0.6f, size.y * 0.6f}, {0.f, 0.f},
                               {0.2f, 0.2f, 0.2f, 1.f});
    check->SetRaycastTarget(false);
    // The label takes the rest: 120 wide and centred at 20, it spans -40 to 80.
    CreateText("Label", root, label, {size.x - size.y, size.y}, {size.y * 0.5f, 0.f});
    auto* toggle = root->AddComponent<Toggle>();
    toggle->SetTargetGraphic(box);
    // Also shows or hides the mark to match the state; a new toggle is on, so the mark starts
    // visible.
    toggle->SetCheckGraphic(check);
    return toggle;
}

Scrollbar* UIFactory::CreateScrollbar(const std::string& name, GameObject* parent, bool vertical,
                                      const glm::vec2& size, const glm::vec2& position) {
    Image* track = CreateImage(name, parent, size, position, {0.2f, 0.2f, 0.2f, 1.f});
    GameObject* handle = Filler("Handle", Filler("Sliding Area", track->GetGameObject()));
    auto* handleImage = handle->AddComponent<Image>();
    auto* bar = track->GetGameObject()->AddComponent<Scrollbar>();
    // A vertical bar runs from bottom to top. The direction is set before the handle is attached.
    bar->direction = vertical ? Scrollbar::Direction::BottomToTop : Scrollbar::Direction::LeftToRight;
    bar->SetTargetGraphic(handleImage);
    bar->SetHandleRect(RectTransform::Of(handle));
    return bar;
}

ScrollRect* UIFactory::CreateScrollView(const std::string& name, GameObject* parent, bool vertical,
                                        const glm::vec2& size, const glm::vec2& position) {
    Image* frame = CreateImage(name, parent, size, position, {0.1f, 0.1f, 0.1f, 0.6f});
    GameObject* viewport = Filler("Viewport", frame->GetGameObject());
    viewport->AddComponent<Image>()->SetColor({1.f, 1.f, 1.f, 0.02f});
    // The viewport's image is left out of the draw list, while its rectangle clips the content.
    viewport->AddComponent<Mask>()->showMaskGraphic = false;
    GameObject* content = CreateRect("Content", viewport, size);
    RectTransform* c = RectTransform::Of(content);
    // Vertical content is anchored along the viewport's top edge and horizontal content along its
    // left edge, so the cross size follows the viewport.
    c->SetAnchors(vertical ? glm::vec2(0, 1) : glm::vec2(0, 0), vertical ? glm::vec2(1, 1) : glm::vec2(0, 1));
    // With the pivot on that same edge, content that grows extends down or to the right and its
    // start stays in place.
    c->SetPivot(vertical ? glm::vec2(0.5f, 1) : glm::vec2(0, 0.5f));
    // Zero on the stretched axis means the viewport's own size. A vertical view of 400 by 300 gets
    // {0, 300}, which makes the content 400 by 300 at first.
    c->SetSizeDelta(vertical ? glm::vec2(0, size.y) : glm::vec2(size.x, 0));
    c->SetAnchoredPosition({0, 0});
    auto* scroll = frame->GetGameObject()->AddComponent<ScrollRect>();
    // Exactly one axis scrolls.
    scroll->horizontal = !vertical;
    scroll->vertical = vertical;
    scroll->SetViewport(RectTransform::Of(viewport));
    scroll->SetContent(c);
    return scroll;
}

}  // namespace engine
