/*
 * Records log messages in a bounded in-memory list and echoes them to standard error. The three
 * level helpers all go through Write, which captures first and then decides on the echo, so the
 * switches affect the output but not what Contains and Count can find. The mutex keeps writes,
 * searches and clearing from overlapping.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <mutex>

namespace engine {
namespace {
std::mutex logMutex;
bool enabled = true;
bool echo = true;
std::vector<LogEntry> captured;
constexpr size_t kMaxCaptured = 20000;  // keeps long runs bounded
}  // namespace

void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }

void Log::Write(LogLevel level, std::string_view text) {
    std::lock_guard lock(logMutex);
    // At the 20000 limit the oldest 10000 entries go in one step, so shifting the rest is paid
    // once per 10000 writes rather than on each; searches no longer see the dropped ones.
    if (captured.size() >= kMaxCaptured)
        captured.erase(captured.begin(), captured.begin() + kMaxCaptured / 2);
    captured.push_back({level, std::string(text)});
    // The switch mutes information and warnings; an error is a fault and always reaches standard error.
    if (echo && (enabled || level == LogLevel::Error)) {
        // Indexed by the numeric level, so the order must match LogLevel.
        static const char* names[] = {"info", "warning", "error"};
        std::fprintf(stderr, "[%s] %.*s\n", names[static_cast<int>(level)], static_cast<int>(text.size()),
                     text.data());
    }
}

void Log::SetEnabled(bool on) { enabled = on; }
bool Log::Enabled() { return enabled; }
void Log::SetEcho(bool on) { echo = on; }

const std::vector<LogEntry>& Log::Captured() { return captured; }
void Log::Reset() {
    std::lock_guard lock(logMutex);
    enabled = echo = true;
    captured.clear();
}

void Log::ClearCaptured() {
    std::lock_guard lock(logMutex);
    captured.clear();
}

bool Log::Contains(std::string_view fragment, LogLevel level) {
    std::lock_guard lock(logMutex);
    for (const auto& e : captured)
        if (e.level >= level && e.text.find(fragment) != std::string::npos) return true;
    return false;
}

size_t Log::Count(std::string_view fragment) {
    std::lock_guard lock(logMutex);
    size_t n = 0;
    for (const auto& e : captured)
        if (e.text.find(fragment) != std::string::npos) ++n;
    return n;
}

}  // namespace engine
