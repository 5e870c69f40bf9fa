// CrossDownload: one resumable download of a promoted game's archive, on a worker thread of its
// own. Its completion runs on the main thread, in a frame after the file became complete; a
// download that fails or is stopped never completes and leaves its partial file for the next try.
#pragma once
#include <atomic>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/WorkerJobs.h"

class CrossDownload {
public:
    static constexpr int TIMEOUT = 100000;  // milliseconds, the ranged GET's time-out

    CrossDownload(const std::string& url, const std::string& desDir, bool isSupportResume,
                  std::function<void()> callBack);

    float progress() const { return progress_->load(); }
    bool isDone() const { return false; }  // nothing sets it
    bool isStop() const { return job_ && job_->Stopping(); }
    void isStop(bool stop) {
        if (stop && job_) job_->Stop();
    }
    bool Finished() const { return job_ && job_->Finished(); }

private:
    std::shared_ptr<std::atomic<float>> progress_ = std::make_shared<std::atomic<float>>(0.f);
    std::shared_ptr<engine::WorkerJob> job_;
};
