// Renderer: base of the components that put something into a camera's view (meshes, sprites,
// blob shadows, particles, trails). The render service gathers them every frame.
#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/render/Material.h"

namespace engine {

class Renderer : public Component {
public:
    const std::shared_ptr<Material>& GetMaterial() const { return material_; }
    void SetMaterial(std::shared_ptr<Material> m) { material_ = std::move(m); }
    // A material of its own, so that colour changes do not reach other users of a shared one.
    Material& OwnMaterial();

    // Among transparent items: higher draws later, before distance sorting.
    int sortingOrder = 0;

private:
    std::shared_ptr<Material> material_;
    bool ownsMaterial_ = false;
};

}  // namespace engine
