// UI quads from the canvases: image fills, sliced images, text runs, and (with GL) the pixels of
// text, radial fills and the spotlight cut-out.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/HeadlessGlContext.h"
#include "engine/render/Material.h"
#include "engine/render/RenderService.h"
#include "engine/render/TextRasterizer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "engine/ui/UiDrawer.h"
#include "support/UiWorld.h"

using namespace engine;

namespace {
// Builds an opaque white sprite with four bytes a pixel. The cast makes the whole product a
// size_t, so large sizes do not overflow int.
std::shared_ptr<Sprite> WhiteSprite(int w, int h) {
    auto s = std::make_shared<Sprite>();
    s->width = w;
    s->height = h;
    s->rgba.assign(static_cast<size_t>(w) * h * 4, 255);
    return s;
}
}  // namespace

class UiDrawerTest : public UiWorld {
protected:
    // The reference size equals the screen size these tests expect, so canvas units and pixels
    // agree and corners can be compared as plain numbers.
    GameObject* Canvas1to1() {
        Canvas* c = UIFactory::CreateCanvas("UICanvas", {1280, 720});
        return c->GetGameObject();
    }
    // Starts from an empty list at each call, so the result holds the quads of the present
    // canvases alone and its size can be checked directly.
    std::vector<UiQuad> Quads(bool pixels) {
        std::vector<UiQuad> q;
        UiDrawer::Append(q, pixels);
        return q;
    }
};

TEST_F(UiDrawerTest, FilledImagesCutTheirQuad) {
    GameObject* root = Canvas1to1();
    struct Case {
        Image::FillMethod method;
        int origin;
        glm::vec2 expectLow, expectHigh;  // bottom-left and top-right corners
        glm::vec4 uv;
    } cases[] = {
        {Image::FillMethod::Horizontal, Image::Left, {590, 310}, {615, 410}, {0, 0, 0.25f, 1}},
        {Image::FillMethod::Horizontal, Image::Right, {665, 310}, {690, 410}, {0.75f, 0, 1, 1}},
        {Image::FillMethod::Vertical, Image::Bottom, {590, 310}, {690, 335}, {0, 0, 1, 0.25f}},
        {Image::FillMethod::Vertical, Image::Top, {590, 385}, {690, 410}, {0, 0.75f, 1, 1}},
    };
    // The image covers 590 to 690 by 310 to 410. A quarter fill from the left keeps 590 to 615
    // with u from 0 to 0.25; from the right it keeps 665 to 690 with u from 0.75 to 1. Corners and
    // texture coordinates are cut together, so the picture is cropped and not squeezed.
    for (const Case& c : cases) {
        Image* img = UIFactory::CreateImage("Fill", root, {100, 100});
        img->type = Image::Type::Filled;
        img->fillMethod = c.method;
        img->fillOrigin = c.origin;
        img->SetFillAmount(0.25f);
        auto q = Quads(false);
        ASSERT_EQ(q.size(), 1u);
        EXPECT_EQ(q[0].corners[0], c.expectLow);
        EXPECT_EQ(q[0].corners[2], c.expectHigh);
        EXPECT_EQ(q[0].uv, c.uv);
        // The image must be gone before the next round, which again expects exactly one quad.
        World::Get().DestroyImmediate(img->GetGameObject());
    }
    Image* radial = UIFactory::CreateImage("Radial", root, {100, 100});
    radial->type = Image::Type::Filled;
    radial->fillOrigin = 3;  // left
    radial->fillClockwise = false;
    radial->SetFillAmount(0.4f);
    auto q = Quads(false);
    ASSERT_EQ(q.size(), 1u);
    EXPECT_FLOAT_EQ(q[0].radialFill, 0.4f);
    // The start is given as a fraction of a turn, so origin 3 comes out as 0.75.
    EXPECT_FLOAT_EQ(q[0].radialStart, 0.75f);
    EXPECT_FALSE(q[0].radialClockwise);
    // An empty fill yields no quad at all, not one of zero size.
    radial->SetFillAmount(0.f);
    EXPECT_TRUE(Quads(false).empty());
}

