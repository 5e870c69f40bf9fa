// ResourcePaths: names of default input configurations; no operation reads them.
#pragma once

namespace Korvane {

struct ResourcePaths {
    static constexpr const char* INPUT_ADAPTER_DEFAULT_CONFIG = "input_adapter_default_config";
    static constexpr const char* INPUT_MANAGER_DEFAULT_CONFIG = "input_manager_default_config";
};

}  // namespace Korvane
