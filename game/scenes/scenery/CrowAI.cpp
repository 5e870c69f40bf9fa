/*
 * Steers a crow by forces. CalcForce runs on a timer and leaves its total in sumForce; Update
 * applies that same total every frame until the next calculation, turning velocity into rotation
 * and position. Start launches the timer and, after a random delay, the animation.
 */
#include "scenes/scenery/CrowAI.h"

#include "engine/animation/ClipPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "scenes/SceneMath.h"

namespace {
// A neighbour nearer than this counts as standing on the crow: no direction to push away in.
constexpr float kSameSpot = 1e-4f;
}  // namespace

void CrowAI::Start() { StartRoutine(StartRoutineBody()); }

engine::Routine CrowAI::StartRoutineBody() {
    // Saved before forces change velocity; CalcForce later pulls the crow back towards this value.
    startVector3 = velocity;
    StartRoutine("CalcForce", RepeatCalcForce());
    animatio = GetGameObject()->GetComponentInChildren<engine::ClipPlayer>();
    // Each crow draws its own delay, so a flock does not flap in step.
    co_await engine::WaitSeconds(engine::Random::RangeFloat(0.f, animRandom));
    if (engine::ClipPlayer* a = animatio.Get()) a->Play();
    GetTransform()->SetLocalPosition({0.f, 0.f, 0.f});
}

// The engine's repeating invocation by name: at once, then every chechInterval seconds.
engine::Routine CrowAI::RepeatCalcForce() {
    for (;;) {
        CalcForce();
        co_await engine::WaitSeconds(chechInterval);
    }
}

// Takes any object with a collider inside the sphere, not just crows, and leaves out the crow
// itself. The list is rebuilt on every call.
void CrowAI::Neighbours(float radius, std::vector<engine::Ref<engine::GameObject>>& out) const {
    out.clear();
    const engine::GameObject* self = GetGameObject();
    for (engine::Collider* c : engine::Physics::OverlapSphere(GetTransform()->Position(), radius)) {
        engine::GameObject* g = c ? c->GetGameObject() : nullptr;
        if (!g || g == self) continue;
        out.emplace_back(g);
    }
}

void CrowAI::CalcForce() {
    sumForce = separationFirce = alignmentForce = cohesionForce = glm::vec3(0.f);
    engine::Transform* t = GetTransform();
    const glm::vec3 at = t->Position();
    const glm::vec3 forward = t->Forward();

    Neighbours(separationDistance, seaprationNeighbors);
    for (const auto& ref : seaprationNeighbors) {
        engine::GameObject* g = ref.Get();
        if (!g) continue;
        glm::vec3 d = at - g->GetTransform()->Position();
        float len = glm::length(d);
        if (len < kSameSpot) continue;
        // The first division makes a unit direction, the second weakens it with distance: a
        // neighbour 2 units away pushes with 0.5, one at half a unit with 2.
        separationFirce += d / len / len;
    }
    if (!seaprationNeighbors.empty()) {
        separationFirce *= separationWeight;
        sumForce += separationFirce;
    }

    Neighbours(alignmentDistance, alignmentNeighbors);
    if (!alignmentNeighbors.empty()) {
        glm::vec3 a{0.f}, c{0.f};
        for (const auto& ref : alignmentNeighbors)
            if (engine::GameObject* g = ref.Get()) {
                a += g->GetTransform()->Forward();
                c += g->GetTransform()->Position();
            }
        // The empty test above keeps this divisor from being zero.
        const float n = static_cast<float>(alignmentNeighbors.size());
        // The difference between the neighbours' average heading and the crow's own, so it
        // vanishes once they agree.
        alignmentForce = (a / n - forward) * alignmentWeight;
        sumForce += alignmentForce;
        // A random push along world x, applied only when there are neighbours.
        sumForce += glm::vec3(engine::Random::RangeFloat(10.f, 30.f), 0.f, 0.f);
        // Points to the neighbours' centre and grows with distance: a centre 4 units away gives a
        // force of 4 at weight 1.
        cohesionForce = (c / n - at) * conhesionWeight;
        sumForce += cohesionForce;
    }

    // A tenth of the gap to the starting velocity, which keeps the other forces from carrying the
    // crow off for good.
    sumForce += (startVector3 - velocity) * 0.1f;
    // Without a target there is nothing to seek.
    if (engine::Transform* target = targetTranform.Get()) {
        glm::vec3 to = target->Position() - at;
        // Normalizing a zero vector would give NaN, which would then spread into velocity and
        // position.
        if (glm::length(to) > 0.f) sumForce += (glm::normalize(to) - forward) * speed;
    }
}

void CrowAI::Update() {
    const float dt = engine::Time::DeltaTime();
    // With a sumForce of 10, m at 1 and a 0.02 s frame, velocity gains 0.2.
    velocity += sumForce / m * dt;
    engine::Transform* t = GetTransform();
    // A zero velocity has no direction to look along, so the rotation is kept.
    if (glm::length(velocity) > 0.f)
        t->SetRotation(SceneMath::Lerp(t->Rotation(), SceneMath::LookRotation(velocity), dt));
    t->SetPosition(t->Position() + velocity * dt);
}
