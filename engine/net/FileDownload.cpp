/*
 * Asks a server for a file's length with a HEAD, then streams the body to disk with a GET. Run
 * drives both requests on the calling thread, and a Transfer on its stack carries state between
 * libcurl's callbacks and Run. During the GET, OnHeader notes where a partial reply begins, OnBody
 * has Decide set the write position before the first byte lands, and StopCheck ends the transfer
 * once the stop flag is set. WithSettings comes first, because Run uses the size cap and time-outs
 * exactly as the request holds them.
 */
#include "engine/net/FileDownload.h"

#include <curl/curl.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>

#include "engine/core/Application.h"
#include "engine/net/HttpClient.h"

namespace engine {
namespace {
constexpr long kMaxRedirects = 5;
// 64 << 20 is 67,108,864 bytes, or 64 MiB.
constexpr double kDefaultMaxBytes = 64 << 20;

struct EasyCloser {
    void operator()(CURL* e) const { curl_easy_cleanup(e); }
};
using Easy = std::unique_ptr<CURL, EasyCloser>;

// Closes the descriptor on every return path of Run; -1 means that nothing was opened.
struct Fd {
    int fd = -1;
    ~Fd() {
        if (fd >= 0) ::close(fd);
    }
};

// One transfer's state, shared with libcurl's callbacks.
struct Transfer {
    CURL* easy = nullptr;
    int fd = -1;
    int64_t local = 0;  // bytes in the file
    // The offset the GET asked for. A 206 that starts anywhere else is refused.
    int64_t expectFrom = 0;
    int64_t limit = 0;  // the file may not grow past this
    // Set on the first body block, so that later blocks do not seek or empty the file again.
    bool decided = false;
    long status = 0;
    // Stays -1 when no range start could be read, which matches no real file length, so such a 206
    // is refused.
    int64_t rangeStart = -1;  // from Content-Range
    // The callbacks' own reason for ending the transfer; Run prefers it to libcurl's general text.
    std::string error;
    const std::atomic<bool>* stop = nullptr;
    std::atomic<float>* progress = nullptr;
    int64_t total = -1;
};

// Sets up what the HEAD and the GET share. timeoutMs bounds the whole request, connecting
// included. The result is empty when libcurl gives no handle, so callers must check it.
Easy MakeEasy(const FileDownloadRequest& request, double timeoutMs) {
    // The library starts up on first use, not with the engine; explicitly here, because the
    // implicit start inside curl_easy_init is not safe on a worker thread.
    StartHttpLibrary();
    Easy e(curl_easy_init());
    if (!e) return e;
    CURL* h = e.get();
    curl_easy_setopt(h, CURLOPT_URL, request.url.c_str());
    // Keeps libcurl from using signals for time-outs, which does not work reliably in a process
    // with several threads.
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(h, CURLOPT_MAXREDIRS, kMaxRedirects);
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(request.connectTimeoutMs));
    curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, static_cast<long>(timeoutMs));
    return e;
}

// A non-zero return makes libcurl abort the request. It is also called while no data arrives, so a
// stalled transfer can be stopped too.
int StopCheck(void* data, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    auto* t = static_cast<Transfer*>(data);
    return t->stop->load() ? 1 : 0;
}

// libcurl passes one header line at a time without a terminating zero, hence the copy into a
// string. Returning anything but the byte count would fail the transfer.
size_t OnHeader(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    std::string line(data, size * count);
    constexpr const char* kRange = "content-range:";
    if (line.size() > std::strlen(kRange) && strncasecmp(line.c_str(), kRange, std::strlen(kRange)) == 0) {
        // "Content-Range: bytes FROM-TO/TOTAL"
        size_t at = line.find("bytes");
        if (at != std::string::npos) {
            long long from = -1;
            // "bytes 600-999/1000" gives 600.
            if (std::sscanf(line.c_str() + at + 5, " %lld-", &from) == 1) t->rangeStart = from;
        }
    }
    return size * count;
}

// Decides, on the first block of the body, whether the reply continues the file (206 from its
// length) or replaces it (200).
bool Decide(Transfer& t) {
    t.decided = true;
    curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &t.status);
    if (t.status == 206) {
        if (t.rangeStart != t.expectFrom) {
            t.error = "206 reply starts at " + std::to_string(t.rangeStart) + ", not at " +
                      std::to_string(t.expectFrom);
            return false;
        }
        // The descriptor still stands at 0 after opening, so without this seek the continued bytes
        // would overwrite the start of the file.
        return ::lseek(t.fd, t.local, SEEK_SET) >= 0;
    }
    if (t.status == 200) {
        // The whole file is coming, so the count starts again. Left at 600, a 1000-byte body would
        // run over a limit of 1000.
        t.local = 0;
        return ::ftruncate(t.fd, 0) == 0 && ::lseek(t.fd, 0, SEEK_SET) == 0;
    }
    t.error = "status " + std::to_string(t.status);
    return false;
}

// Returning 0 for a non-empty block makes libcurl end the transfer with a write error.
size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    size_t n = size * count;
    if (t->stop->load()) return 0;
    if (!t->decided && !Decide(*t)) return 0;
    // Checked before writing, so a refused block leaves the file as it was. With 600 bytes held
    // and a limit of 1000, a block of 400 passes and one of 401 is refused whole.
    if (t->local + static_cast<int64_t>(n) > t->limit) {
        t->error = "longer than " + std::to_string(t->limit) + " bytes";
        return 0;
    }
    size_t done = 0;
    // write may take only part of the block or be interrupted by a signal, so it repeats until all
    // n bytes are down.
    while (done < n) {
        ssize_t w = ::write(t->fd, data + done, n - done);
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) {
            t->error = std::string("cannot write the file: ") + std::strerror(errno);
            return 0;
        }
        done += static_cast<size_t>(w);
    }
    t->local += static_cast<int64_t>(n);
    if (t->progress && t->total > 0)
        t->progress->store(static_cast<float>(t->local) / static_cast<float>(t->total));
    return n;
}

