// FortStrikes: how many fortification strikes each road delivered this battle (clip events,
// zombie projectiles, flyers), for the arena's report; reset when a battle's wave reader wakes.
#pragma once

namespace FortStrikes {
enum class Source { Clip, Projectile, Flyer };
void Count(Source source);
int Get(Source source);
void Reset();
}  // namespace FortStrikes
