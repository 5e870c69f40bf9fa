// Text markup: only <color=#RRGGBB> is read; everything else shows as written.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "support/UiWorld.h"

using namespace engine;

TEST(TextTest, ColorTagsAreTheOnlyMarkup) {
    // The half alpha shows that a tag replaces red, green and blue but keeps the alpha of the base
    // colour.
    const glm::vec4 base{1, 1, 1, 0.5f};
    struct Case {
        const char* text;
        std::vector<std::pair<std::string, glm::vec4>> runs;
    };
    // Tags nest: closing the inner blue returns to the outer green, not to the base. A colour name
    // or five hex digits does not make a tag, so its text stays visible, and so does a closing tag
    // with nothing open. A tag left open colours the rest of the text.
    const Case cases[] = {
        {"plain", {{"plain", base}}},
        {"Lv.<color=#FF0000>5</color>!", {{"Lv.", base}, {"5", {1, 0, 0, 0.5f}}, {"!", base}}},
        {"<color=#00ff00>a<color=#0000FF>b</color>c</color>",
         {{"a", {0, 1, 0, 0.5f}}, {"b", {0, 0, 1, 0.5f}}, {"c", {0, 1, 0, 0.5f}}}},
        {"<b>bold</b> <color=red>x</color>", {{"<b>bold</b> <color=red>x</color>", base}}},
        {"<color=#12345>x", {{"<color=#12345>x", base}}},
        {"open <color=#FFFFFF>to the end", {{"open ", base}, {"to the end", {1, 1, 1, 0.5f}}}},
        {"stray </color>", {{"stray </color>", base}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        auto runs = Text::ParseColorTags(c.text, base);
        // A differing count ends the test here, because the loop below indexes both lists by the
        // same i.
        ASSERT_EQ(runs.size(), c.runs.size());
        for (size_t i = 0; i < runs.size(); ++i) {
            EXPECT_EQ(runs[i].text, c.runs[i].first);
            EXPECT_EQ(runs[i].color, c.runs[i].second);
        }
    }
}

using TextSizeTest = UiWorld;

TEST_F(TextSizeTest, PreferredSizeIsMeasuredWithTheFont) {
    GameObject* canvas = UIFactory::CreateCanvas("UICanvas")->GetGameObject();
    Text* t = UIFactory::CreateText("T", canvas, "WWWW");
    t->fontSize = 20;
    float wide = t->PreferredWidth();
    t->SetText("iiii");
    float narrow = t->PreferredWidth();
    EXPECT_GT(wide, narrow * 1.5f);  // a proportional font, not a fixed advance
    float oneLine = t->PreferredHeight();
    t->SetText("<color=#FF0000>iiii</color>\nii");  // tags take no room; two lines
    // The width is that of the widest line, the four letters, so the shorter second line does not
    // change it.
    EXPECT_FLOAT_EQ(t->PreferredWidth(), narrow);
    EXPECT_FLOAT_EQ(t->PreferredHeight(), 2 * oneLine);
    t->fontSize = 40;
    // Twice the font size should give about twice the width; 1.8 leaves room for rounding in the
    // glyph advances.
    EXPECT_GT(t->PreferredWidth(), narrow * 1.8f);
    t->SetText("");
    EXPECT_FLOAT_EQ(t->PreferredWidth(), 0.f);
}