FileDownloadResult Failed(FileDownloadResult& r, std::string error) {
    r.error = std::move(error);
    return r;
}

int64_t FileLength(int fd) {
    struct stat st;
    return ::fstat(fd, &st) == 0 ? static_cast<int64_t>(st.st_size) : -1;
}
}  // namespace

FileDownloadRequest FileDownload::WithSettings(FileDownloadRequest request) {
    if (request.maxBytes <= 0)
        request.maxBytes =
            static_cast<int64_t>(Application::SettingNumber("net.maxArchiveBytes", kDefaultMaxBytes));
    // The settings are in seconds and the request in milliseconds: the default 10 becomes 10000.
    if (request.headTimeoutMs <= 0)
        request.headTimeoutMs = Application::SettingNumber("net.timeout", 10) * 1000;
    if (request.connectTimeoutMs <= 0)
        request.connectTimeoutMs = Application::SettingNumber("net.connectTimeout", 5) * 1000;
    return request;
}

FileDownloadResult FileDownload::Run(const FileDownloadRequest& request, const std::atomic<bool>& stop,
                                     std::atomic<float>* progress) {
    FileDownloadResult r;
    Fd file;
    file.fd =
        ::open(request.file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | (request.resume ? 0 : O_TRUNC), 0644);
    if (file.fd < 0) return Failed(r, "cannot open " + request.file + ": " + std::strerror(errno));
    r.length = FileLength(file.fd);

    Easy head = MakeEasy(request, request.headTimeoutMs);
    if (!head) return Failed(r, "no HTTP handle");
    curl_easy_setopt(head.get(), CURLOPT_NOBODY, 1L);
    // StopCheck reads only `stop`, so the HEAD needs nothing else from its Transfer.
    Transfer ht;
    ht.stop = &stop;
    // libcurl calls no progress function, and so no StopCheck, until NOPROGRESS is switched off.
    curl_easy_setopt(head.get(), CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(head.get(), CURLOPT_XFERINFOFUNCTION, StopCheck);
    curl_easy_setopt(head.get(), CURLOPT_XFERINFODATA, &ht);
    CURLcode code = curl_easy_perform(head.get());
    long status = 0;
    curl_easy_getinfo(head.get(), CURLINFO_RESPONSE_CODE, &status);
    if (code != CURLE_OK) return Failed(r, std::string("HEAD: ") + curl_easy_strerror(code));
    if (status != 200) return Failed(r, "HEAD: status " + std::to_string(status));
    curl_off_t announced = -1;
    curl_easy_getinfo(head.get(), CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &announced);
    // libcurl reports -1 when the reply gave no length, the same value `total` uses for unknown.
    r.total = announced;
    if (r.total > request.maxBytes)
        return Failed(r, "the file has " + std::to_string(r.total) + " bytes, more than " +
                             std::to_string(request.maxBytes));
    if (r.total >= 0 && r.length >= r.total) {
        if (progress) progress->store(1.f);
        r.complete = true;
        return r;
    }

    Easy get = MakeEasy(request, request.timeoutMs);
    if (!get) return Failed(r, "no HTTP handle");
    Transfer t;
    t.easy = get.get();
    t.fd = file.fd;
    t.stop = &stop;
    t.progress = progress;
    t.total = r.total;
    // With an announced length, even one byte more than promised is refused.
    t.limit = r.total >= 0 ? r.total : request.maxBytes;
    std::string range;
    if (r.total >= 0) {
        // Continue from the local length.
        t.local = t.expectFrom = r.length;
        range = std::to_string(r.length) + "-";
        curl_easy_setopt(get.get(), CURLOPT_RANGE, range.c_str());
    } else if (::ftruncate(file.fd, 0) != 0) {
        return Failed(r, "cannot empty " + request.file);
    }
    curl_easy_setopt(get.get(), CURLOPT_WRITEFUNCTION, OnBody);
    curl_easy_setopt(get.get(), CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(get.get(), CURLOPT_HEADERFUNCTION, OnHeader);
    curl_easy_setopt(get.get(), CURLOPT_HEADERDATA, &t);
    curl_easy_setopt(get.get(), CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(get.get(), CURLOPT_XFERINFOFUNCTION, StopCheck);
    curl_easy_setopt(get.get(), CURLOPT_XFERINFODATA, &t);
    r.requestedBody = true;
    code = curl_easy_perform(get.get());
    if (!t.decided && code == CURLE_OK) Decide(t);  // an empty body: the status still decides
    // Read again after failures too, so the result tells how much is on disk.
    r.length = FileLength(file.fd);
    // The order matters: a stop also surfaces as a libcurl error, and a callback's refusal as a
    // plain write error, so the most specific reason is tested first.
    if (stop.load()) return Failed(r, "stopped");
    if (!t.error.empty()) return Failed(r, t.error);
    if (code != CURLE_OK) return Failed(r, curl_easy_strerror(code));
    if (r.total >= 0) {
        r.complete = r.length == r.total;
        if (!r.complete)
            r.error = "ended at " + std::to_string(r.length) + " of " + std::to_string(r.total) + " bytes";
    } else {
        r.complete = t.status == 200;
    }
    return r;
}

}  // namespace engine
