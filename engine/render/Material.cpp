/*
 * Answers questions about a material by name: whether a shader is built in, what a named value
 * holds, and whether the material belongs in the blended pass. Shader names are compared by their
 * text, and neither the constructor nor Create checks them.
 */
#include "engine/render/Material.h"

namespace engine {

Material::Material(std::string shader, const glm::vec4& color) : shader_(std::move(shader)), color_(color) {}

std::shared_ptr<Material> Material::Create(const std::string& shader, const glm::vec4& color) {
    return std::make_shared<Material>(shader, color);
}

bool Material::IsKnownShader(const std::string& name) {
    for (const char* s :
         {Shaders::Lit, Shaders::Unlit, Shaders::Sprite, Shaders::UI, Shaders::Spotlight, Shaders::Grayscale,
          Shaders::LensDistortion, Shaders::WhiteBalance, Shaders::Vignette, Shaders::ChromaticAberration})
        if (name == s) return true;
    return false;
}

// Looking up with find adds no entry, so asking for a missing name does not make HasFloat true
// later. A stored 0 comes back as 0, not as the fallback.
float Material::GetFloat(const std::string& name, float fallback) const {
    auto it = floats_.find(name);
    return it == floats_.end() ? fallback : it->second;
}

glm::vec4 Material::GetVector(const std::string& name, const glm::vec4& fallback) const {
    auto it = vectors_.find(name);
    return it == vectors_.end() ? fallback : it->second;
}

// The alpha limit sits just below 1: 0.9995 still counts as opaque, 0.99 does not.
bool Material::Transparent() const { return shader_ == Shaders::Sprite || color_.a < 0.999f; }

}  // namespace engine