TEST_F(UiDrawerTest, SlicedImageKeepsCornersAndColourRunsBecomePieces) {
    GameObject* root = Canvas1to1();
    Image* panel = UIFactory::CreateImage("Panel", root, {400, 200});
    panel->SetSprite(WhiteSprite(64, 64));
    panel->type = Image::Type::Sliced;
    auto q = Quads(false);
    // Slicing gives a three by three grid: four corners, four edges and a centre.
    ASSERT_EQ(q.size(), 9u);
    // The corner piece is a quarter of the sprite, 16 pixels, whatever the panel's size.
    EXPECT_EQ(q[0].corners[2] - q[0].corners[0], glm::vec2(16, 16));
    // Index 4 is the centre piece. It takes what the 16 pixel borders leave, 368 by 168, so the
    // panel's size is absorbed here and not in the corners.
    EXPECT_EQ(q[4].corners[2] - q[4].corners[0], glm::vec2(400 - 32, 200 - 32));
    World::Get().DestroyImmediate(panel->GetGameObject());

    Text* t = UIFactory::CreateText("Label", root, "A <color=#ff0000>red</color> word", {300, 40});
    t->SetColor({1, 1, 1, 0.5f});
    q = Quads(false);
    // The markup splits the label into "A ", "red" and " word", one quad for each. The tagged run
    // takes its red from the tag and its half alpha from the text's colour.
    ASSERT_EQ(q.size(), 3u);
    EXPECT_EQ(q[1].color, glm::vec4(1, 0, 0, 0.5f));
    EXPECT_EQ(q[0].color, glm::vec4(1, 1, 1, 0.5f));
    World::Get().DestroyImmediate(t->GetGameObject());

    // A text that is one coloured run is drawn in that colour.
    UIFactory::CreateText("Value", root, "<color=#00FF00>19.5</color>", {300, 40});
    q = Quads(false);
    // The count is one because the panel and the label were destroyed before this text was made.
    ASSERT_EQ(q.size(), 1u);
    EXPECT_EQ(q[0].color, glm::vec4(0, 1, 0, 1));
}

// Adds a real GL backend to the quad tests, with a black camera background and a canvas of the
// screen's own size, so a canvas unit is one pixel and expected positions can be worked out by
// hand.
class UiPixelsTest : public UiDrawerTest {
protected:
    void SetUp() override {
        UiDrawerTest::SetUp();
        // The context has to be current before it can be asked whether it is usable. A skip here
        // also keeps the test body from running, so the tests may rely on root_ being set.
        if (!HeadlessGlContext::MakeCurrent() || !GlRenderer::ContextUsable())
            GTEST_SKIP() << "no OpenGL context";
        Screen::SetSize(320, 180);
        RenderService::Get().SetBackend(std::make_unique<GlRenderer>(-1));
        GameObject::Create("Cam")->AddComponent<Camera>()->backgroundColor = {0, 0, 0, 1};
        Canvas* c = UIFactory::CreateCanvas("UICanvas", {320, 180});
        root_ = c->GetGameObject();
    }
    // One frame, then its pixels are read back once.
    void Draw() {
        Step(1);
        RenderService::Get().Backend().ReadPixels(px_, w_, h_);
    }
    // The buffer holds the top row first, so y is flipped: in a 320 by 180 frame, (0, 0) is row
    // 179, byte 179 * 320 * 4 = 229120. Draw must have run before, and the point must lie inside
    // the frame, as the index is not checked.
    glm::ivec4 Pixel(int x, int y) const {  // y from the bottom, as screen points are
        const uint8_t* p = &px_[(static_cast<size_t>(h_ - 1 - y) * w_ + x) * 4];
        return {p[0], p[1], p[2], p[3]};
    }
    GameObject* root_ = nullptr;
    // Filled by Draw with four bytes a pixel and replaced at the next Draw, so pixels of an
    // earlier frame must be read before then.
    std::vector<uint8_t> px_;
    int w_ = 0, h_ = 0;
};

TEST_F(UiPixelsTest, TextIsDrawnInsideItsRectangleOnly) {
    Text* t = UIFactory::CreateText("Title", root_, "HHHHHH", {200, 60});
    t->fontSize = 40;
    t->SetColor({0, 1, 0, 1});
    Draw();
    int lit = 0, outside = 0;
    for (int y = 0; y < 180; y += 2)
        for (int x = 0; x < 320; x += 2) {
            // A 200 by 60 box in the middle of 320 by 180 covers x 60 to 260 and y 60 to 120. The
            // upper bounds are exclusive.
            bool in = x >= 60 && x < 260 && y >= 60 && y < 120;
            glm::ivec4 p = Pixel(x, y);
            // The thresholds take nearly pure green, which leaves out the blended edges of the
            // letters.
            if (p.g > 200 && p.r < 30) (in ? lit : outside)++;
        }
    EXPECT_GT(lit, 100);
    EXPECT_EQ(outside, 0);
}

