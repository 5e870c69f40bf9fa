#include "engine/core/Object.h"

#include <cstddef>

namespace engine {
namespace {
struct Slot {
    Object* ptr = nullptr;
    uint32_t gen = 0;
};
// Slot 0 is never used so that a zero id means "no object".
std::vector<Slot> slots(1);
std::vector<uint32_t> freeSlots;
}  // namespace

Object::Object() {
    if (!freeSlots.empty()) {
        id_ = freeSlots.back();
        freeSlots.pop_back();
    } else {
        id_ = static_cast<uint32_t>(slots.size());
        slots.push_back({});
    }
    Slot& s = slots[id_];
    ++s.gen;
    s.ptr = this;
    gen_ = s.gen;
}

Object::~Object() {
    slots[id_].ptr = nullptr;
    freeSlots.push_back(id_);
}

void Object::ReuseIdsFromStart() {
    for (std::size_t i = 1; i < slots.size(); ++i)
        if (slots[i].ptr) return;
    freeSlots.clear();
    for (std::size_t i = slots.size() - 1; i >= 1; --i) freeSlots.push_back(static_cast<uint32_t>(i));
}

Object* Object::Lookup(uint32_t id, uint32_t gen) {
    if (id == 0 || id >= slots.size()) return nullptr;
    const Slot& s = slots[id];
    return s.gen == gen ? s.ptr : nullptr;
}

}  // namespace engine
