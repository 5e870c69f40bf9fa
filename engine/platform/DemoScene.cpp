/*
 * Builds a fixed showcase scene in code: camera, lights and fog first, then ground, planks and a
 * spiral of models, and last the glow, the fire and the optional panel. The options change only
 * the number of models, the grayscale effect and the panel. Several positions and colours are
 * repeated by hand between objects that belong together, so a change to one usually needs the same
 * change in the other.
 */
#include "engine/platform/DemoScene.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Camera.h"
#include "engine/render/GrayscaleEffect.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"

namespace engine {
namespace {
// A zombie-like figure: capsule body, sphere head, box arms, under one root.
void Figure(const glm::vec3& at, const glm::vec4& skin) {
    GameObject* root = GameObject::Create("Figure");
    root->GetTransform()->SetPosition(at);
    // Scaling the skin by 0.8 darkens the body but would also cut alpha to 0.8; adding 0.2 to
    // alpha alone brings an opaque skin back to 1.
    AddPart(root, PrimitiveType::Capsule, "Body", skin * 0.8f + glm::vec4(0, 0, 0, 0.2f), {0, 1, 0},
            {0.8f, 0.7f, 0.6f});
    AddPart(root, PrimitiveType::Sphere, "Head", skin, {0, 2.05f, 0}, glm::vec3(0.6f));
    AddPart(root, PrimitiveType::Box, "armL", skin, {-0.5f, 1.5f, -0.35f}, {0.2f, 0.2f, 0.8f});
    AddPart(root, PrimitiveType::Box, "armR", skin, {0.5f, 1.5f, -0.35f}, {0.2f, 0.2f, 0.8f});
    // One shadow on the root serves the whole figure, so the parts need none of their own.
    root->AddComponent<BlobShadow>()->radius = 0.6f;
}

// One panel: a title, a line of text, a slider and a button, on a 1280 x 720 reference canvas.
void Panel() {
    Canvas* canvas = UIFactory::CreateCanvas("UICanvas");
    GameObject* root = canvas->GetGameObject();
    Image* panel = UIFactory::CreateImage("Panel", root, {360, 250}, {-430, 200});
    panel->SetSprite(Resources::LoadSprite("Sprites/UI/Panel"));
    panel->type = Image::Type::Sliced;
    GameObject* p = panel->GetGameObject();
    Text* title = UIFactory::CreateText("Title", p, "BARRICADE", {320, 44}, {0, 90});
    title->fontSize = 30;
    title->SetColor({1.f, 0.85f, 0.4f, 1.f});
    Text* line = UIFactory::CreateText("Info", p, "Fog, lights and <color=#9be07a>grayscale 50%</color>",
                                       {330, 30}, {0, 48});
    line->fontSize = 17;
    Image* back = UIFactory::CreateImage("Slider", p, {280, 20}, {0, 0});
    back->SetSprite(Resources::LoadSprite("Sprites/UI/SliderBack"));
    back->type = Image::Type::Sliced;
    Image* fill = UIFactory::CreateImage("Fill", back->GetGameObject(), {276, 16}, {0, 0});
    fill->SetSprite(Resources::LoadSprite("Sprites/UI/SliderFill"));
    fill->type = Image::Type::Filled;
    fill->fillMethod = Image::FillMethod::Horizontal;
    fill->SetFillAmount(0.5f);
    // Nothing links the handle to the fill amount set above; changing one means moving the other
    // by hand.
    Image* knob = UIFactory::CreateImage("Handle", back->GetGameObject(), {30, 30}, {0, 0});
    knob->SetSprite(Resources::LoadSprite("Sprites/UI/Knob"));
    Button* button = UIFactory::CreateButton("StartButton", p, "START", {180, 56}, {0, -70});
    // The factory returns only the Button. The code counts on it having put an Image on the same
    // object and a Text on it or below.
    auto* image = button->GetGameObject()->GetComponent<Image>();
    image->SetSprite(Resources::LoadSprite("Sprites/UI/Button"));
    image->type = Image::Type::Sliced;
    Text* label = button->GetGameObject()->GetComponentInChildren<Text>();
    label->fontSize = 26;
    label->SetColor({1, 1, 1, 1});
    // A child of the canvas root, not of the panel, so it stays put when the panel is moved.
    Image* coin = UIFactory::CreateImage("Coin", root, {72, 72}, {580, 300});
    coin->SetSprite(Resources::LoadSprite("Sprites/Icon/Coin"));
}
}  // namespace

void BuildDemoScene(const DemoSceneOptions& o) {
    GameObject* camGo = GameObject::Create("Main Camera");
    camGo->SetTag("MainCamera");
    camGo->GetTransform()->SetPosition({0, 4, -14});
    // From 4 units up, a 12 degree downward tilt meets the ground about 18.8 units ahead, near z =
    // 4.8, close to the centre of the model spiral at z = 6.
    camGo->GetTransform()->SetEulerAngles({12, 0, 0});
    auto* cam = camGo->AddComponent<Camera>();
    cam->fieldOfView = 60;
    cam->farClipPlane = 500;
    cam->backgroundColor = {53 / 255.f, 83 / 255.f, 111 / 255.f, 1};
    if (o.grayscale) camGo->AddComponent<GrayscaleEffect>()->strength = 0.5f;

    GameObject* sun = GameObject::Create("Sun");
    sun->GetTransform()->SetEulerAngles({50, -30, 0});
    sun->AddComponent<Light>()->color = {1.f, 0.96f, 0.88f};
    GameObject* lamp = GameObject::Create("Lamp");
    lamp->GetTransform()->SetPosition({-3, 2.5f, -2});
    auto* point = lamp->AddComponent<Light>();
    point->type = LightType::Point;
    point->color = {1.f, 0.55f, 0.2f};
    point->intensity = 2.f;
    point->range = 8.f;

    RenderSettings::ambientLight = {0.3f, 0.32f, 0.36f};
    RenderSettings::fog = true;
    // Shares the camera's background colour, so that objects lost in the fog merge with the
    // backdrop instead of standing out as silhouettes.
    RenderSettings::fogColor = cam->backgroundColor;
    RenderSettings::fogStartDistance = 0;
    RenderSettings::fogEndDistance = 60;

    GameObject* ground = CreatePrimitive(PrimitiveType::Plane, "Ground", {0.45f, 0.42f, 0.36f, 1});
    ground->GetTransform()->SetLocalScale({8, 1, 8});

    // The barricade: a row of planks.
    for (int i = 0; i < 7; ++i) {
        GameObject* plank = CreatePrimitive(PrimitiveType::Box, "Plank", {0.55f, 0.36f, 0.2f, 1});
        // Planks stand one unit apart, from x = -3 to x = 3. For a box one unit on a side, the 0.9
        // width leaves narrow gaps, and the 1.2 height around y = 0.6 puts the foot at ground
        // level before the tilt.
        plank->GetTransform()->SetPosition({-3.f + i, 0.6f, -6});
        plank->GetTransform()->SetLocalScale({0.9f, 1.2f, 0.15f});
        plank->GetTransform()->SetEulerAngles({0, 0, (i % 2 ? 4.f : -3.f)});
    }

    const PrimitiveType kinds[] = {PrimitiveType::Box, PrimitiveType::Sphere, PrimitiveType::Cylinder,
                                   PrimitiveType::Capsule};
    const glm::vec4 colours[] = {
        {0.85f, 0.2f, 0.2f, 1}, {0.2f, 0.7f, 0.3f, 1}, {0.25f, 0.45f, 0.9f, 1}, {0.9f, 0.8f, 0.2f, 1}};
    for (int i = 0; i < o.models; ++i) {
        // A figure every fourth model, primitives between, on a widening spiral.
        float a = static_cast<float>(i) * 2.4f;
        // Each model turns 2.4 radians, about 137.5 degrees, past the last and sits 0.35 further
        // out, so neighbours in the sequence don't line up. Model 0 lands at (0, 0, 9); model 3
        // has radius 4.05 and lands near (3.2, 0, 8.5).
        float r = 3.f + 0.35f * static_cast<float>(i);
        glm::vec3 at(std::sin(a) * r, 0, std::cos(a) * r + 6.f);
        // With the default 12 models, indices 3, 7 and 11 become figures and the other nine become
        // primitives. A count of zero or less adds none.
        if (i % 4 == 3) {
            Figure(at, {0.45f, 0.6f, 0.4f, 1});
            continue;
        }
        GameObject* m = CreatePrimitive(kinds[i % 4], "Model", colours[i % 4]);
        // Lifted by half the 1.5 scale, which rests a shape one unit high on the ground.
        m->GetTransform()->SetPosition(at + glm::vec3(0, 0.75f, 0));
        // Here the angle is in degrees: 2.4 times 30 turns each model 72 degrees more than the one
        // before.
        m->GetTransform()->SetEulerAngles({0, a * 30.f, 0});
        m->GetTransform()->SetLocalScale(glm::vec3(1.5f));
        m->AddComponent<BlobShadow>()->radius = 0.9f;
    }

    GameObject* glow = GameObject::Create("Glow");
    // Same position as the lamp, so the sprite appears as its source. The fire below shares its x
    // and z; move all three together.
    glow->GetTransform()->SetPosition({-3, 2.5f, -2});
    auto* sprite = glow->AddComponent<SpriteRenderer>();
    sprite->sprite = Resources::LoadSprite("Sprites/Effects/Glow");  // generated; a square without it
    sprite->color = {1.f, 0.8f, 0.5f, 0.9f};
    sprite->size = {1.2f, 1.2f};

    // A small fire under the lamp: particles rising along the object's forward axis, turned up.
    GameObject* fire = GameObject::Create("Fire");
    fire->GetTransform()->SetPosition({-3, 0.2f, -2});
    fire->GetTransform()->SetEulerAngles({-90, 0, 0});
    auto* ps = fire->AddComponent<ParticleSystem>();
    ps->startColor = {1.f, 0.55f, 0.15f, 0.8f};
    ps->startSize = 0.45f;
    ps->startSpeed = 1.6f;
    ps->startLifetime = 0.9f;
    // At 40 particles a second, each living 0.9 seconds, about 36 exist at once. At speed 1.6 they
    // climb some 1.4 units, which ends short of the lamp at 2.5.
    ps->rateOverTime = 40;
    ps->coneAngle = 15;
    ps->coneRadius = 0.25f;

    if (o.panel) Panel();
}

void RegisterDemoScene() {
    // The scene's builder ignores the Scene argument and uses default options. ResetEngine clears
    // the registered builders, so registration has to be repeated after it.
    SceneManager::Register(kDemoSceneName, [](Scene&) { BuildDemoScene(); });
}

}  // namespace engine
