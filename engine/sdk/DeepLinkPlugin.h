// DeepLinkPlugin: the local stand-in for the deep-link plugin. Started with the name of a
// receiver object, it later hands the URI that opened the app (the setting "sdk.deepLink.uri",
// none when empty) to the ReceiveURI of that object's receivers, as the platform's plugin does.
#pragma once
#include <string>
#include <vector>

#include "engine/core/World.h"

namespace engine {

// A component that the plugin may hand a URI to.
class DeepLinkReceiver {
public:
    virtual ~DeepLinkReceiver() = default;
    virtual void ReceiveURI(const std::string& uri) = 0;
};

class DeepLinkPlugin : public Service {
public:
    static DeepLinkPlugin& Get() { return World::Get().GetService<DeepLinkPlugin>(); }

    // The plugin's static "start"; the answer comes in the next frame.
    void Start(const std::string& receiverName);
    void BeginFrame() override;

private:
    std::vector<std::string> started_;
};

}  // namespace engine
