// A small scene compared with a stored picture: the software renderer repeats its pixels
// exactly, so any change in what the renderer draws shows here. After an intended change,
// run once with BARRICADE_UPDATE_GOLDEN=1 and commit the new picture.
#include <gtest/gtest.h>
#include <stb_image.h>

#include <cstdlib>
#include <filesystem>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/GrayscaleEffect.h"
#include "engine/render/HeadlessGlContext.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderService.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Screenshot.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIFactory.h"
#include "support/UiWorld.h"

using namespace engine;

class GoldenImageTest : public UiWorld {};

// Puts a lit and fogged scene, a blob shadow, an image effect and a UI bar into one picture, so a
// change in how one of them is drawn can show. The frame is then either stored as the new
// reference, which ends the test as skipped, or compared with the stored one byte by byte.
TEST_F(GoldenImageTest, SmallSceneMatchesTheStoredPicture) {
    if (!HeadlessGlContext::MakeCurrent() || !GlRenderer::ContextUsable())
        GTEST_SKIP() << "no OpenGL context";
    RenderSettings::Reset();
    // The stored picture has this size; after a change here the width and height checks fail until
    // a new one is stored.
    Screen::SetSize(96, 64);
    RenderService::Get().SetBackend(std::make_unique<GlRenderer>(-1));
    GameObject* cam = GameObject::Create("Cam");
    cam->GetTransform()->SetPosition({0, 2, -6});
    cam->GetTransform()->SetEulerAngles({15, 0, 0});
    cam->AddComponent<Camera>()->backgroundColor = {0.2f, 0.3f, 0.5f, 1};
    cam->AddComponent<GrayscaleEffect>()->strength = 0.3f;
    GameObject::Create("Sun")->AddComponent<Light>();
    GameObject::Find("Sun")->GetTransform()->SetEulerAngles({45, 30, 0});
    RenderSettings::fog = true;
    RenderSettings::fogColor = {0.2f, 0.3f, 0.5f};
    RenderSettings::fogEndDistance = 30;
    CreatePrimitive(PrimitiveType::Plane, "Ground", {0.5f, 0.45f, 0.4f, 1});
    GameObject* box = CreatePrimitive(PrimitiveType::Box, "Box", {0.9f, 0.2f, 0.2f, 1});
    box->GetTransform()->SetPosition({-1, 0.5f, 0});
    box->GetTransform()->SetEulerAngles({0, 30, 0});
    box->AddComponent<BlobShadow>();
    CreatePrimitive(PrimitiveType::Sphere, "Ball", {0.2f, 0.8f, 0.3f, 1})
        ->GetTransform()
        ->SetPosition({1.2f, 0.5f, 1});
    GameObject* ui = UIFactory::CreateCanvas("UICanvas", {96, 64})->GetGameObject();
    UIFactory::CreateImage("Bar", ui, {40, 6}, {0, 24}, {1, 0.8f, 0.2f, 0.8f});
    Step(1);

    std::vector<uint8_t> px;
    int w = 0, h = 0;
    ASSERT_TRUE(RenderService::Get().Backend().ReadPixels(px, w, h));
    // Every fourth byte is alpha. It is made opaque before both storing and comparing, so alpha
    // left in the target never counts as a difference.
    for (size_t i = 3; i < px.size(); i += 4) px[i] = 255;
    std::string golden = std::string(BARRICADE_ASSETS_DIR) + "/../tests/engine/render/golden/SmallScene.png";
    // Only the variable's presence counts, so even a value of 0 stores a new picture.
    if (std::getenv("BARRICADE_UPDATE_GOLDEN") || !std::filesystem::exists(golden)) {
        std::filesystem::create_directories(std::filesystem::path(golden).parent_path());
        ASSERT_TRUE(WritePng(golden, px, w, h));
        GTEST_SKIP() << "stored a new picture: " << golden;
    }
    int gw = 0, gh = 0, n = 0;
    // The final 4 asks for RGBA whatever the file holds, so ref lines up with px; n receives the
    // file's own channel count.
    unsigned char* ref = stbi_load(golden.c_str(), &gw, &gh, &n, 4);
    ASSERT_NE(ref, nullptr);
    ASSERT_EQ(gw, w);
    ASSERT_EQ(gh, h);
    int worst = 0, differing = 0;
    for (size_t i = 0; i < px.size(); ++i) {
        int d = std::abs(static_cast<int>(px[i]) - ref[i]);
        worst = std::max(worst, d);
        // Counts channel bytes, not pixels: a difference of 2 adds nothing, 3 adds one, and a
        // pixel off in red, green and blue adds three. Of the 96 * 64 * 4 = 24576 bytes, 8 may
        // differ.
        differing += d > 2;
    }
    stbi_image_free(ref);
    // A rounding step here and there is tolerated; a changed picture is not.
    EXPECT_LE(differing, 8) << "worst channel difference " << worst;
}
