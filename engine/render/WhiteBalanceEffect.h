// WhiteBalanceEffect: each channel against a reference white whose neutral value is 128/255.
// At the neutral reference nothing changes; below it the channel moves towards white (a reference
// of 0 burns the picture out to white), above it the channel darkens by neutral / reference.
#pragma once
#include <glm/glm.hpp>

#include "engine/render/ImageEffect.h"

namespace engine {

class WhiteBalanceEffect : public ImageEffect {
public:
    static constexpr float kNeutral = 128.f / 255.f;
    glm::vec4 referenceWhite{kNeutral, kNeutral, kNeutral, 1.f};

    const char* ShaderName() const override { return Shaders::WhiteBalance; }
    void WriteParameters(Material& m) const override { m.SetVector("_ReferenceWhite", referenceWhite); }
    bool IsIdentity() const override {
        return glm::all(
            glm::lessThan(glm::abs(glm::vec3(referenceWhite) - glm::vec3(kNeutral)), glm::vec3(1e-4f)));
    }
};

}  // namespace engine
