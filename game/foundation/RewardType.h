// Kinds of reward paid by the wheel, the sign-in calendar and the stage map.
#pragma once
#include <cstdint>

#include "foundation/EnumNames.h"

#define REWARDTYPE_VALUES(X) X(Gold, 1) X(Money, 2) X(Box2, 3) X(Box3, 4) X(Box1, 5) X(Card1, 6) X(Card2, 7)
enum class RewardType : std::int32_t { REWARDTYPE_VALUES(GAME_ENUM_VALUE) };
GAME_ENUM_NAMES(RewardType, REWARDTYPE_VALUES)
