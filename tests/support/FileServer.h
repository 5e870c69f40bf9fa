// FileServer: a loopback HTTP server for download tests. It serves files by path, answers HEAD with
// their length and GET with the whole file or the asked range, and can misbehave as a real server
// may: ignore the range, announce no length, or cut the body short.
#pragma once
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class FileServer {
public:
    struct File {
        std::string data;
        bool ignoreRange = false;  // answer a ranged GET with 200 and the whole file
        bool noLength = false;     // chunked replies: HEAD announces no length
        size_t cutAfter = 0;       // GET: close the connection after this many body bytes (0: never)
        int status = 200;          // another status answers every request with it
        double delaySeconds = 0;   // before each GET's body
    };
    struct Seen {
        std::string method, path, range, target;  // target: the path with its query
    };

    FileServer() {
        server_.set_tcp_nodelay(true);
        server_.Get(".*", [this](const httplib::Request& req, httplib::Response& res) { Serve(req, res); });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~FileServer() { Stop(); }
    void Stop() {
        stopping_ = true;
        if (thread_.joinable()) {
            server_.stop();
            thread_.join();
        }
    }

    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    int Port() const { return port_; }
    void Put(const std::string& path, File file) {
        std::lock_guard<std::mutex> g(lock_);
        files_[path] = std::move(file);
    }
    std::vector<Seen> Requests() const {
        std::lock_guard<std::mutex> g(lock_);
        return seen_;
    }
    // The GETs of one path, with their Range headers.
    std::vector<std::string> Ranges(const std::string& path) const {
        std::vector<std::string> out;
        for (const auto& s : Requests())
            if (s.method == "GET" && s.path == path) out.push_back(s.range);
        return out;
    }
    // The targets (path and query) of the GETs of one path.
    std::vector<std::string> Targets(const std::string& path) const {
        std::vector<std::string> out;
        for (const auto& s : Requests())
            if (s.method == "GET" && s.path == path) out.push_back(s.target);
        return out;
    }
    void Clear() {
        std::lock_guard<std::mutex> g(lock_);
        seen_.clear();
    }

private:
    void Serve(const httplib::Request& req, httplib::Response& res) {
        File f;
        {
            std::lock_guard<std::mutex> g(lock_);
            seen_.push_back({req.method, req.path, req.get_header_value("Range"), req.target});
            auto it = files_.find(req.path);
            if (it == files_.end()) {
                res.status = 404;
                return;
            }
            f = it->second;
        }
        if (f.status != 200) {
            res.status = f.status;
            return;
        }
        // The delay ends early when the server stops.
        auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(f.delaySeconds);
        while (req.method == "GET" && !stopping_ && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        size_t from = 0;
        bool ranged = !req.ranges.empty() && !f.ignoreRange;
        if (ranged && req.ranges[0].first >= 0) from = static_cast<size_t>(req.ranges[0].first);
        if (from > f.data.size()) {
            res.status = 416;
            return;
        }
        std::string body = f.data.substr(from);
        // The library would slice the body by the request's range itself; answer in full here.
        const_cast<httplib::Request&>(req).ranges.clear();
        if (ranged) {
            res.status = 206;
            res.set_header("Content-Range", "bytes " + std::to_string(from) + "-" +
                                                std::to_string(f.data.size() - 1) + "/" +
                                                std::to_string(f.data.size()));
        } else {
            res.status = 200;
        }
        size_t cut = f.cutAfter;
        if (f.noLength) {
            res.set_chunked_content_provider("application/zip",
                                             [body, cut](size_t offset, httplib::DataSink& sink) {
                                                 size_t end = cut ? std::min(cut, body.size()) : body.size();
                                                 if (offset < end)
                                                     sink.write(body.data() + offset, end - offset);
                                                 if (cut) return false;
                                                 sink.done();
                                                 return true;
                                             });
            return;
        }
        res.set_content_provider(body.size(), "application/zip",
                                 [body, cut](size_t offset, size_t length, httplib::DataSink& sink) {
                                     size_t end = cut ? std::min(cut, body.size()) : body.size();
                                     if (offset >= end) return false;  // drops the connection
                                     sink.write(body.data() + offset, std::min(length, end - offset));
                                     return true;
                                 });
    }

    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    mutable std::mutex lock_;
    std::map<std::string, File> files_;
    std::vector<Seen> seen_;
};
