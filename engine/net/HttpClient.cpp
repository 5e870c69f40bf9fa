/*
 * Carries each request from the main thread to a libcurl worker and back. Send puts a job in
 * `open` and `incoming`; Run moves it through `waiting` and `active`, and Finish hands it back in
 * `finished`, from which BeginFrame delivers it. The lock guards only the two hand-over queues,
 * the `finished` flags and `stopping`; everything else belongs to one thread, apart from the
 * atomic `cancelled`. Cancelling merely sets that flag and wakes the worker, which releases the
 * libcurl objects itself. Render adds a wait in headless runs, and Shutdown must join the worker
 * before it frees the multi handle.
 */
#include "engine/net/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "engine/core/Application.h"
#include "engine/core/Time.h"

namespace engine {

namespace {
constexpr long kMaxRedirects = 5;
constexpr size_t kMaxHeaderBytes = 64 * 1024;

bool HasWebScheme(const std::string& url) {
    auto starts = [&](std::string_view prefix) {
        if (url.size() < prefix.size()) return false;
        for (size_t i = 0; i < prefix.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(url[i])) != prefix[i]) return false;
        return true;
    };
    return starts("http://") || starts("https://");
}

std::string Lower(std::string s) {
    // The cast matters: tolower is undefined for the negative values a plain char can hold.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}
}  // namespace

// One request's whole state, shared by the caller's handle, the client's lists and the worker. The
// groups of fields below say which thread may touch what.
struct HttpRequest::Job {
    uint64_t id = 0;
    int64_t startFrame = 0;
    bool waited = false;  // headless: a frame's end waited for it (main thread only)
    HttpRequestOptions options;
    long connectTimeoutMs = 0, timeoutMs = 0;
    int64_t cap = 0;
    // Set by the main thread and polled by the worker, without the lock.
    std::atomic<bool> cancelled{false};
    // Written by the worker until `finished` is set under the client's lock; read by the main
    // thread only after that.
    HttpResponse response;
    bool finished = false;
    // Main thread only.
    bool done = false;
    std::function<void(const HttpResponse&)> onComplete;
    // Cleared by Shutdown, so that a handle outliving the client does not wake a client that is
    // gone.
    HttpClient::Impl* owner = nullptr;
    // Worker only.
    CURL* easy = nullptr;
    curl_slist* headerList = nullptr;
    curl_mime* mime = nullptr;
    // Counts over all replies of the request, redirects included; it is not reset when a new set
    // of headers starts.
    size_t headerBytes = 0;
    // Tells EndTransfer that WriteBody stopped the transfer over its size, which libcurl itself
    // reports only as a write error.
    bool overCap = false;
};

using Job = HttpRequest::Job;

struct HttpClient::Impl {
    std::mutex lock;
    std::condition_variable changed;
    std::deque<std::shared_ptr<Job>> incoming;   // main to worker
    std::vector<std::shared_ptr<Job>> finished;  // worker to main
    bool stopping = false;

    // Main thread only.
    std::vector<std::shared_ptr<Job>> open;  // started and not yet delivered
    // Holds refused requests, and also finished ones that BeginFrame found too early to deliver.
    std::vector<std::shared_ptr<Job>> failedAtOnce;
    uint64_t nextId = 0;
    bool shutDown = false;
    CURLM* multi = nullptr;
    std::thread worker;

    // Worker only.
    std::deque<std::shared_ptr<Job>> waiting;
    std::vector<std::shared_ptr<Job>> active;
    size_t maxInFlight = 16;

