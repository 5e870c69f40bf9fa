/*
 * Draws small scenes through the OpenGL renderer and checks single pixels or whole pictures read
 * back from it. SetUp makes the context current, fixes the target at 160 by 120, installs the
 * backend and places a camera and a light; each test then adds objects, steps the world to draw
 * and reads through Pixel. Pixel also refills pixels_, which tests copy to compare whole pictures.
 * A changed setting or component needs another Step before the next read.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/ChromaticAberrationEffect.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/GrayscaleEffect.h"
#include "engine/render/HeadlessGlContext.h"
#include "engine/render/LensDistortionEffect.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderService.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/render/VignetteEffect.h"
#include "engine/render/WhiteBalanceEffect.h"
#include "support/HeadlessWorld.h"

using namespace engine;

// Draws small scenes with the real GL backend on an EGL surfaceless context and reads pixels.
class GlRendererTest : public HeadlessWorld {
protected:
    void SetUp() override {
        HeadlessWorld::SetUp();
        std::string why;
        // The skip returns from SetUp here and the test body does not run, so a machine without a
        // usable context reports skipped tests, not failures.
        if (!HeadlessGlContext::MakeCurrent(&why) || !GlRenderer::ContextUsable())
            GTEST_SKIP() << "no OpenGL 3.3 context: " << why;
        // The settings are static and tests here change fog and ambient light, so each test starts
        // from the defaults.
        RenderSettings::Reset();
        RenderTarget::SetSize(160, 120);
        RenderService::Get().SetBackend(std::make_unique<GlRenderer>(-1));
        GameObject* go = GameObject::Create("Main Camera");
        go->GetTransform()->SetPosition({0, 0, -5});
        camera_ = go->AddComponent<Camera>();
        camera_->backgroundColor = {0, 0, 1, 1};
        GameObject* sun = GameObject::Create("Sun");
        sun->GetTransform()->SetEulerAngles({0, 0, 0});  // shining along +Z, onto faces towards -Z
        sun->AddComponent<Light>();
        // With no ambient light the sun alone lights a box; a test that looks at faces turned away
        // from it raises this itself.
        RenderSettings::ambientLight = glm::vec3(0.f);
    }

    // Reads the whole picture again on each call, four bytes a pixel, row after row. With a width
    // of 160, pixel (80, 60) starts at byte (60 * 160 + 80) * 4 = 38720. x and y must lie inside
    // the target.
    glm::ivec4 Pixel(int x, int y) {  // y from the top
        int w, h;
        RenderService::Get().Backend().ReadPixels(pixels_, w, h);
        const uint8_t* p = &pixels_[(static_cast<size_t>(y) * w + x) * 4];
        return {p[0], p[1], p[2], p[3]};
    }

    Camera* camera_ = nullptr;
    std::vector<uint8_t> pixels_;
};

TEST_F(GlRendererTest, LitBoxOverClearColourAndRepeatsExactly) {
    CreatePrimitive(PrimitiveType::Box, "Box", {1, 0, 0, 1});
    Step(1);
    glm::ivec4 centre = Pixel(80, 60);
    EXPECT_GT(centre.r, 240);  // the face towards the camera gets the full light
    EXPECT_LT(centre.g, 10);
    EXPECT_EQ(Pixel(2, 2), glm::ivec4(0, 0, 255, 255));
    std::vector<uint8_t> first = pixels_;
    Step(1);
    // Called only to refill pixels_ with the second frame; the returned pixel is not used.
    Pixel(0, 0);
    EXPECT_EQ(first, pixels_);
}

TEST_F(GlRendererTest, BoxSeenFromBehindStillShowsItsFaces) {
    // Back-face culling must keep the outward faces whichever way the camera looks.
    camera_->GetTransform()->SetPosition({0, 0, 5});
    camera_->GetTransform()->SetEulerAngles({0, 180, 0});
    // From this side the camera sees the face the sun does not reach, so ambient light alone shows
    // it: half of full green is about 127, above the bound of 100.
    RenderSettings::ambientLight = glm::vec3(0.5f);
    CreatePrimitive(PrimitiveType::Box, "Box", {0, 1, 0, 1});
    Step(1);
    EXPECT_GT(Pixel(80, 60).g, 100);
}

TEST_F(GlRendererTest, FogFadesFarObjectsToFogColour) {
    RenderSettings::fog = true;
    RenderSettings::fogColor = {1, 1, 1};
    RenderSettings::fogStartDistance = 0;
    RenderSettings::fogEndDistance = 100;
    GameObject* near = CreatePrimitive(PrimitiveType::Box, "Near", {1, 0, 0, 1});
    near->GetTransform()->SetPosition({-0.8f, 0, 0});
    GameObject* far = CreatePrimitive(PrimitiveType::Box, "Far", {1, 0, 0, 1});
    // The camera stands at z -5, so this box is about 155 away, past the fog's end at 100. The
    // camera clears to blue, so a white pixel means the box was drawn and wholly fogged.
    far->GetTransform()->SetPosition({30, 0, 150});
    far->GetTransform()->SetLocalScale({40, 40, 1});
    Step(1);
    glm::ivec4 n = Pixel(60, 60);
    EXPECT_GT(n.r, 200);
    EXPECT_LT(n.g, 30);                                         // about 5 % fog at distance 5
    EXPECT_EQ(Pixel(100, 60), glm::ivec4(255, 255, 255, 255));  // beyond the end distance
}

TEST_F(GlRendererTest, ImageEffectsChangeThePicture) {
    CreatePrimitive(PrimitiveType::Box, "Box", {1, 0, 0, 1});
    auto* gray = camera_->GetGameObject()->AddComponent<GrayscaleEffect>();
    gray->strength = 1.f;
    Step(1);
    glm::ivec4 g = Pixel(80, 60);
    EXPECT_NEAR(g.r, g.g, 1);
    EXPECT_NEAR(g.g, g.b, 1);
    EXPECT_NEAR(g.r, 76, 3);  // the luminance of pure red
    gray->strength = 0.5f;
    Step(1);
    // Half strength lies midway between red (255, 0, 0) and grey 76, about 166 for red and 38 for
    // green, and the bounds leave room around both.
    glm::ivec4 half = Pixel(80, 60);
    EXPECT_GT(half.r, half.g + 60);
    EXPECT_GT(half.g, 20);
    // Switched off so that the next effect works on the coloured picture.
    gray->SetEnabled(false);

    auto* wb = camera_->GetGameObject()->AddComponent<WhiteBalanceEffect>();
    wb->referenceWhite = glm::vec4(0.f);
    Step(1);
    EXPECT_EQ(Pixel(5, 5), glm::ivec4(255, 255, 255, 255));  // the flash burns everything white
    EXPECT_EQ(Pixel(80, 60), glm::ivec4(255, 255, 255, 255));
    // A reference of 128/255 in each channel is neutral: the background comes back as exactly 0,
    // 0, 255.
    wb->referenceWhite = glm::vec4(128.f / 255.f, 128.f / 255.f, 128.f / 255.f, 1.f);
    Step(1);
    EXPECT_EQ(Pixel(5, 5), glm::ivec4(0, 0, 255, 255));
    wb->SetEnabled(false);

    // Both earlier effects are off by now, so this frame is the plain picture the lens is compared
    // with.
    Step(1);
    Pixel(0, 0);
    std::vector<uint8_t> plain = pixels_;
    auto* lens = camera_->GetGameObject()->AddComponent<LensDistortionEffect>();
    lens->cubicDistortion = -2.f;
    Step(1);
    Pixel(0, 0);
    EXPECT_NE(plain, pixels_);
    // The expected red is taken from the plain picture because lighting need not give exactly 255
    // there.
    EXPECT_EQ(Pixel(80, 60), glm::ivec4(plain[(60 * 160 + 80) * 4], 0, 0, 255));  // the centre stays
}

TEST_F(GlRendererTest, VignetteDarkensCornersAndAberrationPartsEdges) {
    CreatePrimitive(PrimitiveType::Box, "Box", {1, 1, 1, 1});
    // Full ambient light on a white box saturates the centre at 255, so the checks there can be
    // exact.
    RenderSettings::ambientLight = glm::vec3(1.f);
    Step(1);
    Pixel(0, 0);
    std::vector<uint8_t> plain = pixels_;
    auto* vignette = camera_->GetGameObject()->AddComponent<VignetteEffect>();
    vignette->intensity = 1.f;
    Step(1);
    EXPECT_LT(Pixel(1, 1).b, 40);                              // the corner goes dark
    EXPECT_EQ(Pixel(80, 60), glm::ivec4(255, 255, 255, 255));  // the centre stays
    vignette->intensity = 0.f;                                 // identity: skipped
    Step(1);
    Pixel(0, 0);
    // At intensity 0 the component is still enabled yet every byte matches, so plain also serves
    // as the reference for the aberration below.
    EXPECT_EQ(plain, pixels_);
    auto* aberration = camera_->GetGameObject()->AddComponent<ChromaticAberrationEffect>();
    aberration->intensity = 1.f;
    Step(1);
    Pixel(0, 0);
    EXPECT_NE(plain, pixels_);
    EXPECT_EQ(Pixel(80, 60), glm::ivec4(255, 255, 255, 255));
}

TEST_F(GlRendererTest, CamerasDrawInDepthOrderAndSpritesBlend) {
    CreatePrimitive(PrimitiveType::Box, "Box", {1, 0, 0, 1});
    GameObject* top = GameObject::Create("Top Camera");
    top->GetTransform()->SetPosition({0, 0, -5});
    auto* cam2 = top->AddComponent<Camera>();
    cam2->depth = 1;
    // Keeps the colours the first camera drew; clearing them would leave the sprite nothing red to
    // blend with.
    cam2->clearFlags = CameraClear::DepthOnly;
    cam2->cullingMask = 1u << 8;
    GameObject* sprite = GameObject::Create("Glow");
    sprite->SetLayer(8);
    sprite->GetTransform()->SetPosition({0, 0, -1});
    auto* sr = sprite->AddComponent<SpriteRenderer>();
    sr->color = {0, 1, 0, 0.5f};
    // Each camera sees what the other does not, so the sprite is drawn once. Drawn by both, it
    // would halve the red twice, from 255 to about 64.
    camera_->cullingMask = ~(1u << 8);
    Step(1);
    glm::ivec4 c = Pixel(80, 60);
    // Green at alpha 0.5 over full red leaves half of each, 127.5.
    EXPECT_NEAR(c.r, 128, 3);
    EXPECT_NEAR(c.g, 128, 3);
}

TEST_F(GlRendererTest, ParticlesAndTrailsAreDrawn) {
    GameObject* fx = GameObject::Create("Sparks");
    auto* ps = fx->AddComponent<ParticleSystem>();
    // With playing and emission off, the one particle from Emit is all there is, and a start speed
    // of 0 leaves it in front of the camera.
    ps->playOnAwake = false;
    ps->emissionEnabled = false;
    ps->startSpeed = 0;
    ps->startSize = 3;
    ps->startColor = {0, 1, 0, 1};
    ps->Emit(1);
    Step(1);
    glm::ivec4 c = Pixel(80, 60);
    EXPECT_GT(c.g, 200);  // the middle of the soft particle is opaque
    EXPECT_LT(c.b, 40);
    // Removes the green particle so that it cannot cover the trail's pixels.
    ps->Clear();

    GameObject* bullet = GameObject::Create("Bullet");
    auto* trail = bullet->AddComponent<TrailRenderer>();
    // Ten seconds outlast the eleven steps below, so no point of the trail expires before the
    // pixels are read.
    trail->time = 10;
    trail->startWidth = trail->endWidth = 0.5f;
    trail->startColor = trail->endColor = {1, 0, 0, 1};
    for (int i = 0; i <= 10; ++i) {
        // Moves x from -2 to 2 in steps of 0.4, which lays the trail across the middle row.
        bullet->GetTransform()->SetPosition({-2.f + 0.4f * i, 0, 0});
        Step(1);
    }
    EXPECT_EQ(Pixel(60, 60), glm::ivec4(255, 0, 0, 255));  // on the path
    EXPECT_EQ(Pixel(60, 20), glm::ivec4(0, 0, 255, 255));  // off it
}
