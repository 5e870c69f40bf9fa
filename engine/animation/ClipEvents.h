// Clip event delivery: a component that hears clip events implements ClipEventReceiver, usually
// through a ClipEventTable, a fixed table from event names to its member functions. Events whose
// name is not in the table are dropped; nothing is ever looked up by an arbitrary name.
#pragma once
#include <initializer_list>
#include <string_view>
#include <vector>

#include "engine/animation/AnimationClip.h"

namespace engine {

class ClipEventReceiver {
public:
    virtual ~ClipEventReceiver() = default;
    virtual void OnClipEvent(const AnimationEvent& e) = 0;
};

template <class T>
class ClipEventTable {
public:
    struct Entry {
        Entry(std::string_view n, void (T::*f)(float)) : name(n), withFloat(f) {}
        Entry(std::string_view n, void (T::*f)()) : name(n), plain(f) {}
        std::string_view name;
        void (T::*withFloat)(float) = nullptr;
        void (T::*plain)() = nullptr;
    };
    ClipEventTable(std::initializer_list<Entry> entries) : entries_(entries) {}

    // Calls the handler named by the event; false when the table has none.
    bool Dispatch(T& target, const AnimationEvent& e) const {
        for (const Entry& entry : entries_)
            if (entry.name == e.functionName) {
                if (entry.withFloat)
                    (target.*entry.withFloat)(e.floatParameter);
                else
                    (target.*entry.plain)();
                return true;
            }
        return false;
    }

private:
    std::vector<Entry> entries_;
};

}  // namespace engine
