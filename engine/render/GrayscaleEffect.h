// GrayscaleEffect: blends the picture towards its luminance; 0 is full colour, 1 fully grey.
#pragma once
#include "engine/render/ImageEffect.h"

namespace engine {

class GrayscaleEffect : public ImageEffect {
public:
    float strength = 1.f;

    const char* ShaderName() const override { return Shaders::Grayscale; }
    void WriteParameters(Material& m) const override { m.SetFloat("_Strength", strength); }
    bool IsIdentity() const override { return strength <= 0.f; }
};

}  // namespace engine
