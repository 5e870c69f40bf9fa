// ZipManager: one extraction of a downloaded archive into its folder, on a worker thread of its
// own. The completion runs on the main thread, in a frame after the folder stands whole; a refused
// or damaged archive is logged and never completes.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/core/WorkerJobs.h"
#include "engine/io/ZipArchive.h"

class ZipManager {
public:
    ZipManager(const std::string& name, const std::string& path, std::function<void()> callBack);

    // The settings "net.maxArchiveEntries", "net.maxUnpackedEntryBytes", "net.maxUnpackedBytes".
    static engine::ZipLimits Limits();

    std::string Name;  // the archive
    std::string Path;  // the target folder
    std::function<void()> CallBack;
    bool Finished() const { return job_ && job_->Finished(); }

private:
    std::shared_ptr<engine::WorkerJob> job_;
};