    // Ends the worker's poll early. A wake-up sent while the worker is not polling makes its next
    // poll return at once, so none is lost. There is no multi handle before the first request goes
    // to the worker.
    void Wake() {
        if (multi) curl_multi_wakeup(multi);
    }
    // Setting the flag and queueing the job under one lock publishes the response: the main thread
    // takes the same lock before reading it. The worker must not touch the job's response
    // afterwards.
    void Finish(const std::shared_ptr<Job>& job) {
        {
            std::lock_guard<std::mutex> g(lock);
            job->finished = true;
            finished.push_back(job);
        }
        changed.notify_all();
    }
    void Run();
    void StartTransfer(const std::shared_ptr<Job>& job);
    void EndTransfer(std::shared_ptr<Job> job, CURLcode result);
    void Release(Job& job);
};

// ---- the request handle -------------------------------------------------------------------------

bool HttpRequest::IsDone() const { return job_->done || job_->cancelled; }
// Reads as cancelled until BeginFrame marks the job done, so the worker's half-written response is
// not exposed.
const HttpResponse& HttpRequest::Response() const {
    static const HttpResponse cancelled{0, "", "cancelled"};
    return job_->done ? job_->response : cancelled;
}
void HttpRequest::OnComplete(std::function<void(const HttpResponse&)> handler) {
    job_->onComplete = std::move(handler);
}
bool HttpRequest::Cancelled() const { return job_->cancelled; }

void HttpRequest::Cancel() {
    // The exchange lets only the first call go on. A delivered job is left alone, so the
    // destructor's Cancel does not spoil a response already received.
    if (!job_ || job_->done || job_->cancelled.exchange(true)) return;
    // Dropping the handler also frees whatever it captured, without waiting for the worker.
    job_->onComplete = nullptr;
    if (job_->owner) job_->owner->Wake();
}

// ---- the worker ---------------------------------------------------------------------------------

static size_t WriteBody(char* data, size_t size, size_t count, void* user) {
    auto* job = static_cast<Job*>(user);
    size_t n = size * count;
    if (job->cancelled) return 0;
    // Tested before appending, so the body never exceeds the cap. With a cap of 1000 and 900 bytes
    // held, a block of 100 fits and one of 101 ends the transfer.
    if (static_cast<int64_t>(job->response.body.size() + n) > job->cap) {
        job->overCap = true;
        return 0;  // stops the transfer
    }
    job->response.body.append(data, n);
    return n;
}

static size_t WriteHeader(char* data, size_t size, size_t count, void* user) {
    auto* job = static_cast<Job*>(user);
    size_t n = size * count;
    job->headerBytes += n;
    if (job->headerBytes > kMaxHeaderBytes) return 0;
    std::string line(data, n);
    // A redirect or an interim reply starts a new set of headers.
    if (line.rfind("HTTP/", 0) == 0) {
        job->response.headers.clear();
        return n;
    }
    // The blank line that ends the headers has no colon and is passed over.
    auto colon = line.find(':');
    if (colon == std::string::npos) return n;
    std::string value = line.substr(colon + 1);
    auto first = value.find_first_not_of(" \t");
    auto last = value.find_last_not_of(" \t\r\n");
    value = first == std::string::npos ? "" : value.substr(first, last - first + 1);
    // The name is stored in lower case, so "Content-Type: text/html" is found under
    // "content-type". A repeated header keeps its last value.
    job->response.headers[Lower(line.substr(0, colon))] = value;
    return n;
}

// Runs on the worker, turning the job's options into an easy handle and adding it to the multi
// handle. The raw job pointer given to the callbacks stays valid because `active` holds the job
// until its handle is released.
void HttpClient::Impl::StartTransfer(const std::shared_ptr<Job>& job) {
    CURL* e = curl_easy_init();
    job->easy = e;
    const HttpRequestOptions& s = job->options;
    curl_easy_setopt(e, CURLOPT_URL, s.url.c_str());
    curl_easy_setopt(e, CURLOPT_PRIVATE, job.get());
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, kMaxRedirects);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, job->connectTimeoutMs);
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, job->timeoutMs);
    // Turns away a reply whose announced length is over the cap before its body is read; WriteBody
    // catches replies that announce none.
    curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(job->cap));
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, WriteBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, job.get());
    curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, WriteHeader);
    curl_easy_setopt(e, CURLOPT_HEADERDATA, job.get());
    for (const auto& [name, value] : s.headers)
        job->headerList = curl_slist_append(job->headerList, (name + ": " + value).c_str());
    // No "100 continue" round trip before a body.
    job->headerList = curl_slist_append(job->headerList, "Expect:");
    // libcurl keeps the pointer and does not copy the list, so the job owns it until Release.
    curl_easy_setopt(e, CURLOPT_HTTPHEADER, job->headerList);
    switch (s.method) {
        case HttpRequestOptions::Method::Head:
            curl_easy_setopt(e, CURLOPT_NOBODY, 1L);
            break;
        case HttpRequestOptions::Method::Post:
            if (s.multipart) {
                job->mime = curl_mime_init(e);
                for (const auto& f : s.form) {
                    curl_mimepart* part = curl_mime_addpart(job->mime);
                    curl_mime_name(part, f.name.c_str());
                    // Passing the size lets a field's value contain zero bytes.
                    curl_mime_data(part, f.value.data(), f.value.size());
                }
                curl_easy_setopt(e, CURLOPT_MIMEPOST, job->mime);
            } else {
                // The size must be set before COPYPOSTFIELDS, which copies that many bytes on the
                // spot; without it the body would end at its first zero byte.
                curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(s.body.size()));
                curl_easy_setopt(e, CURLOPT_COPYPOSTFIELDS, s.body.c_str());
            }
            break;
        case HttpRequestOptions::Method::Get:
            break;
    }
    // From 100 to 199 gives "100-199", which is 100 bytes as both ends count; without an end,
    // "100-" asks for the rest.
    if (s.rangeFrom) {
        std::string range =
            std::to_string(*s.rangeFrom) + "-" + (s.rangeTo ? std::to_string(*s.rangeTo) : "");
        curl_easy_setopt(e, CURLOPT_RANGE, range.c_str());
    }
    curl_multi_add_handle(multi, e);
    active.push_back(job);
}

