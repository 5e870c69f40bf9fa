// LensDistortionEffect: barrel (positive) or pincushion (negative) distortion with a blur that
// grows with it towards the edges. The cubic term dominates far from the centre.
#pragma once
#include <cmath>

#include "engine/render/ImageEffect.h"

namespace engine {

class LensDistortionEffect : public ImageEffect {
public:
    float distortion = 0.f;       // quadratic term
    float cubicDistortion = 0.f;  // the term the game tweens
    float blur = 1.f;             // scales the edge blur

    const char* ShaderName() const override { return Shaders::LensDistortion; }
    void WriteParameters(Material& m) const override {
        m.SetFloat("_Distortion", distortion);
        m.SetFloat("_CubicDistortion", cubicDistortion);
        m.SetFloat("_Blur", blur);
    }
    bool IsIdentity() const override { return std::abs(distortion) + std::abs(cubicDistortion) < 1e-6f; }
};

}  // namespace engine
