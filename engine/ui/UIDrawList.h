// UIDrawList: what the UI draws this frame, in order (canvases bottom first, then sibling order),
// in screen pixels. The renderer turns each item into quads; images and texts keep their own
// data (sprite, fill, runs, font, alignment) on the widget the item points to.
#pragma once
#include <glm/glm.hpp>
#include <vector>

namespace engine {

class Canvas;
class Graphic;
class Image;
class Text;

struct UIDrawItem {
    const Graphic* graphic = nullptr;
    const Image* image = nullptr;  // set for images
    const Text* text = nullptr;    // set for texts
    const Canvas* canvas = nullptr;
    glm::vec2 corners[4];       // bottom-left, top-left, top-right, bottom-right, in pixels
    glm::vec4 color{1.f};       // colour, state tint and canvas-group alpha
    glm::ivec4 clip{0};         // scissor x, y, w, h from the masks above; w == 0: none
    float pixelsPerUnit = 1.f;  // canvas units to pixels (font sizes are in canvas units)
};

class UIDrawList {
public:
    // Lays the canvases out if needed and lists what they draw; fully transparent items are left out.
    static std::vector<UIDrawItem> Build();
};

}  // namespace engine
