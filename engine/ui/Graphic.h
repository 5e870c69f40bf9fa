// Graphic: a drawn UI rectangle with a colour (alpha included), a raycast-target flag and an
// optional material with named parameters for special shaders. Disabling the component hides
// it and takes it out of hit tests.
#pragma once
#include <glm/glm.hpp>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/IAlphaTarget.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

class Canvas;
class Material;
class RectTransform;
class ScreenProjection;

class Graphic : public Component, public IAlphaTarget {
public:
    const glm::vec4& Color() const { return color_; }
    void SetColor(const glm::vec4& c) { color_ = c; }
    float Alpha() const { return color_.a; }
    void SetAlpha(float a) { color_.a = a; }
    // Fade tweens drive the colour's alpha.
    float TweenAlpha() const override { return color_.a; }
    void SetTweenAlpha(float a) override { color_.a = a; }

    // Multiplied into the drawn colour by an interactive widget's state (pressed, disabled...).
    const glm::vec4& StateTint() const { return tint_; }
    void SetStateTint(const glm::vec4& t) { tint_ = t; }
    // Colour times state tint times the canvas groups' alpha: what is drawn.
    glm::vec4 DrawColor() const;

    bool RaycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool on) {
        if (raycastTarget_ != on) ++targetFlags_;
        raycastTarget_ = on;
    }
    // Rises whenever any graphic's raycast-target flag changes (for caches of hit-test lists).
    static uint64_t TargetFlags() { return targetFlags_; }

    // The renderer's material (engine/render/Material.h); none draws with the default UI shader.
    const std::shared_ptr<Material>& GetMaterial() const { return material_; }
    void SetMaterial(std::shared_ptr<Material> m) { material_ = std::move(m); }

    RectTransform* Rect() const;
    Canvas* GetCanvas() const;
    // Alpha times every canvas group above (up to one that ignores its parents).
    float InheritedAlpha() const;

    // Hit test of this graphic alone: inside its rectangle. Filters and masks are the event system's.
    virtual bool ContainsScreenPoint(const glm::vec2& screen, const ScreenProjection* camera) const;

protected:
    void Awake() override;

private:
    glm::vec4 color_{1.f};
    glm::vec4 tint_{1.f};
    bool raycastTarget_ = true;
    std::shared_ptr<Material> material_;
    mutable Ref<RectTransform> rect_;  // found once: pointer events ask for it every frame
    mutable RectPlane plane_;          // for the hit test of a finger that moves every frame
    static inline uint64_t targetFlags_ = 0;
};

}  // namespace engine
