#include "engine/core/Object.h"

#include <cstddef>

namespace engine {

// Slot 0 is never used so that a zero id means "no object".
struct SlotTable {
    std::vector<Object::HandleSlot> slots = std::vector<Object::HandleSlot>(1);
    // Points the inline lookup at the storage after it moved.
    void Publish() {
        Object::slotData_ = slots.data();
        Object::slotCount_ = static_cast<uint32_t>(slots.size());
    }
};
namespace {
SlotTable table;
auto& slots = table.slots;
std::vector<uint32_t> freeSlots;
}  // namespace

Object::Object() {
    if (!freeSlots.empty()) {
        id_ = freeSlots.back();
        freeSlots.pop_back();
    } else {
        id_ = static_cast<uint32_t>(slots.size());
        slots.push_back({});
        table.Publish();
    }
    HandleSlot& s = slots[id_];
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

}  // namespace engine
