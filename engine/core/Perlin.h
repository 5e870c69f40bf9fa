// Two-dimensional gradient noise: smooth, continuous, values about 0 to 1 (0.5 on lattice points).
#pragma once

namespace engine {

float PerlinNoise(float x, float y);

}  // namespace engine
