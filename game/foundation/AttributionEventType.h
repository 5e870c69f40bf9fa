// Attribution event names (700000 to 700048). Only the names the game sends are spelled out;
// a token table may give the other values by number.
#pragma once
#include <cstdint>

#include "foundation/EnumNames.h"

// clang-format off
#define ATTRIBUTIONEVENTTYPE_VALUES(X)                                                  \
    X(stage_start, 700000) X(stage_end, 700001) X(ad, 700002) X(ad_cache_start, 700003) \
    X(ad_cache_end, 700004) X(set_player_id, 700005) X(deeplink, 700006)
// clang-format on
enum class AttributionEventType : std::int32_t { ATTRIBUTIONEVENTTYPE_VALUES(GAME_ENUM_VALUE) };
GAME_ENUM_NAMES(AttributionEventType, ATTRIBUTIONEVENTTYPE_VALUES)