TEST_F(UiPixelsTest, EachTextKeepsItsOwnImageWhenSeveralAreNew) {
    // Both images are uploaded in the same frame; the first must not be drawn with the second's.
    Text* wide = UIFactory::CreateText("Wide", root_, "HHHHHHHH", {240, 50});
    wide->fontSize = 36;
    wide->SetColor({0, 1, 0, 1});
    wide->GetGameObject()->GetComponent<RectTransform>()->SetAnchoredPosition({0, 40});
    Text* dot = UIFactory::CreateText("Dot", root_, ".", {240, 50});
    dot->fontSize = 36;
    dot->SetColor({1, 0, 0, 1});
    dot->GetGameObject()->GetComponent<RectTransform>()->SetAnchoredPosition({0, -40});
    Draw();
    int left = 0, right = 0;
    // These bounds are the rectangle of the wide text: 240 by 50, moved up by 40 to a centre of y
    // = 130. The dot lies below it and is red, so it cannot add to the count.
    for (int y = 105; y < 155; ++y)
        for (int x = 40; x < 280; ++x) {
            glm::ivec4 p = Pixel(x, y);
            // Counting the halves apart matters because a lone dot drawn in this rectangle could
            // not light both, while a row of letters does.
            if (p.g > 150 && p.r < 60) (x < 160 ? left : right)++;
        }
    EXPECT_GT(left, 50);
    EXPECT_GT(right, 50);
}

TEST_F(UiDrawerTest, ChineseCharactersComeFromTheFallbackFont) {
    const std::string& font = TextRasterizer::DefaultFontFile();
    // With no CJK face, every Chinese character would be the same empty box.
    auto a = TextRasterizer::Render(font, 24, "广");
    auto b = TextRasterizer::Render(font, 24, "告");
    ASSERT_TRUE(a && b);
    EXPECT_NE(a->rgba, b->rgba);
    // Mixed text: the Latin part from the main font, side by side on one line, wrapped too.
    glm::ivec2 latin = TextRasterizer::Measure(font, 24, "Ad");
    glm::ivec2 mixed = TextRasterizer::Measure(font, 24, "Ad广告");
    // Two Chinese characters at size 24 should each add more than 18 pixels; a missing glyph of no
    // width would fail here.
    EXPECT_GT(mixed.x, latin.x + 2 * 18);
    // The limit is the width of two Latin letters and two Chinese characters, too narrow for six
    // Chinese ones, so the text must break between characters although it has no spaces.
    auto wrapped = TextRasterizer::Render(font, 24, "广告未准备好", mixed.x);
    ASSERT_TRUE(wrapped);
    EXPECT_LE(wrapped->width, mixed.x);
    EXPECT_GT(wrapped->height, mixed.y);
}

TEST_F(UiPixelsTest, ChineseTextIsMeasuredAndDrawn) {
    Text* t = UIFactory::CreateText("Tip", root_, "广告未准备好", {300, 60});
    t->fontSize = 32;
    t->SetColor({0, 1, 0, 1});
    // Six characters at size 32 must average more than 24 pixels each, 144 in all.
    EXPECT_GT(t->PreferredWidth(), 6 * 24);
    Draw();
    int lit = 0;
    for (int y = 60; y < 120; ++y)
        for (int x = 10; x < 310; ++x) {
            glm::ivec4 p = Pixel(x, y);
            if (p.g > 200 && p.r < 30) ++lit;
        }
    EXPECT_GT(lit, 400);
}

TEST_F(UiPixelsTest, RadialFillAndSpotlightHole) {
    Image* dial = UIFactory::CreateImage("Dial", root_, {100, 100}, {-100, 0}, {1, 0, 0, 1});
    dial->type = Image::Type::Filled;
    dial->fillOrigin = 2;  // top, clockwise: half a turn covers the right half
    dial->SetFillAmount(0.5f);
    // Created after the dial and as large as the canvas, so it covers the dial in the first frame.
    Image* dark = UIFactory::CreateImage("Mask", root_, {320, 180}, {0, 0}, {0, 0, 1, 1});
    auto spot = Material::Create(Shaders::Spotlight);
    // The hole's centre is 160 + 60 = 220 across and 90 up. With a radius of 30, the point at
    // (220, 130), 40 above the centre, stays blue.
    spot->SetVector("_Center", {60, 0, 0, 0});  // canvas units from the canvas centre
    spot->SetFloat("_Slider", 30);
    dark->SetMaterial(spot);
    Draw();
    // Blue everywhere but the hole at (220, 90).
    EXPECT_EQ(Pixel(30, 90), glm::ivec4(0, 0, 255, 255));
    // The dial spans x 10 to 110 and does not reach the hole, so the camera's black background
    // shows through.
    EXPECT_EQ(Pixel(220, 90), glm::ivec4(0, 0, 0, 255));
    EXPECT_EQ(Pixel(220, 130), glm::ivec4(0, 0, 255, 255));
    // Without the cover: only the dial's right half is drawn.
    dark->GetGameObject()->SetActive(false);
    Draw();
    // The dial's centre is at x = 60. Thirty pixels to its left is the unfilled half, where the
    // background shows; thirty to its right is filled red.
    EXPECT_EQ(Pixel(60 - 30, 90), glm::ivec4(0, 0, 0, 255));
    EXPECT_EQ(Pixel(60 + 30, 90), glm::ivec4(255, 0, 0, 255));
}
