/*
 * Holds refs to its toggles and switches the rest off when one turns on.
 */
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/ui/Toggle.h"

namespace engine {

void ToggleGroup::Register(Toggle* t) {
    // Keeps a toggle from being listed twice.
    Unregister(t);
    toggles_.push_back(t);
}

void ToggleGroup::Unregister(Toggle* t) {
    // Refs that have become empty are swept out as well.
    std::erase_if(toggles_, [t](const Ref<Toggle>& r) { return !r || r.Get() == t; });
}

void ToggleGroup::NotifyToggleOn(Toggle* on) {
    // Toggles returns a copy, so listeners may register or unregister during the loop.
    for (Toggle* t : Toggles())
        if (t != on) t->SetIsOn(false);
}

bool ToggleGroup::AnyTogglesOn() const {
    auto all = Toggles();
    return std::any_of(all.begin(), all.end(), [](Toggle* t) { return t->IsOn(); });
}

std::vector<Toggle*> ToggleGroup::Toggles() const {
    std::vector<Toggle*> out;
    for (auto& r : toggles_)
        if (Toggle* t = r.Get()) out.push_back(t);
    return out;
}

}  // namespace engine
