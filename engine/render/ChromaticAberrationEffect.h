// ChromaticAberrationEffect: parts red and blue along the radius, more towards the edges; 0 leaves
// the picture, 1 is the widest split.
#pragma once
#include "engine/render/ImageEffect.h"

namespace engine {

class ChromaticAberrationEffect : public ImageEffect {
public:
    float intensity = 0.f;

    const char* ShaderName() const override { return Shaders::ChromaticAberration; }
    void WriteParameters(Material& m) const override { m.SetFloat("_Intensity", intensity); }
    bool IsIdentity() const override { return intensity <= 0.f; }
};

}  // namespace engine
