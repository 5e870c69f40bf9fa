// CrowAI: one crow of a flock; separation, alignment, cohesion, cruise and seek forces are
// recomputed every chechInterval seconds and integrated every frame.
#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "engine/routine/Routine.h"

namespace engine {
class ClipPlayer;
}

class CrowAI : public engine::Component {
public:
    engine::Ref<engine::Transform> targetTranform;
    // Scales the seek force towards the target; it is not the flying speed, which comes from
    // velocity.
    float speed = 3.f;
    glm::vec3 startVector3{0.f};
    // Upper limit in seconds of the random wait before the animation starts.
    float animRandom = 2.f;
    // The value set before Start also becomes the cruise velocity.
    glm::vec3 velocity{0.f, 0.f, 1.f};
    // Divides sumForce in Update, so it must not be zero.
    float m = 1.f;
    // Written by CalcForce and read by Update on every frame in between.
    glm::vec3 sumForce{0.f};
    float separationWeight = 1.f;
    float separationDistance = 3.f;
    std::vector<engine::Ref<engine::GameObject>> seaprationNeighbors;
    glm::vec3 separationFirce{0.f};
    std::vector<engine::Ref<engine::GameObject>> alignmentNeighbors;
    // Also the radius for cohesion, which uses the same neighbour list.
    float alignmentDistance = 6.f;
    float alignmentWeight = 1.f;
    glm::vec3 alignmentForce{0.f};
    float conhesionWeight = 1.f;
    glm::vec3 cohesionForce{0.f};
    float chechInterval = 0.2f;
    engine::Ref<engine::ClipPlayer> animatio;

    void CalcForce();

protected:
    void Start() override;
    void Update() override;

private:
    engine::Routine StartRoutineBody();
    engine::Routine RepeatCalcForce();
    void Neighbours(float radius, std::vector<engine::Ref<engine::GameObject>>& out) const;
};
