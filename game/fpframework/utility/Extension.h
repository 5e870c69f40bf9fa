// Extension: small shared helpers of the framework: random spawn points, a key scan, a text and a
// number function.
#pragma once
#include <glm/glm.hpp>
#include <string>
#include <string_view>

#include "engine/input/KeyCode.h"

namespace Korvane::Utility {

class Extension {
public:
    // x spans `weight`, z spans `lenght`, both centred and inclusive; drawn x first.
    static glm::vec3 RandomPositionInRectangle(const glm::vec3& center, float lenght, float weight);
    static glm::vec3 RandomPositionInCircle(const glm::vec3& center, float radius);
    // A blank before every capital that follows something other than a blank ("MaxHealth" ->
    // "Max Health").
    static std::string AddSpaces(std::string_view text);
    static float GetPersent(float value, float maxValue);
    // The lowest key code that went down this frame, or None.
    static engine::KeyCode GetPressedKey();
};

}  // namespace Korvane::Utility
