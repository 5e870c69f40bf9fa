// InputConfiguration: a named, ordered list of axes; the unit a player is given and a file stores.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "fpframework/input/AxisConfiguration.h"

namespace Korvane {

class InputConfiguration {
public:
    InputConfiguration() : InputConfiguration("New Configuration") {}
    explicit InputConfiguration(std::string configurationName) : name(std::move(configurationName)) {}

    std::string name;
    // Axes are shared: the manager's tables and the list hold the same objects.
    std::vector<std::shared_ptr<AxisConfiguration>> axes;
    bool isExpanded = false;  // editor display state only

    static std::shared_ptr<InputConfiguration> Duplicate(const InputConfiguration& source);
};

using InputConfigurationList = std::vector<std::shared_ptr<InputConfiguration>>;

}  // namespace Korvane
