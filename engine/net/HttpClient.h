// HttpClient: HTTP requests on libcurl. One worker thread drives a multi handle; requests are
// started on the main thread and complete there, at the start of a later frame, so no window
// frame ever blocks on the network. A headless frame instead waits at its end for the requests
// it started (each within its time-out), which keeps headless runs repeatable.
//   auto request = HttpClient::Get().PostJson(url, body);
//   co_await request;            // in a routine; stopping the routine cancels the request
//   request->Response().status;  // 0 when no reply came
// A request is cancelled when the last handle to it goes (with its routine or its object).
// Limits come from the settings "net.*": connectTimeout and timeout (seconds), maxReplyBytes,
// maxInFlight, maxQueued.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/World.h"

namespace engine {

struct HttpResponse {
    long status = 0;             // the HTTP status; 0 when no reply came
    std::string body;            // at most the reply-size cap
    std::string error;           // why no whole reply came (status 0 then): the transport's text, or ours
    int64_t contentLength = -1;  // as the reply announced it; -1 when it did not
    std::map<std::string, std::string> headers;  // names in lower case
    bool Ok() const { return error.empty() && status >= 200 && status < 300; }
};

struct MultipartField {
    std::string name;
    std::string value;
};

struct HttpRequestOptions {
    enum class Method { Get, Head, Post };
    Method method = Method::Get;
    std::string url;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;                  // a POST's body, unless it is a form
    std::vector<MultipartField> form;  // a multipart POST's fields, in order
    bool multipart = false;
    std::optional<int64_t> rangeFrom;  // a ranged GET: bytes from..to (to inclusive; open when absent)
    std::optional<int64_t> rangeTo;
    std::optional<double> timeout;         // seconds; the setting "net.timeout" otherwise
    std::optional<int64_t> maxReplyBytes;  // the setting "net.maxReplyBytes" otherwise
};

class HttpRequest {
public:
    struct Job;
    explicit HttpRequest(std::shared_ptr<Job> job) : job_(std::move(job)) {}
    ~HttpRequest() { Cancel(); }
    HttpRequest(const HttpRequest&) = delete;
    HttpRequest& operator=(const HttpRequest&) = delete;

    // Also true once cancelled, so that nothing awaits a cancelled request for ever.
    bool IsDone() const;
    // Meaningful once done; a cancelled request reads as status 0 with the error "cancelled".
    const HttpResponse& Response() const;
    // Called on the main thread when the request completes (not when it is cancelled).
    void OnComplete(std::function<void(const HttpResponse&)> handler);
    void Cancel();
    bool Cancelled() const;

private:
    std::shared_ptr<Job> job_;
};

// Starts the HTTP library once per process, on whichever thread first needs it.
void StartHttpLibrary();

class HttpClient : public Service {
public:
    static HttpClient& Get() { return World::Get().GetService<HttpClient>(); }
    HttpClient();
    ~HttpClient() override;  // stops and joins the worker

    std::shared_ptr<HttpRequest> Send(HttpRequestOptions options);
    std::shared_ptr<HttpRequest> GetUrl(const std::string& url);
    std::shared_ptr<HttpRequest> PostJson(const std::string& url, const std::string& json);
    std::shared_ptr<HttpRequest> PostMultipart(const std::string& url, std::vector<MultipartField> form);
    std::shared_ptr<HttpRequest> Head(const std::string& url);
    std::shared_ptr<HttpRequest> GetRange(const std::string& url, int64_t from,
                                          std::optional<int64_t> to = {});

    // Requests started and not yet delivered (in flight or queued).
    size_t Outstanding() const;

    // Stops the worker, cancelling what is in flight; later requests fail at once.
    void Shutdown();

    void BeginFrame() override;  // delivers completions
    void Render() override;      // the headless wait, at the end of the frame
    void AppQuit() override { Shutdown(); }

    // Percent-encodes a value for a URL query: unreserved characters stay as they are.
    static std::string Escape(const std::string& value);

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
