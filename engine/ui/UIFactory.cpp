#include "engine/ui/UIFactory.h"

#include "engine/core/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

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
    text->SetRaycastTarget(false);
    return text;
}

Button* UIFactory::CreateButton(const std::string& name, GameObject* parent, const std::string& label,
                                const glm::vec2& size, const glm::vec2& position) {
    Image* image = CreateImage(name, parent, size, position);
    Text* text = CreateText("Text", image->GetGameObject(), label);
    RectTransform::Of(text->GetGameObject())->Stretch();
    text->SetColor({0.2f, 0.2f, 0.2f, 1.f});
    auto* button = image->GetGameObject()->AddComponent<Button>();
    button->SetTargetGraphic(image);
    return button;
}

}  // namespace engine
