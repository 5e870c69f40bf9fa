// Signal: the framework's events: handlers added and removed by id, raised in the order added.
#pragma once
#include <functional>
#include <utility>
#include <vector>

namespace Korvane {

template <class... Args>
class Signal {
public:
    using Handler = std::function<void(Args...)>;
    int Add(Handler handler) {
        handlers_.emplace_back(++lastId_, std::move(handler));
        return lastId_;
    }
    void Remove(int id) {
        std::erase_if(handlers_, [id](const auto& h) { return h.first == id; });
    }
    bool Empty() const { return handlers_.empty(); }
    void Raise(Args... args) const {
        auto copy = handlers_;  // a handler may add or remove handlers
        for (auto& h : copy) h.second(args...);
    }

private:
    std::vector<std::pair<int, Handler>> handlers_;
    int lastId_ = 0;
};

}  // namespace Korvane
