// VignetteEffect: darkens the picture towards its corners; 0 leaves it, 1 is the darkest.
#pragma once
#include "engine/render/ImageEffect.h"

namespace engine {

class VignetteEffect : public ImageEffect {
public:
    float intensity = 0.f;

    const char* ShaderName() const override { return Shaders::Vignette; }
    void WriteParameters(Material& m) const override { m.SetFloat("_Intensity", intensity); }
    bool IsIdentity() const override { return intensity <= 0.f; }
};

}  // namespace engine
