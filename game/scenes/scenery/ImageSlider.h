// ImageSlider: a glint that slides across a UI element every 2 s, fading in and out.
#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Tween.h"

namespace engine {
class Image;
}

class ImageSlider : public engine::Component {
public:
    glm::vec3 startPos{0.f};
    glm::vec3 endPos{0.f};  // only x is used
    glm::vec4 low{1.f, 1.f, 1.f, 0.f};
    glm::vec4 high{1.f};  // only alpha is used
    engine::Ref<engine::Image> myImage;
    engine::Tween Fade1, Fade2, Move;

    engine::Routine Effect();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void KillTweens();
};