// The easy handle leaves the multi handle before it is destroyed, as libcurl requires, and the
// form and header list go last because the handle refers to them. Cleared pointers make a second
// call harmless.
void HttpClient::Impl::Release(Job& job) {
    if (job.easy) {
        curl_multi_remove_handle(multi, job.easy);
        curl_easy_cleanup(job.easy);
        job.easy = nullptr;
    }
    if (job.mime) curl_mime_free(job.mime);
    job.mime = nullptr;
    if (job.headerList) curl_slist_free_all(job.headerList);
    job.headerList = nullptr;
}

// Takes the job by value: it is erased from `active`, where the caller found it.
void HttpClient::Impl::EndTransfer(std::shared_ptr<Job> job, CURLcode result) {
    HttpResponse& r = job->response;
    if (result == CURLE_OK) {
        // Status and length must be read before Release destroys the handle.
        curl_easy_getinfo(job->easy, CURLINFO_RESPONSE_CODE, &r.status);
        curl_off_t length = -1;
        curl_easy_getinfo(job->easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
        r.contentLength = length;
    } else {
        // No whole reply: the caller sees status 0 and why.
        r.status = 0;
        // Drops a partial body, so a failed request does not pass for a short reply.
        r.body.clear();
        if (job->overCap || result == CURLE_FILESIZE_EXCEEDED)
            r.error = "reply larger than " + std::to_string(job->cap) + " bytes";
        else
            r.error = curl_easy_strerror(result);
    }
    Release(*job);
    std::erase(active, job);
    Finish(job);
}

// The worker's loop: take in new jobs, drop cancelled ones, fill free slots, move data, collect
// results, sleep. The lock is held only while taking jobs in, so Send does not wait for the
// network.
void HttpClient::Impl::Run() {
    while (true) {
        {
            std::lock_guard<std::mutex> g(lock);
            if (stopping) break;
            while (!incoming.empty()) {
                waiting.push_back(std::move(incoming.front()));
                incoming.pop_front();
            }
        }
        // Goes over a copy, because the loop erases from `active`. Cancelled jobs still pass
        // through Finish: BeginFrame keeps them in `open` until they are finished.
        for (auto job : std::vector<std::shared_ptr<Job>>(active))
            if (job->cancelled) {
                Release(*job);
                std::erase(active, job);
                Finish(job);
            }
        for (auto it = waiting.begin(); it != waiting.end();)
            if ((*it)->cancelled) {
                Finish(*it);
                it = waiting.erase(it);
            } else {
                ++it;
            }
        // Starts jobs in the order they were sent. With 16 slots and 20 jobs, 4 stay in `waiting`
        // until others end.
        while (active.size() < maxInFlight && !waiting.empty()) {
            StartTransfer(waiting.front());
            waiting.pop_front();
        }
        int running = 0;
        curl_multi_perform(multi, &running);
        int left = 0;
        while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
            if (msg->msg != CURLMSG_DONE) continue;
            // Copied out first, because the message is no longer valid once EndTransfer removes
            // its handle.
            CURLcode result = msg->data.result;
            CURL* easy = msg->easy_handle;
            auto it = std::find_if(active.begin(), active.end(), [&](auto& j) { return j->easy == easy; });
            if (it != active.end()) EndTransfer(*it, result);
        }
        // Finished transfers free slots: start the next ones before sleeping.
        if (!waiting.empty() && active.size() < maxInFlight) continue;
        // Sleeps until a socket is ready, a libcurl timer is due, Wake is called or one second has
        // passed.
        curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
    }
    // On stopping, unfinished transfers are released here, while the multi handle still exists;
    // Shutdown destroys it after the join.
    for (auto& job : active) {
        Release(*job);
        Finish(job);
    }
    active.clear();
    for (auto& job : waiting) Finish(job);
    waiting.clear();
}

