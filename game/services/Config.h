// NetEngine::Config: network constants of the online layer; the addresses and ids are settings
// ("services.loginURL", "services.analyticsAppId", "services.channelId"). Nothing reads them.
#pragma once
#include <string>

namespace NetEngine {

class Config {
public:
    static std::string loginURL();
    static inline const std::string CN = "cn";
    static inline const std::string ZH = "zh";
    static inline const std::string EN = "en";
    static inline const std::string TW = "tw";
    static inline const std::string VER = "1.0.0";
    static std::string analyticsAppId();
    static std::string channelId();
};

}  // namespace NetEngine
