/*
 * Builds the battle's effect objects in code and attaches them to the hero. RegisterTemplates
 * stores factories under "Prefabs/Hero/" names and has to run before Wire, which instantiates them
 * by those same names, switches them off and keeps them in the hero's fields. Wire also needs the
 * rocket and LiuDan templates registered and the hero's FirePoint set. An effect whose template
 * gives nothing is left out and the rest are still wired.
 */
#include "battle/hero/HeroEffects.h"

#include <string>

#include "battle/hero/CharacterControllerr.h"
#include "battle/hero/PropTemplates.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Primitives.h"
#include "engine/render/WhiteBalanceEffect.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIFactory.h"

using engine::GameObject;
using engine::PrimitiveType;

namespace {
// Earth's 9.81 m/s² at 100 units to the metre: 9.81 × 100 = 981, negative because y points up.
constexpr float kGravity = -981.f;

engine::ParticleSystem* Particles(GameObject* go, glm::vec4 colour, float size, float speed, float rate,
                                  bool loop, float lifetime) {
    auto* p = go->AddComponent<engine::ParticleSystem>();
    p->playOnAwake = false;
    p->loop = loop;
    // A one-shot emits for 0.2 s, so its rate fixes the size of the burst: BoomParticle gives
    // about 600 × 0.2 = 120 particles. A looping effect settles at rate × lifetime instead, such
    // as 80 × 2 = 160 for ColdParticle.
    p->duration = loop ? 1.f : 0.2f;
    p->startLifetime = lifetime;
    p->startSpeed = speed;
    p->startSize = size;
    p->startColor = colour;
    p->rateOverTime = rate;
    p->coneAngle = 60.f;
    // In world space, particles already emitted stay behind when their emitter moves.
    p->simulationSpace = engine::ParticleSpace::World;
    return p;
}

void Register(const char* name, glm::vec4 colour, float size, float speed, float rate, bool loop,
              float lifetime) {
    // The factory runs after this function has returned, so it captures by copy. `name` is copied
    // only as a pointer, so callers must pass a string that lives on, as the literals below do.
    engine::Templates::Register(std::string("Prefabs/Hero/") + name, [=] {
        GameObject* root = GameObject::Create(name);
        Particles(root, colour, size, speed, rate, loop, lifetime);
        return root;
    });
}

GameObject* Make(const char* name, engine::Transform* parent) {
    GameObject* go = engine::Templates::Instantiate(std::string("Prefabs/Hero/") + name, parent);
    if (go) go->SetActive(false);
    return go;
}

engine::ParticleSystem* ParticlesOf(GameObject* go) {
    return go ? go->GetComponent<engine::ParticleSystem>() : nullptr;
}
}  // namespace

void HeroEffects::RegisterTemplates() {
    Register("BoomParticle", {1.f, 0.55f, 0.1f, 1.f}, 40.f, 400.f, 600.f, false, 0.6f);
    Register("FireBombParticle", {1.f, 0.35f, 0.05f, 1.f}, 30.f, 90.f, 60.f, true, 1.f);
    Register("ColdParticle", {0.8f, 0.9f, 1.f, 0.6f}, 60.f, 80.f, 80.f, true, 2.f);
    Register("InvinParticle", {1.f, 0.85f, 0.2f, 0.8f}, 0.2f, 0.5f, 40.f, true, 0.8f);
    Register("BeHitParticle", {0.6f, 0.5f, 0.35f, 1.f}, 20.f, 120.f, 300.f, false, 0.5f);
    engine::Templates::Register("Prefabs/Hero/Airraids", [] {
        GameObject* root = GameObject::Create("Airraids");
        const glm::vec4 grey{0.45f, 0.48f, 0.5f, 1.f};
        engine::AddPart(root, PrimitiveType::Capsule, "Body", grey, glm::vec3(0.f), {120.f, 120.f, 900.f});
        engine::AddPart(root, PrimitiveType::Box, "Wing", grey, glm::vec3(0.f), {1200.f, 20.f, 220.f});
        engine::AddPart(root, PrimitiveType::Box, "Tail", grey, {0.f, 120.f, -400.f}, {30.f, 240.f, 120.f});
        return root;
    });
}

