/*
 * Shared helpers that put an effect in the world and drain health over several frames. Spawn hands
 * back an active object that nothing here destroys, so callers start their own timed cleanup.
 * LoseHealth works through references into its caller's fields, so several hits can drain the same
 * hp side by side.
 */
#include "scenes/prototype/NavalEffects.h"

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Slider.h"

namespace NavalEffects {

engine::GameObject* Spawn(const std::string& path, const glm::vec3& position, const glm::quat& rotation,
                          engine::Transform* parent) {
    if (path.empty()) return nullptr;
    engine::GameObject* go =
        parent ? engine::Templates::Instantiate(path, parent) : engine::Templates::Instantiate(path);
    if (!go) return nullptr;
    go->SetActive(true);
    go->GetTransform()->SetPosition(position);
    go->GetTransform()->SetRotation(rotation);
    if (auto* ps = go->GetComponentInChildren<engine::ParticleSystem>()) ps->Play();
    return go;
}

engine::Routine LoseHealth(float reduceHp, float& hp, const float& totalHp, const bool& die,
                           engine::Ref<engine::Slider> bar, std::function<void()> deathStep) {
    float step = 0.f;
    for (;;) {
        // Covers overlapping hits: once one has run deathStep and die is set, the others end here
        // without a second death.
        if (!(hp > 0.f)) {
            if (!die) deathStep();
            co_return;
        }
        // A reduceHp of 10 passes this test for step 0 to 9, so ten points go.
        if (!(reduceHp > step)) co_return;
        hp -= 1.f;
        step += 1.f;
        if (engine::Slider* s = bar.Get()) s->SetValue(totalHp != 0.f ? hp / totalHp : 0.f);
        if (hp <= 0.f) deathStep();
        co_await engine::NextFrame();
    }
}

}  // namespace NavalEffects
