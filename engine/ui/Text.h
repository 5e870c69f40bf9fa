// Text: a UTF-8 string drawn in its rectangle with a font, size, colour and alignment. The only
// markup read is the colour tag <color=#RRGGBB>...</color>; anything else shows as written.
#pragma once
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/resources/Resources.h"
#include "engine/ui/Graphic.h"

namespace engine {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

class Text : public Graphic {
public:
    struct Run {
        std::string text;
        glm::vec4 color;  // the tag's colour with the text's alpha, or the text's colour
    };

    const std::string& GetText() const { return text_; }
    void SetText(const std::string& t) {
        if (t != text_) ++changes_;
        text_ = t;
    }
    const std::shared_ptr<Font>& GetFont() const;  // the default font when none was set
    void SetFont(std::shared_ptr<Font> f) {
        font_ = std::move(f);
        ++changes_;
    }
    // Rises with every change of text or font (what the layout pass compares).
    uint32_t Changes() const { return changes_; }
    int fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;
    float lineSpacing = 1.f;
    bool supportRichText = true;

    // The text cut into coloured runs; newlines stay inside the runs.
    std::vector<Run> Runs() const;
    // The text without its colour tags.
    std::string PlainText() const;
    // Width of the widest line and height of all lines, in canvas units, measured with the font
    // the same way headless and in the window (an estimate from the font size when the font
    // cannot be opened).
    float PreferredWidth() const { return PreferredSize().x; }
    float PreferredHeight() const { return PreferredSize().y; }
    glm::vec2 PreferredSize() const;

    static std::vector<Run> ParseColorTags(const std::string& text, const glm::vec4& base);

private:
    glm::vec2 Estimate(const std::string& plain) const;

    std::string text_;
    uint32_t changes_ = 0;
    mutable std::shared_ptr<Font> font_;
    struct Measured {
        std::string text, font;
        int size = -1;
        float spacing = 0;
        glm::vec2 value{0.f};
    };
    mutable Measured measured_;  // the last measurement, reused while nothing it depends on changed
};

}  // namespace engine
