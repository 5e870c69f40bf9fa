#include "services/CrossDownload.h"

#include "engine/core/Log.h"
#include "engine/net/FileDownload.h"

CrossDownload::CrossDownload(const std::string& url, const std::string& desDir, bool isSupportResume,
                             std::function<void()> callBack) {
    engine::FileDownloadSpec spec;
    spec.url = url;
    spec.file = desDir;
    spec.resume = isSupportResume;
    spec.timeoutMs = TIMEOUT;
    spec = engine::FileDownload::WithSettings(spec);
    auto progress = progress_;
    job_ = engine::WorkerJobs::Get().Start(
        [spec, progress,
         callBack = std::move(callBack)](const std::atomic<bool>& stop) -> engine::WorkerJobs::Continuation {
            engine::FileDownloadResult r = engine::FileDownload::Run(spec, stop, progress.get());
            // Logged on the main thread, so that the log's order does not depend on the threads.
            if (r.complete)
                return [callBack] {
                    engine::Log::Info(">>>>>>>>>");
                    if (callBack) callBack();
                };
            return [url = spec.url, error = r.error] {
                engine::Log::Warning("download of " + url + " failed: " + error);
            };
        });
}
