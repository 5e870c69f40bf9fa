// ClickMove: a pointing hint that sits on its target and nudges towards it up-left, shrinking,
// once a second forever.
#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"

class ClickMove : public engine::Component {
public:
    glm::vec3 pos{0.f};
    int clicktwenn = 0;  // not used
    engine::Ref<engine::Transform> _target_obj;

protected:
    void Start() override;
};