// ---- the client ---------------------------------------------------------------------------------

void StartHttpLibrary() {
    // One flag for clients and downloads alike: the library's own start-up is not safe to run
    // twice at once.
    static std::once_flag global;
    std::call_once(global, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

HttpClient::HttpClient() : impl_(std::make_unique<Impl>()) {}

HttpClient::~HttpClient() { Shutdown(); }

void HttpClient::Shutdown() {
    Impl& m = *impl_;
    // Shutdown runs both from AppQuit and from the destructor; the second call does nothing.
    if (m.shutDown) return;
    m.shutDown = true;
    if (m.worker.joinable()) {
        {
            std::lock_guard<std::mutex> g(m.lock);
            m.stopping = true;
        }
        // The worker may be asleep in its poll; without the wake-up the join could take up to a
        // second longer.
        m.Wake();
        m.worker.join();
    }
    if (m.multi) curl_multi_cleanup(m.multi);
    m.multi = nullptr;
    // Handles kept by callers outlive the client: they read as cancelled.
    for (auto& job : m.open) {
        job->owner = nullptr;
        job->cancelled = true;
        job->onComplete = nullptr;
    }
    m.open.clear();
    m.failedAtOnce.clear();
    std::lock_guard<std::mutex> g(m.lock);
    m.finished.clear();
    m.incoming.clear();
}

// Reads the settings here, on the main thread, and stores the resulting limits in the job, so the
// worker needs no settings.
std::shared_ptr<HttpRequest> HttpClient::Send(HttpRequestOptions options) {
    Impl& m = *impl_;
    auto job = std::make_shared<Job>();
    job->id = ++m.nextId;
    job->startFrame = Time::FrameCount();
    job->owner = &m;
    job->connectTimeoutMs = static_cast<long>(Application::SettingNumber("net.connectTimeout", 5) * 1000);
    // The request's own time-out comes before the setting; both are seconds, so 2.5 becomes 2500.
    job->timeoutMs =
        static_cast<long>(options.timeout.value_or(Application::SettingNumber("net.timeout", 10)) * 1000);
    job->cap = options.maxReplyBytes.value_or(
        static_cast<int64_t>(Application::SettingNumber("net.maxReplyBytes", 4 * 1024 * 1024)));
    job->options = std::move(options);
    auto request = std::make_shared<HttpRequest>(job);

    // At least one slot, or nothing would ever start. The queue may be 0, which refuses whatever
    // finds the slots taken.
    size_t maxInFlight =
        static_cast<size_t>(std::max(1.0, Application::SettingNumber("net.maxInFlight", 16)));
    size_t maxQueued = static_cast<size_t>(std::max(0.0, Application::SettingNumber("net.maxQueued", 256)));
    std::string refusal;
    if (job->options.url.empty())
        refusal = "no server address: the service is off";
    else if (!HasWebScheme(job->options.url))
        refusal = "only http and https addresses are allowed";
    else if (m.shutDown)
        refusal = "the network client has stopped";
    else if (Outstanding() >= maxInFlight + maxQueued)
        refusal = "too many requests waiting";
    if (!refusal.empty()) {
        // Fails as an offline request does, in a later frame, and nothing leaves the machine.
        job->response.error = refusal;
        // Marks it finished though no worker saw it, so the headless wait does not hold out for
        // it.
        job->finished = true;
        if (!m.shutDown) {
            m.open.push_back(job);
            m.failedAtOnce.push_back(job);
        }
        return request;
    }
    m.open.push_back(job);
    if (!m.worker.joinable()) {
        // Only when the first request leaves the machine: the library's start-up (its TLS stack
        // among it) is the dearest part of a new client, and most runs send nothing.
        StartHttpLibrary();
        m.multi = curl_multi_init();
        // Written before the thread starts, so the worker sees it without taking the lock.
        m.maxInFlight = maxInFlight;
        m.worker = std::thread([&m] { m.Run(); });
    }
    {
        std::lock_guard<std::mutex> g(m.lock);
        m.incoming.push_back(job);
    }
    m.Wake();
    return request;
}

std::shared_ptr<HttpRequest> HttpClient::GetUrl(const std::string& url) {
    HttpRequestOptions s;
    s.url = url;
    return Send(std::move(s));
}

std::shared_ptr<HttpRequest> HttpClient::PostJson(const std::string& url, const std::string& json) {
    HttpRequestOptions s;
    s.method = HttpRequestOptions::Method::Post;
    s.url = url;
    s.body = json;
    s.headers = {{"Content-Type", "application/json"}};
    return Send(std::move(s));
}

std::shared_ptr<HttpRequest> HttpClient::PostMultipart(const std::string& url,
                                                       std::vector<MultipartField> form) {
    HttpRequestOptions s;
    s.method = HttpRequestOptions::Method::Post;
    s.url = url;
    s.multipart = true;
    s.form = std::move(form);
    return Send(std::move(s));
}

std::shared_ptr<HttpRequest> HttpClient::Head(const std::string& url) {
    HttpRequestOptions s;
    s.method = HttpRequestOptions::Method::Head;
    s.url = url;
    return Send(std::move(s));
}

std::shared_ptr<HttpRequest> HttpClient::GetRange(const std::string& url, int64_t from,
                                                  std::optional<int64_t> to) {
    HttpRequestOptions s;
    s.url = url;
    s.rangeFrom = from;
    s.rangeTo = to;
    return Send(std::move(s));
}

// Cancelled jobs stay in `open` until the worker lets go of them, but do not count towards the
// limit in Send.
size_t HttpClient::Outstanding() const {
    return static_cast<size_t>(
        std::count_if(impl_->open.begin(), impl_->open.end(), [](auto& j) { return !j->cancelled; }));
}

void HttpClient::BeginFrame() {
    Impl& m = *impl_;
    if (m.open.empty()) return;
    // Takes the whole list, since jobs not yet due are put back into it below.
    std::vector<std::shared_ptr<Job>> ready = std::move(m.failedAtOnce);
    m.failedAtOnce.clear();
    {
        std::lock_guard<std::mutex> g(m.lock);
        ready.insert(ready.end(), m.finished.begin(), m.finished.end());
        m.finished.clear();
        std::erase_if(m.open, [](auto& j) { return j->cancelled && j->finished; });
    }
    // A request completes in a frame after the one that started it, in start order; headless,
    // only once a frame's end has waited for it, so a request started between frames lands in
    // the same frame however fast the server answers.
    int64_t frame = Time::FrameCount();
    bool headless = Application::Headless();
    std::vector<std::shared_ptr<Job>> now;
    // A request sent in frame 7 is not due before frame 8, even if its reply is already here.
    for (auto& job : ready)
        (job->startFrame < frame && (!headless || job->waited) ? now : m.failedAtOnce).push_back(job);
    // Ids rise with each Send, so sorting by them gives start order whatever order the replies
    // came in.
    std::sort(now.begin(), now.end(), [](auto& a, auto& b) { return a->id < b->id; });
    for (auto& job : now) std::erase(m.open, job);
    for (auto& job : now) {
        // An earlier handler in this same loop may have cancelled this one.
        if (job->cancelled) continue;
        job->done = true;
        // The handler may start or cancel requests; this job is already off the lists.
        if (auto handler = std::move(job->onComplete)) handler(job->response);
    }
}

// Waits on the condition that Finish signals, until each request started up to this frame is
// finished or cancelled. Without a worker there are only refused requests, which need no wait but
// are still marked as waited for.
void HttpClient::Render() {
    Impl& m = *impl_;
    if (!Application::Headless() || m.open.empty()) return;
    int64_t frame = Time::FrameCount();
    if (m.worker.joinable()) {
        std::unique_lock<std::mutex> g(m.lock);
        // Each request ends by its own time-out, so the wait is bounded.
        m.changed.wait(g, [&] {
            return std::all_of(m.open.begin(), m.open.end(),
                               [&](auto& j) { return j->finished || j->cancelled || j->startFrame > frame; });
        });
    }
    for (auto& job : m.open)
        if (job->startFrame <= frame) job->waited = true;
}

// Works byte by byte, so a character of several UTF-8 bytes becomes several escapes: "a b/é" gives
// "a%20b%2F%C3%A9".
std::string HttpClient::Escape(const std::string& value) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    // Unsigned, because a negative char would give a negative index into the digits below.
    for (unsigned char c : value) {
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            // High half first: '/' is 0x2F, so 2 and then 15 give "2F".
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

}  // namespace engine
