// The house-ad campaign: standing in for a rewarded video or for an interstitial.
#pragma once
#include <cstdint>

enum class CrossCampaign : std::int32_t { reward = 0, interstitial = 1 };
