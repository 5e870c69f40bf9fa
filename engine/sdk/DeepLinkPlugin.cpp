#include "engine/sdk/DeepLinkPlugin.h"

#include "engine/core/Application.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/io/DateTime.h"
#include "engine/sdk/EventLog.h"

namespace engine {

void DeepLinkPlugin::Start(const std::string& receiverName) {
    started_.push_back(receiverName);
    EventLog::Append("deeplink", {{"time", DateTime::Now().ToIso()}, {"start", receiverName}});
}

void DeepLinkPlugin::BeginFrame() {
    if (started_.empty()) return;
    auto names = std::move(started_);
    started_.clear();
    std::string uri = Application::SettingString("sdk.deepLink.uri");
    if (uri.empty()) return;  // the app was not opened by a link
    for (const auto& name : names) {
        GameObject* go = GameObject::Find(name);
        if (!go) continue;
        EventLog::Append("deeplink", {{"time", DateTime::Now().ToIso()}, {"receiver", name}, {"uri", uri}});
        // Handlers may destroy the object; the list is taken first and each one read again.
        std::vector<Ref<Component>> receivers;
        for (auto* c : go->GetComponents<Component>())
            if (dynamic_cast<DeepLinkReceiver*>(c)) receivers.emplace_back(c);
        for (auto& ref : receivers)
            if (auto* r = dynamic_cast<DeepLinkReceiver*>(ref.Get())) r->ReceiveURI(uri);
    }
}

}  // namespace engine
