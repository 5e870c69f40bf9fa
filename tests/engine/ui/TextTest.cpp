// Text markup: only <color=#RRGGBB> is read; everything else shows as written.
#include <gtest/gtest.h>

#include "engine/ui/Text.h"

using namespace engine;

TEST(TextTest, ColorTagsAreTheOnlyMarkup) {
    const glm::vec4 base{1, 1, 1, 0.5f};
    struct Case {
        const char* text;
        std::vector<std::pair<std::string, glm::vec4>> runs;
    };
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
        ASSERT_EQ(runs.size(), c.runs.size());
        for (size_t i = 0; i < runs.size(); ++i) {
            EXPECT_EQ(runs[i].text, c.runs[i].first);
            EXPECT_EQ(runs[i].color, c.runs[i].second);
        }
    }
}
