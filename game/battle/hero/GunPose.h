// GunPose: shows the arms' state on a gun model made of rigid parts: each state has a pose (the
// gun lowered to reload, raised to the eye when zoomed, kicked back when firing) applied to the
// model's parts around its grip, and the fire states' "Shot" event plays the gun's shot sound.
#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
class Transform;
}  // namespace engine

class GunPose : public engine::Component {
public:
    glm::vec3 pivot{0.f};      // the grip, in the model's space
    glm::vec3 zoomShift{0.f};  // moves the sights to the eye when zoomed
    std::string shotSound;     // "Audio/..." clip of one shot

    // The pose of a state: a shift and a turn (degrees) of the whole model around the grip.
    struct Pose {
        glm::vec3 shift{0.f};
        glm::vec3 turn{0.f};
    };
    static Pose PoseOf(const std::string& state, const glm::vec3& zoomShift);

protected:
    void Start() override;
    void LateUpdate() override;
    void OnEnable() override;

private:
    void Apply(const Pose& pose);
    // The arms' animator as GetComponent finds it, asked for again only once the one found is gone
    // or going: later animators come after it in the component list.
    engine::Animator* Arms();
    struct Rest {
        engine::Ref<engine::Transform> part;
        glm::vec3 position;
        glm::quat rotation;
    };
    std::vector<Rest> rest_;
    std::string shown_;
    engine::Ref<engine::Animator> arms_;
};
