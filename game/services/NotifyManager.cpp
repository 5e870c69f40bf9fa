#include "services/NotifyManager.h"

std::map<std::string, std::vector<Notification>>& NotifyManager::callbacks() {
    static std::map<std::string, std::vector<Notification>> map;
    return map;
}

void NotifyManager::RegisterNotification(const std::string& message, Notification method) {
    callbacks()[message].push_back(std::move(method));
}

void NotifyManager::SendNotification(const std::string& message) { SendNotification(message, std::any()); }

void NotifyManager::SendNotification(const std::string& message, const std::any& param) {
    auto it = callbacks().find(message);
    if (it == callbacks().end()) return;
    // A handler may register more under the same message; those join from the next send.
    auto handlers = it->second;
    for (auto& handler : handlers)
        if (handler) handler(param);
}
