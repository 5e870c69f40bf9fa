// UIEvent: a list of handlers called in subscription order, as widgets raise them (click, value
// changed). Handlers may subscribe or unsubscribe while it is being raised.
#pragma once
#include <functional>
#include <utility>
#include <vector>

namespace engine {

template <class... Args>
class UIEvent {
public:
    using Handler = std::function<void(Args...)>;
    // Returns an id for RemoveListener.
    int AddListener(Handler h) {
        handlers_.push_back({++lastId_, std::move(h)});
        return lastId_;
    }
    void RemoveListener(int id) {
        std::erase_if(handlers_, [id](auto& e) { return e.first == id; });
    }
    void RemoveAllListeners() { handlers_.clear(); }
    size_t ListenerCount() const { return handlers_.size(); }
    void Invoke(Args... args) const {
        auto copy = handlers_;
        for (auto& [id, h] : copy)
            if (h) h(args...);
    }

private:
    std::vector<std::pair<int, Handler>> handlers_;
    int lastId_ = 0;
};

}  // namespace engine