// Solves parent + local point = fireAt for the parent, which holds while the parent is neither
// rotated nor scaled. For instance, a fire wanted at z 500 with a local z of 20 puts the parent at
// 480.
glm::vec3 HeroEffects::PlankParentAt(glm::vec3 fireAt) {
    return fireAt - CharacterControllerr::kDeathFirePoint;
}

void HeroEffects::Wire(CharacterControllerr* hero, GameObject* fort, GameObject* pool) {
    // Thrown and launched props fall in centimetres.
    engine::Physics::SetGravity({0.f, kGravity, 0.f});
    engine::Transform* poolT = pool ? pool->GetTransform() : nullptr;
    // The rocket copied per shot waits at the fire point, its place the launch point.
    if (hero->FirePoint)
        if ((hero->Rocket =
                 engine::Templates::Instantiate(PropTemplates::RocketPath, hero->FirePoint->GetTransform())))
            hero->Rocket->SetActive(false);
    // The assignment inside the condition stores the copy and tests it at once, so a failed
    // instantiation leaves the field null.
    if ((hero->LiuDan = engine::Templates::Instantiate(PropTemplates::LiuDanPath, poolT))) {
        hero->LiuDan->SetName("LiuDan");
        hero->LiuDan->SetActive(false);
    }
    hero->BoomParticle = Make("BoomParticle", poolT);
    hero->FireBombParticle = Make("FireBombParticle", poolT);
    hero->ColdParticle = Make("ColdParticle", poolT);
    if (GameObject* dust = Make("BeHitParticle", fort ? fort->GetTransform() : nullptr)) {
        dust->GetTransform()->SetLocalPosition(hero->DeathFirePoint);
        // The hero keeps the particle system, not its object, and that object is still inactive at
        // this point.
        hero->BeHitParticle = ParticlesOf(dust);
    }
    if (GameObject* shield = Make("InvinParticle", hero->GetTransform())) {
        // Local to the hero: at HeroRig's scale of 100 this is 50 world units ahead.
        shield->GetTransform()->SetLocalPosition({0.f, 0.f, 0.5f});
        hero->InvinParticle = ParticlesOf(shield);
    }
    hero->Airraids = engine::Templates::Instantiate("Prefabs/Hero/Airraids");
    if (hero->Airraids) {
        hero->Airraids->GetTransform()->SetPosition({0.f, 2500.f, 0.f});
        hero->Airraids->SetActive(false);
    }
    // Relies on the child name that HeroRig gives the first-person camera; without it whiteBalance
    // is not set here.
    if (engine::Transform* cam = hero->GetTransform()->Find("FPCamera")) {
        auto* white = cam->GetGameObject()->AddComponent<engine::WhiteBalanceEffect>();
        white->SetEnabled(false);
        hero->whiteBalance = white;
    }
    // The red far-hit flash over the whole view, on a canvas of its own.
    engine::Canvas* canvas = engine::UIFactory::CreateCanvas("FarBeHitCanvas");
    if (engine::Image* red = engine::UIFactory::CreateImage("FarBeHitImage", canvas->GetGameObject())) {
        red->SetSprite(engine::Resources::LoadSprite("Texture2D/FarBeHit"));
        // The image covers the whole view, so as a raycast target it would catch the input meant
        // for other controls.
        red->SetRaycastTarget(false);
        auto* rect = red->GetGameObject()->GetComponent<engine::RectTransform>();
        // Anchors at opposite corners with a zero size delta stretch the image over its canvas at
        // whatever resolution.
        rect->SetAnchors({0.f, 0.f}, {1.f, 1.f});
        rect->SetSizeDelta({0.f, 0.f});
        red->GetGameObject()->SetActive(false);
        hero->FarBeHitImage = red->GetGameObject();
    }
    GameObject* points = GameObject::Create("Boompoint");
    for (int i = 0; i < 6; ++i) {
        GameObject* p = GameObject::Create("point" + std::to_string(i));
        p->GetTransform()->SetParent(points->GetTransform(), false);
        // Spreads x evenly from -600 to 600 while z cycles through 1500, 1750 and 2000. Point 4
        // lands at x = -600 + 960 = 360 and z = 1500 + 250 = 1750.
        p->GetTransform()->SetLocalPosition({-600.f + 240.f * i, 0.f, 1500.f + 250.f * (i % 3)});
    }
    hero->Boompoint = points;
}
