/*
 * Gives a renderer its own material on demand, creating one or copying the shared one.
 */
#include "engine/render/Renderer.h"

namespace engine {

Material& Renderer::OwnMaterial() {
    if (!material_)
        material_ = Material::Create();
    else if (!ownsMaterial_)
        material_ = std::make_shared<Material>(*material_);
    ownsMaterial_ = true;
    return *material_;
}

}  // namespace engine
