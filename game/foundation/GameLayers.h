// The game's physics layers: 8 "Enemy" (zombie roots and anything shots pass) and 12 "LeftFoot"
// (each zombie's one foot collider, found by sphere searches).
#pragma once
#include "engine/core/Layers.h"

class GameLayers {
public:
    static constexpr int Enemy = 8;
    static constexpr int LeftFoot = 12;
    static constexpr engine::LayerMask LeftFootMask = 1u << LeftFoot;  // 4096
    // Names the two layers; the scenes and tests call it before building.
    static void Register() {
        engine::Layers::SetName(Enemy, "Enemy");
        engine::Layers::SetName(LeftFoot, "LeftFoot");
    }
};
