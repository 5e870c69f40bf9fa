// UIFactory: builds the usual UI objects from their pieces, for templates written in code.
// Every object made here carries a RectTransform; positions are anchored positions.
#pragma once
#include <glm/glm.hpp>
#include <string>

namespace engine {

class GameObject;
class Canvas;
class Image;
class Text;
class Button;
class Slider;
class Toggle;
class Scrollbar;
class ScrollRect;

class UIFactory {
public:
    // A root overlay canvas scaled to a reference resolution (matching by `match`).
    static Canvas* CreateCanvas(const std::string& name,
                                const glm::vec2& referenceResolution = {1280.f, 720.f}, float match = 0.5f);
    // An empty rectangle.
    static GameObject* CreateRect(const std::string& name, GameObject* parent,
                                  const glm::vec2& size = {100.f, 100.f},
                                  const glm::vec2& position = {0.f, 0.f});
    static Image* CreateImage(const std::string& name, GameObject* parent,
                              const glm::vec2& size = {100.f, 100.f}, const glm::vec2& position = {0.f, 0.f},
                              const glm::vec4& color = glm::vec4(1.f));
    static Text* CreateText(const std::string& name, GameObject* parent, const std::string& content,
                            const glm::vec2& size = {160.f, 30.f}, const glm::vec2& position = {0.f, 0.f});
    // An image with a button and a stretched child text named "Text" that takes no pointer.
    static Button* CreateButton(const std::string& name, GameObject* parent, const std::string& label = "",
                                const glm::vec2& size = {160.f, 40.f},
                                const glm::vec2& position = {0.f, 0.f});
    // A horizontal slider: "Background", "Fill Area/Fill" and "Handle Slide Area/Handle" children.
    static Slider* CreateSlider(const std::string& name, GameObject* parent,
                                const glm::vec2& size = {300.f, 30.f},
                                const glm::vec2& position = {0.f, 0.f});
    // A box ("Background") with a check mark ("Background/Checkmark") and a "Label".
    static Toggle* CreateToggle(const std::string& name, GameObject* parent, const std::string& label = "",
                                const glm::vec2& size = {160.f, 40.f},
                                const glm::vec2& position = {0.f, 0.f});
    // A track with "Sliding Area/Handle".
    static Scrollbar* CreateScrollbar(const std::string& name, GameObject* parent, bool vertical,
                                      const glm::vec2& size = {20.f, 300.f},
                                      const glm::vec2& position = {0.f, 0.f});
    // A scroll view: a masked "Viewport" filling it with a "Content" child, scrolling one way.
    static ScrollRect* CreateScrollView(const std::string& name, GameObject* parent, bool vertical,
                                        const glm::vec2& size = {400.f, 300.f},
                                        const glm::vec2& position = {0.f, 0.f});
};

}  // namespace engine
