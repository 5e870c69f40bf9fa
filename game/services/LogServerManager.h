// LogServerManager: the event logger to the makers' event server; here only the name of the
// event its next report carries, which the boot sets.
#pragma once
#include <string>

#include "foundation/MonoSingleton.h"

class LogServerManager : public MonoSingleton<LogServerManager> {
public:
    std::string EventName;
};
