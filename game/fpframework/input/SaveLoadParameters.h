// SaveLoadParameters: what the input manager saves and loads: its configurations and the names of
// the configurations the four players start with (empty for none).
#pragma once
#include <memory>
#include <string>

#include "fpframework/input/InputConfiguration.h"

namespace Korvane {

struct SaveLoadParameters {
    std::shared_ptr<InputConfigurationList> inputConfigurations = std::make_shared<InputConfigurationList>();
    std::string playerOneDefault;
    std::string playerTwoDefault;
    std::string playerThreeDefault;
    std::string playerFourDefault;
};

// Writes the parameters somewhere; false when it could not (the fault is logged).
class IInputSaver {
public:
    virtual ~IInputSaver() = default;
    virtual bool Save(const SaveLoadParameters& parameters) = 0;
};

// Reads parameters back. A failed read answers false with the fault logged; a reader that has
// nothing to give answers true and leaves `out` empty.
class IInputLoader {
public:
    virtual ~IInputLoader() = default;
    virtual bool Load(std::shared_ptr<SaveLoadParameters>& out) = 0;
    // The first configuration of that name, or none (also for a failed read).
    virtual std::shared_ptr<InputConfiguration> LoadSelective(const std::string& inputConfigName) = 0;
};

}  // namespace Korvane
