// ImageEffect: a full-screen pass applied to what its camera drew, in component order.
// Switched by enabling the component; its parameter is a plain field, so tweens can drive it.
#pragma once
#include "engine/core/Component.h"
#include "engine/render/Material.h"

namespace engine {

class ImageEffect : public Component {
public:
    virtual const char* ShaderName() const = 0;
    // Writes the effect's parameters as the shader's named values.
    virtual void WriteParameters(Material& m) const = 0;
    // An effect whose parameter leaves the picture unchanged can be skipped.
    virtual bool IsIdentity() const { return false; }
};

}  // namespace engine
