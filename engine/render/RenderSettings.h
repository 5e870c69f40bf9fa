// RenderSettings: the ambient light and the linear fog of the loaded scene. They return to the
// defaults when a scene is unloaded, so a scene that wants fog sets it when it is built or starts.
#pragma once
#include <glm/glm.hpp>

namespace engine {

enum class FogMode { Linear };

struct RenderSettings {
    static inline glm::vec3 ambientLight{0.35f, 0.35f, 0.38f};
    static inline bool fog = false;
    static inline FogMode fogMode = FogMode::Linear;
    static inline glm::vec3 fogColor{0.5f, 0.5f, 0.5f};
    static inline float fogStartDistance = 0.f;
    static inline float fogEndDistance = 300.f;

    static void Reset();
};

}  // namespace engine
