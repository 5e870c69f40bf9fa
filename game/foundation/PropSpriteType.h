// Attribute icons; a value's name is its picture under "Prefabs/PropSprite/".
#pragma once
#include <cstdint>

#include "foundation/EnumNames.h"

#define PROPSPRITETYPE_VALUES(X) X(Fire, 0) X(Bullet, 1) X(Speed, 2) X(Reload, 3)
enum class PropSpriteType : std::int32_t { PROPSPRITETYPE_VALUES(GAME_ENUM_VALUE) };
GAME_ENUM_NAMES(PropSpriteType, PROPSPRITETYPE_VALUES)
