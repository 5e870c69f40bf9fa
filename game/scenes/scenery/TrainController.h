// TrainController: a train that sets off from the same place every 50 s; each run takes 12 s.
#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/routine/Routine.h"

namespace engine {
class AudioSource;
}

class TrainController : public engine::Component {
public:
    engine::Ref<engine::GameObject> LastPos;
    glm::vec3 InitPos{0.f};
    engine::Ref<engine::AudioSource> ass;

    engine::Routine Move();

protected:
    void Start() override;
};
