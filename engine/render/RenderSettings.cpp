/*
 * Restores the ambient light and fog; these values must match the header's initial ones.
 */
#include "engine/render/RenderSettings.h"

namespace engine {

void RenderSettings::Reset() {
    ambientLight = {0.35f, 0.35f, 0.38f};
    fog = false;
    fogMode = FogMode::Linear;
    fogColor = {0.5f, 0.5f, 0.5f};
    fogStartDistance = 0.f;
    fogEndDistance = 300.f;
}

}  // namespace engine
