// FileDownload: fetches one file over HTTP into a local path, continuing a partial file from its
// length. Blocking: it runs on a worker thread (WorkerJobs) with its own libcurl easy handle and
// stops soon after `stop` is set. A HEAD gives the length; a ranged GET from the local length
// follows, answered by 206 (appended) or 200 (the whole file, written from the start). The file is
// complete only when its length equals the announced one; a length the HEAD does not give means a
// fresh GET that completes only on a clean 200 end. A partial file stays for the next attempt.
#pragma once
#include <atomic>
#include <cstdint>
#include <string>

namespace engine {

struct FileDownloadRequest {
    std::string url;
    std::string file;             // the destination's full path; its folder must exist
    bool resume = true;           // keep what the file holds (false: start it empty)
    int64_t maxBytes = 0;         // refused above this length; 0: the setting "net.maxArchiveBytes"
    double timeoutMs = 100000;    // of the GET
    double headTimeoutMs = 0;     // 0: the setting "net.timeout"
    double connectTimeoutMs = 0;  // 0: the setting "net.connectTimeout"
};

struct FileDownloadResult {
    bool complete = false;
    std::string error;           // why it is not complete
    int64_t length = 0;          // the file's length afterwards
    int64_t total = -1;          // the length the server announced; -1 when it did not
    bool requestedBody = false;  // a GET was sent
};

class FileDownload {
public:
    // Settings are read here, so call it on the main thread and pass the request to the worker.
    static FileDownloadRequest WithSettings(FileDownloadRequest request);
    static FileDownloadResult Run(const FileDownloadRequest& request, const std::atomic<bool>& stop,
                                  std::atomic<float>* progress = nullptr);
};

}  // namespace engine
