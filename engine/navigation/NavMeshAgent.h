// NavMeshAgent: walks its object's root along nav mesh paths towards a destination, accelerating
// to its speed, turning at its angular speed and stopping at the stopping distance. While
// disabled it leaves the transform alone.
#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

class NavMeshAgent : public Component {
public:
    float Speed() const { return speed_; }
    void SetSpeed(float s) { speed_ = s > 0 ? s : 0.f; }
    float Acceleration() const { return acceleration_; }
    void SetAcceleration(float a) { acceleration_ = a > 0 ? a : 0.f; }
    float AngularSpeed() const { return angularSpeed_; }  // degrees per second
    void SetAngularSpeed(float a) { angularSpeed_ = a; }
    float StoppingDistance() const { return stoppingDistance_; }
    void SetStoppingDistance(float d) { stoppingDistance_ = d > 0 ? d : 0.f; }

    // Plans a path; false when the agent or the destination is off the mesh.
    bool SetDestination(const glm::vec3& target);
    const glm::vec3& Destination() const { return destination_; }
    void ResetPath();
    bool HasPath() const { return !corners_.empty(); }
    // Along the path from the agent to its end; 0 without a path.
    float RemainingDistance() const;
    const std::vector<glm::vec3>& Corners() const { return corners_; }
    bool IsStopped() const { return stopped_; }
    void SetStopped(bool on) { stopped_ = on; }

    const glm::vec3& Velocity() const { return velocity_; }
    // The agent's own position, which the transform follows while UpdatePosition is on.
    const glm::vec3& NextPosition() const { return position_; }
    void SetNextPosition(const glm::vec3& p);
    bool UpdatePosition() const { return updatePosition_; }
    void SetUpdatePosition(bool on) { updatePosition_ = on; }
    bool UpdateRotation() const { return updateRotation_; }
    void SetUpdateRotation(bool on) { updateRotation_ = on; }
    // Moves the agent (and its object) to the mesh point nearest `p`; the path is dropped.
    bool Warp(const glm::vec3& p);
    bool IsOnNavMesh() const { return onMesh_; }
    // Avoiding agents keep `radius` apart from each other; a moving agent goes round a standing
    // one. Off by default: it costs time and the game's zombies queue by their own rules.
    bool Avoidance() const { return avoidance_; }
    void SetAvoidance(bool on) { avoidance_ = on; }
    float Radius() const { return radius_; }
    void SetRadius(float r) { radius_ = r > 0 ? r : 0.f; }
    // Moves the agent by `offset` on the mesh (the avoidance step).
    void Nudge(const glm::vec3& offset);

    // One movement step; called by the nav mesh service.
    void Step(float dt);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void PlaceOnMesh(const glm::vec3& p);
    // False when the transform already stands there; `readBack` records where it went.
    bool WriteTransform(bool readBack = true);
    void Turn(float dt);

    float speed_ = 3.5f;
    float acceleration_ = 8.f;
    float angularSpeed_ = 120.f;
    float stoppingDistance_ = 0.f;
    bool stopped_ = false;
    bool updatePosition_ = true;
    bool updateRotation_ = true;
    bool onMesh_ = false;
    bool avoidance_ = false;
    float radius_ = 0.5f;
    bool hasDestination_ = false;
    glm::vec3 destination_{0.f};
    glm::vec3 position_{0.f};
    glm::vec3 velocity_{0.f};
    glm::vec3 written_{0.f};  // where this agent last put the transform
    std::vector<glm::vec3> corners_;
    size_t corner_ = 0;
};

}  // namespace engine
