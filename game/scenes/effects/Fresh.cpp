/*
 * Reveals the group's children in order, piece i at about StartTime + i * FreshTime. The pieces
 * have to be inactive beforehand, because nothing here hides them.
 */
#include "scenes/effects/Fresh.h"

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/ParticleSystem.h"
#include "scenes/effects/Pieces.h"

void Fresh::Start() {
    GroupList = Pieces::ChildrenOf(Group.Get());
    StartRoutine("WaitToFresh", WaitToFresh());
}

engine::Routine Fresh::WaitToFresh() {
    co_await engine::WaitSeconds(StartTime);
    for (size_t i = 0; i < GroupList.size(); ++i) {
        if (engine::GameObject* piece = GroupList[i].Get()) {
            piece->SetActive(true);
            // Runs as a routine of its own, so a long EffectTime does not hold up the next piece.
            StartRoutine(AddEffect(piece));
        }
        // Also waited for a piece that is gone, which keeps the rhythm of the others.
        co_await engine::WaitSeconds(FreshTime);
    }
}

engine::Routine Fresh::AddEffect(engine::Ref<engine::GameObject> piece) {
    engine::GameObject* p = piece.Get();
    if (!p) co_return;
    engine::GameObject* fx = engine::Templates::Instantiate(
        Effect, p->GetTransform()->Position() + glm::vec3(x, y, z), glm::quat(1.f, 0.f, 0.f, 0.f));
    if (!fx) co_return;
    // Held as a reference over the wait, because the effect may be destroyed by something else
    // before EffectTime is up.
    engine::Ref<engine::GameObject> effect = fx;
    if (auto* ps = fx->GetComponentInChildren<engine::ParticleSystem>()) ps->Play();
    co_await engine::WaitSeconds(EffectTime);
    if (engine::GameObject* e = effect.Get()) engine::Destroy(e);
}
