#include "engine/navigation/NavMeshAgent.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/navigation/NavMesh.h"

namespace engine {
namespace {
constexpr float kEpsilon = 1e-4f;

// Transform::EulerToQuat({0, degrees, 0}) bit for bit: its turns about X and Z are by +0, exact
// identities, so only their products are kept.
glm::quat TurnY(float degrees) {
    const glm::quat none(1.f, 0.f, 0.f, 0.f);
    return glm::angleAxis(glm::radians(degrees), glm::vec3(0.f, 1.f, 0.f)) * none * none;
}
}  // namespace

void NavMeshAgent::OnEnable() {
    NavMesh::Get().AddAgent(this);
    // While a scene is being built its ground may not exist yet; the agent finds the mesh later.
    if (World::Get().Building()) {
        onMesh_ = false;
        position_ = written_ = GetTransform()->Position();
        return;
    }
    PlaceOnMesh(GetTransform()->Position());
}

void NavMeshAgent::OnDisable() {
    if (auto* nav = World::Get().FindService<NavMesh>()) nav->RemoveAgent(this);
    velocity_ = glm::vec3(0.f);
}

void NavMeshAgent::PlaceOnMesh(const glm::vec3& p) {
    NavMesh& nav = NavMesh::Get();
    glm::vec3 on;
    float reach = std::max(nav.Settings().agentHeight, nav.Settings().agentRadius * 4.f);
    onMesh_ = nav.SamplePosition(p, &on, reach);
    position_ = onMesh_ ? on : p;
    written_ = GetTransform()->Position();
}

bool NavMeshAgent::SetDestination(const glm::vec3& target) {
    destination_ = target;
    hasDestination_ = true;
    if (!IsActiveAndEnabled()) return false;
    if (!onMesh_) PlaceOnMesh(GetTransform()->Position());
    std::vector<glm::vec3> path;
    if (!NavMesh::Get().FindPath(position_, target, &path)) {
        corners_.clear();
        return false;
    }
    corners_ = std::move(path);
    corner_ = corners_.size() > 1 ? 1 : 0;
    return true;
}

void NavMeshAgent::ResetPath() {
    corners_.clear();
    corner_ = 0;
    hasDestination_ = false;
}

float NavMeshAgent::RemainingDistance() const {
    if (corners_.empty()) return 0.f;
    float d = 0.f;
    glm::vec3 at = position_;
    for (size_t i = corner_; i < corners_.size(); ++i) {
        d += glm::length(corners_[i] - at);
        at = corners_[i];
    }
    return d;
}

void NavMeshAgent::SetNextPosition(const glm::vec3& p) { PlaceOnMesh(p); }

bool NavMeshAgent::Warp(const glm::vec3& p) {
    NavMesh& nav = NavMesh::Get();
    if (!nav.SamplePosition(p, nullptr,
                            std::max(nav.Settings().agentHeight, nav.Settings().agentRadius * 4.f)))
        return false;  // stays where it was
    corners_.clear();
    hasDestination_ = false;
    velocity_ = glm::vec3(0.f);
    PlaceOnMesh(p);
    WriteTransform();
    return true;
}

void NavMeshAgent::Nudge(const glm::vec3& offset) {
    glm::vec3 on;
    if (!NavMesh::Get().SamplePosition(position_ + offset, &on, std::max(radius_, 0.1f) * 2.f)) return;
    position_ = on;
    if (updatePosition_) WriteTransform();
}

bool NavMeshAgent::WriteTransform(bool readBack) {
    // The agent moves the object it sits on, never its parents: zombies stand under a shared
    // group object, which must stay where it is.
    Transform* own = GetTransform();
    glm::vec3 delta = position_ - own->Position();
    if (glm::dot(delta, delta) < kEpsilon * kEpsilon) return false;
    own->SetPosition(own->Position() + delta);
    if (readBack) written_ = own->Position();
    return true;
}

void NavMeshAgent::Turn(float dt) {
    glm::vec2 flat(velocity_.x, velocity_.z);
    if (glm::length(flat) < kEpsilon) return;
    Transform* own = GetTransform();
    glm::vec3 f = own->Forward();
    float current = glm::degrees(std::atan2(f.x, f.z));
    float wanted = glm::degrees(std::atan2(flat.x, flat.y));
    float diff = std::remainder(wanted - current, 360.f);
    float maxTurn = angularSpeed_ * dt;
    float yaw = current + std::clamp(diff, -maxTurn, maxTurn);
    own->SetRotation(TurnY(yaw));
}

void NavMeshAgent::Step(float dt) {
    if (dt <= 0) return;
    // Code moved the transform since the agent last wrote it (or the agent has yet to find the
    // mesh): the agent follows.
    if ((updatePosition_ && glm::length(GetTransform()->Position() - written_) > kEpsilon) ||
        (!onMesh_ && NavMesh::Get().HasMesh())) {
        PlaceOnMesh(GetTransform()->Position());
        if (hasDestination_) SetDestination(destination_);
    }
    float remaining = RemainingDistance();
    if (corners_.empty() || stopped_ || remaining <= stoppingDistance_ + kEpsilon) {
        velocity_ = glm::vec3(0.f);
        return;
    }
    glm::vec3 toCorner = corners_[corner_] - position_;
    float d = glm::length(toCorner);
    glm::vec3 desired = d > kEpsilon ? toCorner / d * speed_ : glm::vec3(0.f);
    glm::vec3 change = desired - velocity_;
    float maxChange = acceleration_ * dt;
    float len = glm::length(change);
    velocity_ += len > maxChange ? change / len * maxChange : change;
    float s = std::min(glm::length(velocity_), speed_);

    // Follow the corners exactly; never closer to the end than the stopping distance.
    float travel = std::min(s * dt, remaining - stoppingDistance_);
    glm::vec3 start = position_;
    while (travel > 0 && corner_ < corners_.size()) {
        glm::vec3 seg = corners_[corner_] - position_;
        float segLen = glm::length(seg);
        if (travel >= segLen) {
            position_ = corners_[corner_];
            travel -= segLen;
            if (corner_ + 1 < corners_.size())
                ++corner_;
            else
                break;
        } else {
            position_ += seg / segLen * travel;
            travel = 0;
        }
    }
    glm::vec3 moved = position_ - start;
    float m = glm::length(moved);
    velocity_ = m > kEpsilon ? moved / m * s : glm::vec3(0.f);
    bool wrote = updatePosition_ && WriteTransform(false);
    if (updateRotation_) Turn(dt);
    // Read back after the turn: a world position does not depend on the rotation, and the
    // matrix built for it is the one the collider sync reads next.
    if (wrote) written_ = GetTransform()->Position();
}

}  // namespace engine
