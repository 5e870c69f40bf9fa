// WorkerJobs: work that runs on a thread of its own (a file download, an archive extraction) and
// hands its result back to the main thread, where it runs at the start of a later frame. Headless,
// each frame ends by waiting for the jobs started so far, so runs stay repeatable. World reset and
// quit stop every job and join its thread.
//   auto job = WorkerJobs::Get().Start([](const std::atomic<bool>& stop) -> WorkerJobs::Continuation {
//       ... work, testing `stop` ...;
//       return [] { /* runs on the main thread */ };   // or nullptr for nothing
//   });
//   job->Stop();  // asks the work to stop; its continuation, if any, still runs
#pragma once
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/core/World.h"

namespace engine {

class WorkerJob {
public:
    void Stop() { stop_ = true; }
    bool Stopping() const { return stop_; }
    bool Finished() const { return finished_; }  // the work has returned
    bool Delivered() const { return delivered_; }

private:
    friend class WorkerJobs;
    std::atomic<bool> stop_{false};
    std::atomic<bool> finished_{false};
    bool delivered_ = false;  // main thread only
    std::function<void()> continuation_;
    std::thread thread_;
};

class WorkerJobs : public Service {
public:
    using Continuation = std::function<void()>;
    using Work = std::function<Continuation(const std::atomic<bool>& stop)>;

    static WorkerJobs& Get() { return World::Get().GetService<WorkerJobs>(); }
    ~WorkerJobs() override { StopAll(); }

    std::shared_ptr<WorkerJob> Start(Work work);
    // Jobs started and not yet delivered.
    size_t Pending() const { return jobs_.size(); }
    // Stops every job and joins its thread; their continuations are dropped.
    void StopAll();

    void BeginFrame() override;  // runs the continuations of finished jobs, in start order
    void Render() override;      // headless: waits for the jobs started so far
    void AppQuit() override { StopAll(); }

private:
    std::vector<std::shared_ptr<WorkerJob>> jobs_;
};

}  // namespace engine
