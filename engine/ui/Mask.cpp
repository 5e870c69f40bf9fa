/*
 * Tests pointers against the mask's own rectangle, which Awake adds when the object has none, so
 * Contains normally finds it already there.
 */
#include "engine/ui/Mask.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

void Mask::Awake() { RectTransform::Of(GetGameObject()); }

bool Mask::Contains(const glm::vec2& screen, const ScreenProjection* camera) const {
    return RectTransformUtility::RectangleContainsScreenPoint(RectTransform::Of(GetGameObject()), screen,
                                                              camera);
}

}  // namespace engine
