#include "engine/core/WorkerJobs.h"

#include "engine/core/Application.h"

namespace engine {

std::shared_ptr<WorkerJob> WorkerJobs::Start(Work work) {
    auto job = std::make_shared<WorkerJob>();
    WorkerJob* j = job.get();
    // The thread touches only the job's own fields; the list is the main thread's.
    job->thread_ = std::thread([j, work = std::move(work)] {
        j->continuation_ = work(j->stop_);
        j->finished_ = true;
    });
    jobs_.push_back(job);
    return job;
}

void WorkerJobs::StopAll() {
    for (auto& job : jobs_) job->Stop();
    for (auto& job : jobs_)
        if (job->thread_.joinable()) job->thread_.join();
    jobs_.clear();
}

void WorkerJobs::BeginFrame() {
    // A continuation may start further jobs: walk the ones that stood at the start.
    std::vector<std::shared_ptr<WorkerJob>> ready;
    for (auto it = jobs_.begin(); it != jobs_.end();) {
        if ((*it)->finished_) {
            if ((*it)->thread_.joinable()) (*it)->thread_.join();
            ready.push_back(std::move(*it));
            it = jobs_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& job : ready) {
        job->delivered_ = true;
        if (auto next = std::move(job->continuation_)) next();
    }
}

void WorkerJobs::Render() {
    if (!Application::Headless()) return;
    for (auto& job : jobs_)
        if (job->thread_.joinable()) job->thread_.join();
}

}  // namespace engine
