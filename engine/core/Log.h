// Engine log: three levels, a global switch the game turns off, and a sink tests can read
// even while the switch is off.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogEntry {
    LogLevel level;
    std::string text;
};

class Log {
public:
    static void Info(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);
    static void Write(LogLevel level, std::string_view text);

    // When off, information and warnings stay off standard error (errors still reach it); the
    // captured list records everything.
    static void SetEnabled(bool on);
    static bool Enabled();
    // Echo to standard error (off in tests keeps their output short).
    static void SetEcho(bool on);

    static const std::vector<LogEntry>& Captured();
    static void ClearCaptured();
    // Switch and echo on, nothing captured.
    static void Reset();
    // True when some captured entry of at least `level` contains `fragment`.
    static bool Contains(std::string_view fragment, LogLevel level = LogLevel::Info);
    static size_t Count(std::string_view fragment);
};

}  // namespace engine
