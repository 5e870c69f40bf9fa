// Particle effects of the menus; a value's name is its template under "Prefabs/Particle/".
#pragma once
#include <cstdint>

#include "foundation/EnumNames.h"

// clang-format off
#define PARTICLETYPE_VALUES(X) \
    X(ClickParticle, 0) \
    X(SlideParticle, 1) \
    X(LevelUpParticle, 2) \
    X(LightRingParticle, 3) \
    X(GreenOpenParticle, 4) \
    X(PurpleOpenParticle, 5) \
    X(BlueOpenParticle, 6) \
    X(OrangeOpenParticle, 7) \
    X(ChooseChangeParticle, 8)
// clang-format on
namespace GameEnum {
enum class ParticleType : std::int32_t { PARTICLETYPE_VALUES(GAME_ENUM_VALUE) };
}  // namespace GameEnum
GAME_ENUM_NAMES(GameEnum::ParticleType, PARTICLETYPE_VALUES)
