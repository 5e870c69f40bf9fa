/*
 * Sinks the object by y, hides its children and later brings them back in turn, each moved by its
 * own routine. Start leads to WaitForPlayMove, then to MoveAndShow, which launches one
 * MoveToTarget per piece without waiting for it to arrive.
 */
#include "scenes/effects/MoveUp.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "scenes/effects/Pieces.h"

void MoveUp::Start() {
    // Both are forced here, whatever the scene says.
    CanUp = false;
    waitTime = 0.002f;
    engine::Transform* t = GetTransform();
    t->SetPosition(t->Position() - glm::vec3(0.f, y, 0.f));
    // Appended to whatever the list already holds, so pieces set beforehand are shown as well.
    for (const auto& c : Pieces::ChildrenOf(GetGameObject())) gameObjects.push_back(c);
    StartRoutine("WaitForPlayMove", WaitForPlayMove());
}

engine::Routine MoveUp::WaitForPlayMove() {
    for (const auto& ref : gameObjects)
        if (engine::GameObject* piece = ref.Get()) piece->SetActive(false);
    co_await engine::WaitSeconds(time);
    StartRoutine("MoveAndShow", MoveAndShow());
}

engine::Routine MoveUp::MoveAndShow() {
    const size_t n = gameObjects.size();
    for (size_t k = 0; k < n; ++k) {
        // With CanUp false the order is reversed: three pieces appear as 2, 1, 0.
        engine::Ref<engine::GameObject> ref = gameObjects[CanUp ? k : n - 1 - k];
        if (engine::GameObject* piece = ref.Get()) {
            piece->SetActive(true);
            StartRoutine(MoveToTarget(ref));
        }
        co_await engine::WaitSeconds(waitTime);
    }
}

engine::Routine MoveUp::MoveToTarget(engine::Ref<engine::GameObject> piece) {
    engine::GameObject* p = piece.Get();
    if (!p) co_return;
    // Read after Start has lowered the parent, so adding y gives the height the piece had before.
    // A piece at 10 with y = 5 starts from 5 and heads for 10.
    const glm::vec3 goal = p->GetTransform()->Position() + glm::vec3(x, y, z);
    // Runs for the component's lifetime; past the goal it moves nothing.
    for (;;) {
        p = piece.Get();
        if (!p) co_return;
        engine::Transform* t = p->GetTransform();
        glm::vec3 at = t->Position();
        // The step is per frame, not per second, so the rise is quicker at a higher frame rate.
        if (goal.y > at.y) at.y += speed;
        if (goal.x > at.x) at.x += speed;
        if (goal.z > at.z) at.z += speed;
        t->SetPosition(at);
        co_await engine::NextFrame();
    }
}
