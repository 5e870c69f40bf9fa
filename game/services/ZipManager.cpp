/*
 * Reads the unpacking limits from the settings and starts the extraction as a worker job. The job
 * hands back a closure that either logs the error or runs the caller's completion.
 */
#include "services/ZipManager.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"

engine::ZipLimits ZipManager::Limits() {
    using engine::Application;
    engine::ZipLimits limits;
    // The struct's own default is passed as the fallback, so a setting that is absent leaves this
    // limit as it was.
    limits.maxEntries = static_cast<int64_t>(
        Application::SettingNumber("net.maxArchiveEntries", static_cast<double>(limits.maxEntries)));
    limits.maxEntryBytes = static_cast<int64_t>(
        Application::SettingNumber("net.maxUnpackedEntryBytes", static_cast<double>(limits.maxEntryBytes)));
    limits.maxTotalBytes = static_cast<int64_t>(
        Application::SettingNumber("net.maxUnpackedBytes", static_cast<double>(limits.maxTotalBytes)));
    return limits;
}

ZipManager::ZipManager(const std::string& name, const std::string& path, std::function<void()> callBack)
    : Name(name), Path(path), CallBack(std::move(callBack)) {
    engine::ZipLimits limits = Limits();
    // The job captures copies, not this, so it does not read the ZipManager's members while it
    // runs.
    job_ = engine::WorkerJobs::Get().Start([name, path, limits, callBack = CallBack](
                                               const std::atomic<bool>&) -> engine::WorkerJobs::Continuation {
        std::string error;
        if (!engine::ZipArchive::Extract(name, path, limits, error))
            return [name, error] { engine::Log::Error("cannot unpack " + name + ": " + error); };
        return [callBack] {
            engine::Log::Info("解压成功");
            if (callBack) callBack();
        };
    });
}
