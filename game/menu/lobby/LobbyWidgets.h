// LobbyWidgets: small builders for the lobby's code-made templates: flat images, labels and
// tappable images, all anchored at their parent's centre, plus the lobby's colours.
#pragma once
#include <glm/glm.hpp>
#include <string>

#include "engine/ui/Text.h"

namespace engine {
class GameObject;
class Image;
class Text;
class Slider;
class ParticleSystem;
}  // namespace engine

namespace lobbyui {

inline constexpr glm::vec4 kWhite{1.f, 1.f, 1.f, 1.f};
inline constexpr glm::vec4 kBackdrop{0.09f, 0.12f, 0.18f, 1.f};
inline constexpr glm::vec4 kBar{0.05f, 0.07f, 0.11f, 0.92f};
inline constexpr glm::vec4 kCard{0.17f, 0.22f, 0.32f, 0.95f};
inline constexpr glm::vec4 kAccent{0.95f, 0.62f, 0.16f, 1.f};
inline constexpr glm::vec4 kGreen{0.28f, 0.72f, 0.34f, 1.f};
inline constexpr glm::vec4 kRed{0.86f, 0.2f, 0.2f, 1.f};
inline constexpr glm::vec4 kGold{1.f, 0.84f, 0.3f, 1.f};
inline constexpr glm::vec4 kDim{0.6f, 0.66f, 0.76f, 1.f};

// An image; with a sprite path it shows that sprite (tinted by `color`).
engine::Image* Img(const std::string& name, engine::GameObject* parent, glm::vec2 size, glm::vec2 pos,
                   glm::vec4 color = kWhite, const std::string& sprite = "");
// A label that takes no pointer.
engine::Text* Label(const std::string& name, engine::GameObject* parent, const std::string& text,
                    glm::vec2 size, glm::vec2 pos, int fontSize,
                    engine::TextAnchor align = engine::TextAnchor::MiddleCenter, glm::vec4 color = kWhite);
// A tappable image with a centred caption child "Text" (which takes no pointer).
engine::GameObject* Tap(const std::string& name, engine::GameObject* parent, glm::vec2 size, glm::vec2 pos,
                        glm::vec4 color, const std::string& caption = "", int fontSize = 24,
                        const std::string& sprite = "Sprites/UI/Button");
// A red badge with a count text child; hidden.
engine::GameObject* Badge(const std::string& name, engine::GameObject* parent, glm::vec2 pos,
                          engine::Text** text = nullptr);
// A horizontal bar from 0 to 1 that takes no pointer.
engine::Slider* Bar(const std::string& name, engine::GameObject* parent, glm::vec2 size, glm::vec2 pos,
                    glm::vec4 fill = kGreen);
// An object with a stopped particle system of small glowing sprites.
engine::ParticleSystem* Burst(const std::string& name, engine::GameObject* parent, glm::vec2 pos,
                              glm::vec4 color);

}  // namespace lobbyui
