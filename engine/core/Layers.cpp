/*
 * Keeps one process-wide table of layer names, built on first use, and turns names into indices
 * and bit masks by scanning it.
 */
#include "engine/core/Layers.h"

#include <array>

namespace engine {
namespace {
std::array<std::string, Layers::kCount>& Table() {
    static std::array<std::string, Layers::kCount> names = [] {
        std::array<std::string, Layers::kCount> n;
        n[0] = "Default";
        return n;
    }();
    return names;
}
}  // namespace

const std::string& Layers::Name(int layer) {
    static const std::string empty;
    return layer >= 0 && layer < kCount ? Table()[layer] : empty;
}

void Layers::SetName(int layer, const std::string& name) {
    if (layer >= 0 && layer < kCount) Table()[layer] = name;
}

int Layers::NameToLayer(const std::string& name) {
    // Unnamed layers hold empty strings, so without this check an empty name would match the first
    // of them, layer 1 in a fresh table.
    if (name.empty()) return -1;
    for (int i = 0; i < kCount; ++i)
        if (Table()[i] == name) return i;
    return -1;
}

LayerMask Layers::Mask(std::initializer_list<std::string> names) {
    LayerMask m = 0;
    // An unknown name gives -1, for which Bit returns 0.
    for (const auto& n : names) m |= Bit(NameToLayer(n));
    return m;
}

LayerMask Layers::AllBut(std::initializer_list<std::string> names) { return ~Mask(names); }

void Layers::Reset() {
    for (auto& n : Table()) n.clear();
    Table()[0] = "Default";
}

}  // namespace engine
