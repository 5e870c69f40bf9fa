// SocialSdk: the local stand-in for the social and analytics SDK: initialisation, app
// activation, app events and revenue, each appended to the "social" event log.
#pragma once
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "engine/core/World.h"

namespace engine {

class SocialSdk : public Service {
public:
    static SocialSdk& Get() { return World::Get().GetService<SocialSdk>(); }

    bool IsInitialized() const { return initialized_; }
    // Completes on the next frame, as the real initialisation does.
    void Init(std::function<void()> onInitComplete);
    void ActivateApp();
    void LogAppEvent(const std::string& name, std::optional<float> valueToSum,
                     const std::map<std::string, std::string>& parameters);
    // A revenue event: the amount in `currency` ("USD") with its parameters.
    void LogRevenue(double amount, const std::string& currency,
                    const std::map<std::string, std::string>& parameters);

    void BeginFrame() override;

private:
    bool initialized_ = false;
    bool initPending_ = false;
    std::function<void()> onInit_;
};

}  // namespace engine
