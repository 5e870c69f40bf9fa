// NotifyManager: a string-keyed registry of notification handlers shared by every instance;
// handlers registered under one message are all called, in the order registered.
#pragma once
#include <any>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"

// A handler: one object argument (empty when none is sent), no result.
using Notification = std::function<void(const std::any&)>;

class NotifyManager : public engine::Component {
public:
    // There is no removal.
    static void RegisterNotification(const std::string& message, Notification method);
    static void SendNotification(const std::string& message);
    static void SendNotification(const std::string& message, const std::any& param);

private:
    static std::map<std::string, std::vector<Notification>>& callbacks();
};
