/*
 * Builds the small interface parts that lobby screens are assembled from, on top of the engine's
 * UI factory. Img and Label are the base, and the button, badge and burst are put together from
 * them, while the bar restyles a factory slider. Parts meant only to be seen have their raycasts
 * turned off, so they do not catch presses meant for a control. Badges and bursts are returned
 * inactive and have to be switched on by their user.
 */
#include "menu/lobby/LobbyWidgets.h"

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UIFactory.h"

using engine::GameObject;
using engine::UIFactory;

namespace lobbyui {

// A null parent is allowed and is used for the root of a template. With an empty sprite path the
// image stays a plain area of the given colour.
engine::Image* Img(const std::string& name, GameObject* parent, glm::vec2 size, glm::vec2 pos,
                   glm::vec4 color, const std::string& sprite) {
    engine::Image* img = UIFactory::CreateImage(name, parent, size, pos, color);
    if (!sprite.empty()) img->SetSprite(engine::Resources::LoadSprite(sprite));
    return img;
}

engine::Text* Label(const std::string& name, GameObject* parent, const std::string& text, glm::vec2 size,
                    glm::vec2 pos, int fontSize, engine::TextAnchor align, glm::vec4 color) {
    engine::Text* t = UIFactory::CreateText(name, parent, text, size, pos);
    t->fontSize = fontSize;
    t->alignment = align;
    t->SetColor(color);
    // A caption lying over a button would otherwise take the press itself.
    t->SetRaycastTarget(false);
    return t;
}

// Returns the image's object without a click handler; the caller attaches one.
GameObject* Tap(const std::string& name, GameObject* parent, glm::vec2 size, glm::vec2 pos, glm::vec4 color,
                const std::string& caption, int fontSize, const std::string& sprite) {
    engine::Image* img = Img(name, parent, size, pos, color, sprite);
    if (!caption.empty()) {
        engine::Text* t = Label("Text", img->GetGameObject(), caption, size, {0.f, 0.f}, fontSize);
        // Ties the caption to the button's area, so it follows a later change of the button's
        // size.
        engine::RectTransform::Of(t->GetGameObject())->Stretch();
    }
    return img->GetGameObject();
}

// The text pointer is an optional output for callers that change the number; it points to a
// component of the badge and is not theirs to delete.
GameObject* Badge(const std::string& name, GameObject* parent, glm::vec2 pos, engine::Text** text) {
    engine::Image* dot = Img(name, parent, {34.f, 34.f}, pos, kRed, "Sprites/UI/Knob");
    dot->SetRaycastTarget(false);
    engine::Text* t = Label("Text", dot->GetGameObject(), "1", {34.f, 34.f}, {0.f, 0.f}, 20);
    if (text) *text = t;
    dot->GetGameObject()->SetActive(false);
    return dot->GetGameObject();
}

// Turns a slider into a display: it cannot be dragged, and its handle is hidden. The parts are
// found by the factory's child names, and a missing one is skipped.
engine::Slider* Bar(const std::string& name, GameObject* parent, glm::vec2 size, glm::vec2 pos,
                    glm::vec4 fill) {
    engine::Slider* s = UIFactory::CreateSlider(name, parent, size, pos);
    s->SetInteractable(false);
    engine::Transform* t = s->GetTransform();
    if (engine::Transform* back = t->Find("Background"))
        if (auto* img = back->GetGameObject()->GetComponent<engine::Image>()) img->SetColor(kBar);
    if (engine::Transform* f = t->Find("Fill Area/Fill"))
        if (auto* img = f->GetGameObject()->GetComponent<engine::Image>()) img->SetColor(fill);
    if (engine::Transform* h = t->Find("Handle Slide Area")) h->GetGameObject()->SetActive(false);
    // Passing true includes inactive objects, so the graphics under the handle area hidden above
    // are covered as well.
    for (auto* g : s->GetGameObject()->GetComponentsInChildren<engine::Graphic>(true))
        g->SetRaycastTarget(false);
    // Sets the starting value without calling listeners for a change nobody made.
    s->SetValueWithoutNotify(0.f);
    return s;
}

// The name is also the template's key, so a second burst with the same name reuses the first one's
// template and its colour; a different colour needs a different name.
engine::ParticleSystem* Burst(const std::string& name, GameObject* parent, glm::vec2 pos, glm::vec4 color) {
    // Made from a template of its own, so that the object pool can copy the live object.
    const std::string path = "Prefabs/Lobby/" + name;
    if (!engine::Templates::Has(path))
        engine::Templates::Register(path, [name, color] {
            engine::Image* glow =
                Img(name, nullptr, {120.f, 120.f}, {0.f, 0.f}, color, "Sprites/Effects/Glow");
            glow->SetRaycastTarget(false);
            auto* p = glow->GetGameObject()->AddComponent<engine::ParticleSystem>();
            // Activating the object does not start the burst; it has to be played explicitly, and
            // then runs once for a second.
            p->playOnAwake = false;
            p->loop = false;
            p->duration = 1.f;
            return glow->GetGameObject();
        });
    GameObject* go = engine::Templates::Instantiate(path, parent ? parent->GetTransform() : nullptr);
    go->SetName(name);
    // The template is built at the origin, so the position is set on the copy.
    engine::RectTransform::Of(go)->SetAnchoredPosition(pos);
    go->SetActive(false);
    return go->GetComponent<engine::ParticleSystem>();
}

}  // namespace lobbyui
