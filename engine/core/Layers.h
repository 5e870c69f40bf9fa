// Layers: the engine-wide table of the 32 layer names and layer masks built from them.
#pragma once
#include <cstdint>
#include <initializer_list>
#include <string>

namespace engine {

using LayerMask = uint32_t;
constexpr LayerMask kAllLayers = 0xFFFFFFFFu;

class Layers {
public:
    static constexpr int kCount = 32;
    // "" for an unnamed layer or one out of range.
    static const std::string& Name(int layer);
    // Ignored outside 0..31.
    static void SetName(int layer, const std::string& name);
    // The layer with this name, or -1.
    static int NameToLayer(const std::string& name);
    // The layers with these names; unknown names add nothing.
    static LayerMask Mask(std::initializer_list<std::string> names);
    // Every layer but the named ones ("all but Enemy").
    static LayerMask AllBut(std::initializer_list<std::string> names);
    static LayerMask Bit(int layer) { return layer >= 0 && layer < kCount ? (1u << layer) : 0u; }
    // Back to the built-in table: only layer 0, "Default", is named.
    static void Reset();
};

}  // namespace engine
