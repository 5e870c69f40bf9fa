// GunCurve: a gun's recoil curve over time, piecewise linear between keys, the ends held.
#pragma once
#include <glm/glm.hpp>
#include <vector>

struct GunCurve {
    std::vector<glm::vec2> keys;  // (time, value), in time order

    float Evaluate(float t) const {
        if (keys.empty()) return 0.f;
        if (t <= keys.front().x) return keys.front().y;
        for (size_t i = 1; i < keys.size(); ++i)
            if (t <= keys[i].x) {
                const glm::vec2 a = keys[i - 1], b = keys[i];
                float span = b.x - a.x;
                return span > 0 ? a.y + (b.y - a.y) * (t - a.x) / span : b.y;
            }
        return keys.back().y;
    }
};
