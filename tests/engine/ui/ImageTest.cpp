// Images: native size, fill amount, and a button's state sprites that give way to a sprite the
// game set itself.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIDrawList.h"
#include "engine/ui/UIFactory.h"
#include "support/UiWorld.h"

using namespace engine;

namespace {
// Fills in just a path and a size and loads no picture, so the size checks rest on these numbers
// alone. The tests compare shared pointers, so two sprites count as different even when their
// sizes match.
std::shared_ptr<Sprite> MakeSprite(const char* path, int w, int h) {
    auto s = std::make_shared<Sprite>();
    s->path = path;
    s->width = w;
    s->height = h;
    return s;
}
}  // namespace

using ImageTest = UiWorld;

TEST_F(ImageTest, NativeSizeAndFill) {
    GameObject* canvas = UIFactory::CreateCanvas("UICanvas")->GetGameObject();
    Image* icon = UIFactory::CreateImage("Icon", canvas, {10, 10});
    RectTransform* r = RectTransform::Of(icon->GetGameObject());
    // Stretched anchors give the next check something to lose: without a sprite, SetNativeSize
    // must leave the far anchor at (1, 1).
    r->Stretch();
    icon->SetNativeSize();  // nothing to measure yet
    EXPECT_EQ(r->AnchorMax(), glm::vec2(1, 1));
    icon->SetSprite(MakeSprite("Sprites/Box3", 256, 128));
    icon->SetNativeSize();
    EXPECT_EQ(r->Size(), glm::vec2(256, 128));
    // Scaled pictures: native size, then a quarter.
    RectTransform::Of(icon->GetGameObject())->GetTransform()->SetLocalScale(glm::vec3(0.25f));
    // Corner 0 is the lower left and corner 2 the upper right; both include the transform's scale,
    // so the width is 256 * 0.25 = 64.
    EXPECT_NEAR(r->WorldCorners()[2].x - r->WorldCorners()[0].x, 64.f, 1e-3f);

    icon->type = Image::Type::Filled;
    // A value within 0 to 1 is kept, -1 is clamped to 0 and 1.5 to 1.
    for (auto [in, out] : {std::pair{0.3f, 0.3f}, {-1.f, 0.f}, {1.5f, 1.f}}) {
        icon->SetFillAmount(in);
        EXPECT_FLOAT_EQ(icon->FillAmount(), out);
    }
}

TEST_F(ImageTest, ButtonStateSpritesAndTints) {
    GameObject* canvas = UIFactory::CreateCanvas("UICanvas")->GetGameObject();
    Button* b = UIFactory::CreateButton("Collect", canvas);
    // static_cast checks nothing at run time, so this relies on CreateButton using an Image as the
    // target graphic.
    auto* image = static_cast<Image*>(b->TargetGraphic());
    auto red = MakeSprite("Red", 1, 1), green = MakeSprite("Green", 1, 1),
         pressed = MakeSprite("Pressed", 1, 1);
    image->SetSprite(green);
    b->transition = Selectable::Transition::SpriteSwap;
    b->spriteState.pressed = pressed;
    // The touch reaches the button only when a frame runs, so each begin or end is followed by a
    // Step before the sprite is read.
    In().BeginTouch(0, CenterOf("Collect"));
    Step();
    EXPECT_EQ(image->GetSprite(), pressed);
    In().EndTouch(0, CenterOf("Collect"));
    Step();
    EXPECT_EQ(image->GetSprite(), green);
    // The game swaps the look while the button is held: its choice stays after release.
    In().BeginTouch(0, CenterOf("Collect"));
    Step();
    image->SetSprite(red);
    In().EndTouch(0, CenterOf("Collect"));
    Step();
    EXPECT_EQ(image->GetSprite(), red);

    b->transition = Selectable::Transition::ColorTint;
    // No Step follows, so the tint has to be in place as soon as the call returns.
    b->SetInteractable(false);
    EXPECT_EQ(image->StateTint(), b->colors.disabled);
    // The image's own colour is opaque white, which leaves the tint's alpha as the drawn alpha.
    EXPECT_FLOAT_EQ(image->DrawColor().a, b->colors.disabled.a);
    EXPECT_EQ(image->Color(), glm::vec4(1.f));  // the game's own colour is untouched
}

TEST_F(ImageTest, MaterialParametersReachTheDrawList) {
    GameObject* canvas = UIFactory::CreateCanvas("UICanvas")->GetGameObject();
    Image* mask = UIFactory::CreateImage("Mask", canvas, {1280, 720});
    auto material = Material::Create(Shaders::Spotlight);
    mask->SetMaterial(material);
    // Both parameters are set after the image got the material, so values captured back in
    // SetMaterial would fail the checks below.
    material->SetVector("_Center", {12, -5, 0, 0});
    material->SetFloat("_SliderX", 100);
    auto items = UIDrawList::Build();
    ASSERT_EQ(items.size(), 1u);
    const Material* drawn = items[0].graphic->GetMaterial().get();
    ASSERT_NE(drawn, nullptr);
    EXPECT_EQ(drawn->Shader(), Shaders::Spotlight);
    EXPECT_EQ(drawn->GetVector("_Center"), glm::vec4(12, -5, 0, 0));
    EXPECT_FLOAT_EQ(drawn->GetFloat("_SliderX"), 100.f);
}
