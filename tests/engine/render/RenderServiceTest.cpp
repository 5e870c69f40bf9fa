/*
 * Builds small scenes on the headless world and checks what the render service gathers from them,
 * without looking at pixels. LastStats holds the counts of the last stepped frame, so scenes are
 * complete before Step; BuildFrame gathers the present state on request and returns one pass per
 * camera with its opaque items, transparent items and effects. Scene loading is covered too, since
 * render settings change with the scene.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/platform/DemoScene.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/GrayscaleEffect.h"
#include "engine/render/LensDistortionEffect.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderService.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SpriteRenderer.h"
#include "support/HeadlessWorld.h"

using namespace engine;

class RenderServiceTest : public HeadlessWorld {
protected:
    // The demo scene is registered here so that a test can load it by name.
    void SetUp() override {
        HeadlessWorld::SetUp();
        RegisterDemoScene();
    }
    // The camera is not turned, so it looks along +Z from z -10: an object at z -30 is behind it.
    Camera* AddCamera(const std::string& name, float depth) {
        GameObject* go = GameObject::Create(name);
        go->GetTransform()->SetPosition({0, 1, -10});
        auto* cam = go->AddComponent<Camera>();
        cam->depth = depth;
        return cam;
    }
};

// The same demo-like scene the window draws: the null backend accepts it and the gathered frame
// says what would be drawn.
TEST_F(RenderServiceTest, HeadlessFrameGathersTheScene) {
    Camera* main = AddCamera("Main", 0);
    Camera* overlay = AddCamera("Overlay", 5);
    overlay->clearFlags = CameraClear::DepthOnly;
    // The two masks split the layers: the overlay sees layer 5 alone and the main camera all the
    // others, so "Gun" appears only in the overlay's pass.
    overlay->cullingMask = 1u << 5;
    main->cullingMask = ~(1u << 5);
    main->GetGameObject()->AddComponent<GrayscaleEffect>()->strength = 0.5f;
    main->GetGameObject()->AddComponent<LensDistortionEffect>();  // identity: skipped

    CreatePrimitive(PrimitiveType::Box, "Ahead", {1, 0, 0, 1});
    CreatePrimitive(PrimitiveType::Sphere, "Behind", {0, 1, 0, 1})->GetTransform()->SetPosition({0, 0, -30});
    CreatePrimitive(PrimitiveType::Capsule, "Glass", {0, 0, 1, 0.5f})->GetTransform()->SetPosition({0, 0, 5});
    GameObject* onLayer = CreatePrimitive(PrimitiveType::Cylinder, "Gun", {1, 1, 1, 1});
    onLayer->SetLayer(5);
    GameObject* hidden = CreatePrimitive(PrimitiveType::Box, "Hidden", {1, 1, 1, 1});
    hidden->SetActive(false);
    GameObject* near = GameObject::Create("NearSprite");
    near->AddComponent<SpriteRenderer>();
    GameObject* far = GameObject::Create("FarSprite");
    far->GetTransform()->SetPosition({0, 0, 20});
    far->AddComponent<SpriteRenderer>();
    near->AddComponent<BlobShadow>();
    GameObject::Create("Sun")->AddComponent<Light>();
    GameObject::Create("Lamp")->AddComponent<Light>()->SetEnabled(false);
    // Must come before the fog is set, or it would undo it.
    RenderSettings::Reset();
    RenderSettings::fog = true;
    RenderSettings::fogEndDistance = 3000.f;

    Step(1);
    const RenderStats& stats = RenderService::Get().LastStats();
    EXPECT_EQ(stats.frames, 1);
    EXPECT_EQ(stats.cameras, 2);
    EXPECT_EQ(stats.lights, 1);
    EXPECT_EQ(stats.effects, 1);

    // The stats above are totals; the passes show which camera got what.
    FrameData f = RenderService::Get().BuildFrame();
    ASSERT_EQ(f.cameras.size(), 2u);
    EXPECT_TRUE(f.fog);
    EXPECT_FLOAT_EQ(f.fogEnd, 3000.f);
    const CameraPass& m = f.cameras[0];
    // Passes are ordered by camera depth, 0 before 5.
    EXPECT_EQ(m.camera, main);
    EXPECT_EQ(m.opaque.size(), 1u);  // "Ahead"; "Behind" is culled, "Gun" is on layer 5
    // These are the shadow, the half-transparent "Glass" and the two sprites. From the camera at z
    // -10 the far sprite is about 30 away, the glass 15 and the near sprite 10, which gives the
    // order checked below.
    ASSERT_EQ(m.transparent.size(), 4u);
    // The shadow goes first, then far to near.
    EXPECT_EQ(m.transparent[0].builtin, BuiltinTexture::Blob);
    EXPECT_GT(m.transparent[1].distance, m.transparent[2].distance);
    EXPECT_GT(m.transparent[2].distance, m.transparent[3].distance);
    const CameraPass& o = f.cameras[1];
    EXPECT_EQ(o.opaque.size(), 1u);
    // The sprites are not on layer 5, and the effects sit on the main camera's object, so neither
    // reaches the overlay.
    EXPECT_TRUE(o.transparent.empty());
    EXPECT_TRUE(o.effects.empty());
}

TEST_F(RenderServiceTest, DestroyedAndDisabledThingsAreNotDrawn) {
    AddCamera("Main", 0);
    GameObject* box = CreatePrimitive(PrimitiveType::Box, "Box", {1, 1, 1, 1});
    Step(1);
    EXPECT_EQ(RenderService::Get().LastStats().opaque, 1);
    box->GetComponent<MeshRenderer>()->SetEnabled(false);
    Step(1);
    EXPECT_EQ(RenderService::Get().LastStats().opaque, 0);
    // Enabled again first, so that the count of 0 after the next step can only come from the
    // destruction.
    box->GetComponent<MeshRenderer>()->SetEnabled(true);
    Destroy(box);
    Step(1);
    EXPECT_EQ(RenderService::Get().LastStats().opaque, 0);
    // Each step counts as a frame, even one with nothing opaque to draw.
    EXPECT_EQ(RenderService::Get().LastStats().frames, 3);
}

TEST_F(RenderServiceTest, FogBelongsToTheSceneThatSetIt) {
    SceneManager::Register("Foggy", [](Scene&) {
        GameObject::Create("Cam")->AddComponent<Camera>();
        RenderSettings::fog = true;
        RenderSettings::fogColor = {1, 0, 0};
    });
    // This scene never touches the fog, so finding it off later shows that the load itself dropped
    // the first scene's setting.
    SceneManager::Register("Clear", [](Scene&) { GameObject::Create("Cam")->AddComponent<Camera>(); });
    SceneManager::LoadSceneImmediate("Foggy");
    Step(1);
    EXPECT_TRUE(RenderService::Get().BuildFrame().fog);
    // Unlike the immediate load above, this one is followed by a step before its result is
    // checked.
    SceneManager::LoadScene("Clear");
    Step(1);
    EXPECT_FALSE(RenderService::Get().BuildFrame().fog);
}

// The demo scene that the window shows runs headless on the null renderer: every camera,
// light, model, effect and UI quad is gathered, and the UI's text needs no rasteriser.
TEST_F(RenderServiceTest, NullRendererAcceptsTheDemoScene) {
    SceneManager::LoadSceneImmediate(kDemoSceneName);
    Step(3);
    const RenderStats& s = RenderService::Get().LastStats();
    // The counts of cameras, lights and effects are exact and must change along with the demo
    // scene; those of items and quads are lower bounds, so it can gain content freely.
    EXPECT_EQ(s.cameras, 1);
    EXPECT_EQ(s.lights, 2);
    EXPECT_EQ(s.effects, 1);
    EXPECT_GT(s.opaque, 20);
    EXPECT_GT(s.transparent, 5);  // shadows, the glow, the fire
    EXPECT_GT(s.uiQuads, 10);     // the sliced panel alone is nine
    EXPECT_TRUE(RenderService::Get().BuildFrame().fog);
}
