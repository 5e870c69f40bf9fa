// TextRasterizer: turns UTF-8 text into an image with a TTF font (SDL2_ttf). The glyphs are
// white with coverage in alpha, so one image serves every colour: the drawer tints it. A
// character the font lacks is drawn with the system's CJK font when that one has it.
#pragma once
#include <glm/glm.hpp>
#include <memory>
#include <string>

#include "engine/resources/Resources.h"

namespace engine {

enum class TextAlign { Left, Center, Right };

class TextRasterizer {
public:
    // None for an empty text or a font that cannot be opened (logged once per font).
    // `wrapWidth` > 0 breaks lines at that many pixels; `align` places the wrapped lines.
    static std::shared_ptr<Sprite> Render(const std::string& fontFile, int pixelSize, const std::string& text,
                                          int wrapWidth = 0, TextAlign align = TextAlign::Left,
                                          bool bold = false);
    // Width and height in pixels of the text on one line.
    static glm::ivec2 Measure(const std::string& fontFile, int pixelSize, const std::string& text,
                              bool bold = false);
    static int LineHeight(const std::string& fontFile, int pixelSize);
    // The default font's file (DejaVu Sans), or "" when none is installed.
    static const std::string& DefaultFontFile();
    static const std::string& DefaultBoldFontFile();
};

}  // namespace engine
