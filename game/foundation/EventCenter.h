// EventCenter: the process-wide event bus. Each key holds one list of handlers of one signature;
// broadcasts are synchronous, in subscription order, over the list as it stood when they began.
// Misuse (a signature other than the key's) raises std::runtime_error with a fixed message.
#pragma once
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/core/Component.h"
#include "foundation/CallBack.h"
#include "foundation/EventTypeEnum.h"

namespace eventcenter_detail {
// What a broadcast value stands for: its decayed type, text literals as std::string.
template <class T>
struct Arg {
    using type = std::decay_t<T>;
};
template <class T>
concept CText = std::is_same_v < std::decay_t<T>,
const char* > || std::is_same_v<std::decay_t<T>, char*>;
template <CText T>
struct Arg<T> {
    using type = std::string;
};
template <class T>
using Arg_t = typename Arg<T>::type;
}  // namespace eventcenter_detail

// Declared as a component, but only its static members are used.
class EventCenter : public engine::Component {
public:
    template <class... Args>
    static void AddListener(EventTypeEnum key, CallBack<Args...> handler);
    template <class... Args>
    static void RemoveListener(EventTypeEnum key, CallBack<Args...> handler);
    // Shorthands binding a method: AddListener(key, this, &Panel::OnMoney).
    template <class T, class M, class... P>
    static void AddListener(EventTypeEnum key, T* target, void (M::*method)(P...)) {
        AddListener(key, CallBack(target, method));
    }
    template <class T, class M, class... P>
    static void RemoveListener(EventTypeEnum key, T* target, void (M::*method)(P...)) {
        RemoveListener(key, CallBack(target, method));
    }
    // The handler type called is the one built from the values' types: Broadcast(key, 1) reaches
    // CallBack<int> handlers only; Broadcast<float>(key, 1) reaches CallBack<float>.
    template <class... Args>
    static void Broadcast(EventTypeEnum key, Args&&... values);

    // The typed forms: the values become the key's declared argument types (EventTypeEnum.h),
    // and a handler whose parameters differ from them does not compile.
    template <EventTypeEnum K, class... V>
    static void Send(V&&... values) {
        SendAs(K, EventArgs<K>{}, std::forward<V>(values)...);
    }
    template <EventTypeEnum K, class T, class M, class... P>
    static void Listen(T* target, void (M::*method)(P...)) {
        static_assert(std::is_base_of_v<EventArgTypes<std::decay_t<P>...>, EventArgs<K>>,
                      "handler parameters differ from the key's declared arguments");
        AddListener(K, target, method);
    }
    template <EventTypeEnum K, class T, class M, class... P>
    static void Unlisten(T* target, void (M::*method)(P...)) {
        static_assert(std::is_base_of_v<EventArgTypes<std::decay_t<P>...>, EventArgs<K>>,
                      "handler parameters differ from the key's declared arguments");
        RemoveListener(K, target, method);
    }

private:
    template <class... A, class... V>
    static void SendAs(EventTypeEnum key, EventArgTypes<A...>, V&&... values) {
        static_assert(sizeof...(A) == sizeof...(V), "wrong number of arguments for the key");
        Broadcast<A...>(key, static_cast<A>(values)...);
    }

    struct HandlerList {
        explicit HandlerList(const void* tag) : tag(tag) {}
        virtual ~HandlerList() = default;
        virtual std::type_index Type() const = 0;
        virtual std::string TypeName() const = 0;
        virtual bool Empty() const = 0;
        const void* const tag;  // one per signature: a broadcast checks it without a cast
    };
    template <class... Args>
    struct TypedList final : HandlerList {
        using Handlers = std::vector<CallBack<Args...>>;
        static constexpr char kTag = 0;
        // Shared with the broadcasts walking it; changed in place only while none holds it.
        std::shared_ptr<Handlers> handlers = std::make_shared<Handlers>();
        TypedList() : HandlerList(&kTag) {}
        Handlers& Edit() {
            if (handlers.use_count() != 1) handlers = std::make_shared<Handlers>(*handlers);
            return *handlers;
        }
        std::type_index Type() const override { return typeid(CallBack<Args...>); }
        std::string TypeName() const override { return CallBack<Args...>::TypeName(); }
        bool Empty() const override { return handlers->empty(); }
    };
    // A null list is an entry without a handler.
    static std::map<EventTypeEnum, std::unique_ptr<HandlerList>>& m_EventTable();

    static void OnListenerAdding(EventTypeEnum key, std::type_index type, const std::string& typeName);
    static HandlerList& OnListenerRemoving(EventTypeEnum key, std::type_index type,
                                           const std::string& typeName);
    static void OnListenerRemoved(EventTypeEnum key);
    [[noreturn]] static void BroadcastMismatch(EventTypeEnum key);
};

template <class... Args>
void EventCenter::AddListener(EventTypeEnum key, CallBack<Args...> handler) {
    using H = CallBack<Args...>;
    OnListenerAdding(key, typeid(H), H::TypeName());
    if (!handler) return;  // an empty handler adds nothing
    auto& slot = m_EventTable()[key];
    if (!slot) slot = std::make_unique<TypedList<Args...>>();
    static_cast<TypedList<Args...>&>(*slot).Edit().push_back(std::move(handler));
}

template <class... Args>
void EventCenter::RemoveListener(EventTypeEnum key, CallBack<Args...> handler) {
    using H = CallBack<Args...>;
    auto& list = static_cast<TypedList<Args...>&>(OnListenerRemoving(key, typeid(H), H::TypeName()));
    const auto& hs = *list.handlers;
    for (auto it = hs.rbegin(); it != hs.rend(); ++it)
        if (*it == handler) {
            const auto at = std::next(it).base() - hs.begin();
            auto& edited = list.Edit();
            edited.erase(edited.begin() + at);
            break;
        }
    OnListenerRemoved(key);
}

template <class... Args>
void EventCenter::Broadcast(EventTypeEnum key, Args&&... values) {
    using List = TypedList<eventcenter_detail::Arg_t<Args>...>;
    auto& table = m_EventTable();
    auto it = table.find(key);
    if (it == table.end()) return;
    HandlerList* entry = it->second.get();
    if (!entry || entry->tag != &List::kTag) BroadcastMismatch(key);
    // Handlers added or removed meanwhile count from the next broadcast: they change a copy,
    // and this one lives on even if the key's entry goes.
    const std::shared_ptr<const typename List::Handlers> snapshot = static_cast<List*>(entry)->handlers;
    for (auto& h : *snapshot) h(values...);
}
