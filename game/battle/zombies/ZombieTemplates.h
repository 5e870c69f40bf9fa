// ZombieTemplates: the 58 zombie templates "Prefabs/Enemy/<kind>", built in code from one table
// (class, body plan, tints, height) and each kind's clip bank, derived from its table row.
#pragma once
#include <string>
#include <vector>

#include "engine/animation/AnimationClip.h"

namespace engine {
class GameObject;
}
class ZombiesData;

class ZombieTemplates {
public:
    // Registers every template; the scenes' registration calls it once.
    static void RegisterAll();
    // The zombie ids with a template, in table order.
    static std::vector<int> Ids();
    // Builds the template of `id` (none for an unknown id).
    static engine::GameObject* Build(int id);
    // The clips of the kind's model bank (named after the kind); `row` may be none.
    static std::vector<engine::ClipSpec> ClipsFor(int id, const ZombiesData* row);
    // Takes the events installed at births off every kind's clips and zeroes the strike counts
    // (a new battle installs its own).
    static void ClearClipEvents();
    // Standing height of the kind in world units, before the row's Scale.
    static float Height(int id);
};
