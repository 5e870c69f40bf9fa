/*
 * Fills in a download request and hands it to a worker, which returns the closure to run on the
 * main thread. Success leads to the caller's callback, failure only to a warning. Despite its
 * name, desDir is the path of the target file.
 */
#include "services/CrossDownload.h"

#include "engine/core/Log.h"
#include "engine/net/FileDownload.h"

CrossDownload::CrossDownload(const std::string& url, const std::string& desDir, bool isSupportResume,
                             std::function<void()> callBack) {
    engine::FileDownloadRequest request;
    request.url = url;
    request.file = desDir;
    request.resume = isSupportResume;
    request.timeoutMs = TIMEOUT;
    request = engine::FileDownload::WithSettings(request);
    // The worker shares ownership of the progress value, so it can keep writing even if this
    // object is destroyed first.
    auto progress = progress_;
    job_ = engine::WorkerJobs::Get().Start(
        [request, progress,
         callBack = std::move(callBack)](const std::atomic<bool>& stop) -> engine::WorkerJobs::Continuation {
            engine::FileDownloadResult r = engine::FileDownload::Run(request, stop, progress.get());
            // Logged on the main thread, so that the log's order does not depend on the threads.
            if (r.complete)
                return [callBack] {
                    engine::Log::Info(">>>>>>>>>");
                    if (callBack) callBack();
                };
            // Copies the address and error text, since the worker's locals are gone when this
            // runs.
            return [url = request.url, error = r.error] {
                engine::Log::Warning("download of " + url + " failed: " + error);
            };
        });
}
