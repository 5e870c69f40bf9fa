// The lobby tab to open on the next lobby entry.
#pragma once
#include <cstdint>

enum class TaggleEnum : std::int32_t { MainContent = 0, Weapon = 1, Skill = 2, Prop = 3, Shop = 4 };
