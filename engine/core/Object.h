// Base of scene objects and components: an id plus generation in a process-wide slot table,
// so that handles can tell a live object from a destroyed one whose slot was reused.
#pragma once
#include <cstdint>
#include <vector>

namespace engine {

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    uint32_t InstanceId() const { return id_; }
    uint32_t Generation() const { return gen_; }
    // Marked for destruction; still reachable until the end of the frame.
    bool IsDestroying() const { return destroying_; }

    // Inline: every handle's read goes through it.
    static Object* Lookup(uint32_t id, uint32_t gen) {
        if (id == 0 || id >= slotCount_) return nullptr;
        const HandleSlot& s = slotData_[id];
        return s.gen == gen ? s.ptr : nullptr;
    }
    // With no object alive, ids are handed out from 1 again (generations keep counting, so a
    // handle kept from before reads as absent).
    static void ReuseIdsFromStart();

protected:
    friend class World;
    bool destroying_ = false;

private:
    struct HandleSlot {
        Object* ptr = nullptr;
        uint32_t gen = 0;
    };
    // The slot table's storage (owned in Object.cpp), plain so that it needs no initialisation order.
    static inline const HandleSlot* slotData_ = nullptr;
    static inline uint32_t slotCount_ = 0;
    friend struct SlotTable;

    uint32_t id_;
    uint32_t gen_;
};

}  // namespace engine
