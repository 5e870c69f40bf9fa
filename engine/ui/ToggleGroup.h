// ToggleGroup: at most one of its toggles is on; with allowSwitchOff false one always is.
#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class Toggle;

class ToggleGroup : public Component {
public:
    bool allowSwitchOff = false;
    void Register(Toggle* t);
    void Unregister(Toggle* t);
    // Turns every other toggle off.
    void NotifyToggleOn(Toggle* t);
    bool AnyTogglesOn() const;
    std::vector<Toggle*> Toggles() const;

private:
    std::vector<Ref<Toggle>> toggles_;
};

}  // namespace engine
