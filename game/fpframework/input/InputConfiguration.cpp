/*
 * Makes deep copies of configurations: the axes are duplicated as well, so editing a copy leaves
 * the source's axes alone.
 */
#include "fpframework/input/InputConfiguration.h"

namespace Korvane {

std::shared_ptr<InputConfiguration> InputConfiguration::Duplicate(const InputConfiguration& source) {
    auto copy = std::make_shared<InputConfiguration>(source.name);
    copy->axes.reserve(source.axes.size());
    for (const auto& a : source.axes) copy->axes.push_back(AxisConfiguration::Duplicate(*a));
    return copy;
}

}  // namespace Korvane
