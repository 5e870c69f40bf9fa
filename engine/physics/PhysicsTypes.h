// Plain records of the physics layer: hits, contacts, movement flags, force modes, and the
// listener interface through which components hear collisions and triggers.
#pragma once
#include <glm/glm.hpp>
#include <limits>
#include <string>
#include <vector>

namespace engine {

class Collider;
class Rigidbody;
class GameObject;
class Transform;
class CharacterController;

constexpr float kInfiniteDistance = std::numeric_limits<float>::infinity();

// Whether queries report trigger colliders.
enum class QueryTriggers { Collide, Ignore };

enum class ForceMode { Force, Impulse, VelocityChange, Acceleration };

struct RaycastHit {
    Collider* collider = nullptr;
    GameObject* gameObject = nullptr;
    Transform* transform = nullptr;
    Rigidbody* rigidbody = nullptr;
    std::string tag;
    glm::vec3 point{0.f};
    glm::vec3 normal{0.f};
    float distance = 0.f;
};

struct ContactPoint {
    glm::vec3 point{0.f};
    glm::vec3 normal{0.f};  // points towards the receiver of the callback
    float separation = 0.f;
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

// What a collision callback receives: the other side and the contacts.
struct Collision {
    Collider* collider = nullptr;
    GameObject* gameObject = nullptr;
    Rigidbody* rigidbody = nullptr;
    glm::vec3 relativeVelocity{0.f};
    std::vector<ContactPoint> contacts;
};

// Sides of a character mover that touched something during its last move (bit flags).
enum CollisionFlags : int { CollisionNone = 0, CollisionSides = 1, CollisionAbove = 2, CollisionBelow = 4 };

struct ControllerColliderHit {
    CharacterController* controller = nullptr;
    Collider* collider = nullptr;
    GameObject* gameObject = nullptr;
    Rigidbody* rigidbody = nullptr;
    glm::vec3 point{0.f};
    glm::vec3 normal{0.f};
    glm::vec3 moveDirection{0.f};
    float moveLength = 0.f;
};

// Implemented by components that want physics callbacks; the physics world calls every active
// and enabled listener on each object of a pair, at the end of the fixed step.
class PhysicsListener {
public:
    virtual ~PhysicsListener() = default;
    virtual void OnCollisionEnter(const Collision& collision) {}
    virtual void OnCollisionExit(const Collision& collision) {}
    virtual void OnTriggerEnter(Collider* other) {}
    virtual void OnTriggerStay(Collider* other) {}  // every fixed step while overlapping
    virtual void OnTriggerExit(Collider* other) {}
    virtual void OnControllerColliderHit(const ControllerColliderHit& hit) {}
};

}  // namespace engine
