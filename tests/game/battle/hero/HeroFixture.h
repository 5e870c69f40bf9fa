// A headless battle scene for the hero: the state holders as the first scene makes them, ground,
// the seven planks, the parent of loose tracers and the hero's rig, its gun chosen by the test.
#pragma once
#include <array>
#include <functional>

#include "battle/hero/CharacterControllerr.h"
#include "battle/hero/HeroRig.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "foundation/MediumManager.h"
#include "foundation/SaveData.h"
#include "foundation/SaveManager.h"
#include "support/HeadlessWorld.h"

// Build has to run before Aim or any use of hero_: it loads the scene whose callback sets the
// pointer.
class HeroFixture : public HeadlessWorld {
protected:
    void SetUp() override {
        HeadlessWorld::SetUp();
        engine::Layers::SetName(8, "Enemy");
        engine::Layers::SetName(12, "LeftFoot");
        HeroRig::RegisterTemplates();
    }

    // Loads a scene with the hero holding `mainGun` (and `subGun`); `extra` adds to the scene.
    CharacterControllerr* Build(int mainGun = 2, int subGun = 0, std::function<void()> extra = {}) {
        // The arguments are captured by value, so the stored callback stays valid after Build
        // returns. Each call registers under the same name and loads again, which lets a test
        // build several heroes in a row.
        engine::SceneManager::Register("HeroTest", [=, this](engine::Scene&) {
            // Both holders come first, because the lines below already reach their data through
            // Instance().
            engine::GameObject::Create("SaveManager")->AddComponent<SaveManager>();
            engine::GameObject::Create("MediumManager")->AddComponent<MediumManager>();
            MediumManager::Instance()->SelectWave = 1;
            SaveData::Instance()->mainWeaponID = mainGun;
            SaveData::Instance()->subWeaponID = subGun;
            auto* ground =
                engine::CreatePrimitive(engine::PrimitiveType::Box, "Earth", {0.4f, 0.5f, 0.3f, 1});
            ground->SetTag("Earth");
            // For a unit box, a height of 10 centred at -5 puts the surface at y = 0, and a depth
            // of 4000 centred at 2000 covers z from 0 to 4000.
            ground->GetTransform()->SetPosition({0, -5, 2000});
            ground->GetTransform()->SetLocalScale({4000, 10, 4000});
            ground->AddComponent<engine::BoxCollider>();
            auto* pool = engine::GameObject::Create("BulletPool");
            auto shared = engine::Material::Create(engine::Shaders::Lit, {0.6f, 0.4f, 0.2f, 1});
            std::array<engine::GameObject*, 7> planks{};
            for (int i = 0; i < 7; ++i) {
                planks[i] = engine::CreatePrimitive(engine::PrimitiveType::Box, "Plank", {1, 1, 1, 1});
                planks[i]->GetComponent<engine::MeshRenderer>()->SetMaterial(shared);
                // Centres run from x = -150 to 150, so plank 3 stands at 0. A width of 40 on a
                // spacing of 50 leaves gaps of 10.
                planks[i]->GetTransform()->SetPosition({-150.f + 50 * i, 60, 120});
                planks[i]->GetTransform()->SetLocalScale({40, 100, 5});
            }
            auto* rig = engine::Templates::Instantiate(HeroRig::RigPath);
            rig->GetTransform()->SetPosition({0, 100, 0});
            hero_ = rig->GetComponent<CharacterControllerr>();
            HeroRig::Wire(hero_, pool, planks);
            if (extra) extra();
            // Switched on after Wire and `extra`, so that whatever runs on activation finds its
            // references filled in.
            rig->SetActive(true);
        });
        engine::SceneManager::LoadSceneImmediate("HeroTest");
        Step(1);
        return hero_;
    }

    // Turns the hero so its fire point looks at `target`.
    void Aim(const glm::vec3& target) {
        engine::Transform* t = hero_->GetTransform();
        glm::vec3 eye = hero_->FirePoint->GetTransform()->Position();
        glm::vec3 d = glm::normalize(target - eye);
        // Yaw is measured from +z towards +x: a target straight along +x gives 90 degrees.
        float yaw = glm::degrees(std::atan2(d.x, d.z));
        // Negated because a positive turn about x looks down: a direction with y = 0.5 gives a
        // pitch of -30.
        float pitch = -glm::degrees(std::asin(d.y));
        t->SetLocalEulerAngles({pitch, yaw, 0});
    }

    // Set inside Build's scene callback before `extra` runs, so `extra` may use it. The scene owns
    // the object, and a further Build replaces the pointer.
    CharacterControllerr* hero_ = nullptr;
};
