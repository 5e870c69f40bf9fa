// LoopbackServer: a real HTTP server on 127.0.0.1 (a free port) for tests of the game's online
// services. It records every request, form fields in the order sent, and answers each path as
// told: well, badly (any status), slowly (after a delay) or never (until the server stops).
#pragma once
#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

// Handlers run on the HTTP library's threads while the test runs on its own, so lock_ guards the
// answers, the records and the stop flag. The accessors return copies, which stay unchanged while
// more requests come in.
class LoopbackServer {
public:
    struct Request {
        std::string method, path, body;
        // A plain multimap, so Header() must be given the name in the same letter case as it was
        // sent.
        std::multimap<std::string, std::string> headers;
        std::vector<std::pair<std::string, std::string>> form;  // multipart fields, in order
        std::string Header(const std::string& name) const {
            auto it = headers.find(name);
            return it == headers.end() ? "" : it->second;
        }
    };
    // A path without an answer of its own gets these defaults. Tests fill the fields by position,
    // so their order matters.
    struct Answer {
        int status = 200;
        std::string body = "ok";
        double delaySeconds = 0;
        bool never = false;    // hold the request until the server stops
        std::string location;  // a redirect's target
        std::string contentType = "text/plain";
    };

    LoopbackServer() {
        server_.set_tcp_nodelay(true);
        auto handle = [this](const httplib::Request& req, httplib::Response& res) {
            Serve(req, res, {}, {});
        };
        server_.Get(".*", handle);
        // With a content reader the library leaves the body to the handler, which lets the form
        // fields be kept in the order they were sent.
        server_.Post(".*", [this](const httplib::Request& req, httplib::Response& res,
                                  const httplib::ContentReader& reader) {
            std::string body;
            std::vector<std::pair<std::string, std::string>> form;
            if (req.is_multipart_form_data()) {
                reader(
                    [&](const httplib::MultipartFormData& field) {
                        // Called at the start of each field. The data callback may then run
                        // several times for it, and each piece is added to the last entry.
                        form.emplace_back(field.name, "");
                        return true;
                    },
                    [&](const char* data, size_t n) {
                        form.back().second.append(data, n);
                        return true;
                    });
            } else {
                reader([&](const char* data, size_t n) {
                    body.append(data, n);
                    return true;
                });
            }
            Serve(req, res, std::move(body), std::move(form));
        });
        // The port is bound before the thread starts, so Base() and Url() give the final address
        // once the constructor returns.
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~LoopbackServer() { Stop(); }

    // Stops answering; held requests are let go. The port is then closed (connection refused).
    void Stop() {
        {
            // Set under the lock so that a handler cannot check the flag, miss the change and then
            // sleep through the notification.
            std::lock_guard<std::mutex> g(lock_);
            stopping_ = true;
        }
        // Must come before the join, because the server thread ends only after its handlers have
        // returned, and a held one would still be waiting.
        release_.notify_all();
        // A test may call Stop() before the destructor does; the second call finds the thread
        // already joined and skips this.
        if (thread_.joinable()) {
            server_.stop();
            thread_.join();
        }
    }

    int Port() const { return port_; }
    std::string Base() const { return "http://127.0.0.1:" + std::to_string(port_); }
    std::string Url(const std::string& path) const { return Base() + path; }

    // The word struct is needed because this method hides the type of the same name. A new answer
    // replaces the old one for later requests; one already being served keeps its copy.
    void Answer(const std::string& path, struct Answer answer) {
        std::lock_guard<std::mutex> g(lock_);
        answers_[path] = std::move(answer);
    }
    std::vector<Request> Received() const {
        std::lock_guard<std::mutex> g(lock_);
        return received_;
    }
    size_t Count() const {
        std::lock_guard<std::mutex> g(lock_);
        return received_.size();
    }
    // Requests that have arrived at a handler, answered or not.
    size_t Arrived() const {
        std::lock_guard<std::mutex> g(lock_);
        return arrived_;
    }

private:
    void Serve(const httplib::Request& req, httplib::Response& res, std::string body,
               std::vector<std::pair<std::string, std::string>> form) {
        struct Answer a;
        {
            std::unique_lock<std::mutex> g(lock_);
            ++arrived_;
            auto it = answers_.find(req.path);
            if (it != answers_.end()) a = it->second;
            // A GET arrives here with an empty body argument, so the request's own body is used
            // instead.
            Request r{req.method, req.path, body.empty() ? req.body : body, {}, std::move(form)};
            for (const auto& [k, v] : req.headers) r.headers.emplace(k, v);
            // Recorded before any waiting, so a held or delayed request already shows in
            // Received(). The wait releases the lock, which lets other requests be served
            // meanwhile.
            received_.push_back(std::move(r));
            if (a.never)
                release_.wait(g, [&] { return stopping_; });
            else if (a.delaySeconds > 0)
                release_.wait_for(g, std::chrono::duration<double>(a.delaySeconds),
                                  [&] { return stopping_; });
        }
        res.status = a.status;
        if (!a.location.empty()) res.set_header("Location", a.location);
        res.set_content(a.body, a.contentType.c_str());
    }

    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    mutable std::mutex lock_;
    std::condition_variable release_;
    bool stopping_ = false;
    size_t arrived_ = 0;
    std::map<std::string, struct Answer> answers_;
    std::vector<Request> received_;
};
