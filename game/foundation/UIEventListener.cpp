/*
 * Keeps ordered handler lists per pointer event and hands out the listener component of an object.
 * Invoke walks a copy of the list, so changes made by a handler count from the next event.
 */
#include "foundation/UIEventListener.h"

#include "engine/core/GameObject.h"

UIEventListener::ProxyEvent& UIEventListener::ProxyEvent::operator+=(UIEventProxy handler) {
    if (handler) handlers_.push_back(std::move(handler));
    return *this;
}

UIEventListener::ProxyEvent& UIEventListener::ProxyEvent::operator-=(const UIEventProxy& handler) {
    for (auto it = handlers_.rbegin(); it != handlers_.rend(); ++it)
        if (*it == handler) {
            // Converts the reverse iterator to the forward one for the same element.
            handlers_.erase(std::next(it).base());
            break;
        }
    return *this;
}

void UIEventListener::ProxyEvent::Invoke(engine::GameObject* gb) const {
    // A handler may rebind the button while it runs.
    auto snapshot = handlers_;
    for (auto& h : snapshot) h(gb);
}

UIEventListener* UIEventListener::GET(engine::GameObject* gb) {
    return gb->GetOrAddComponent<UIEventListener>();
}

void UIEventListener::DesOnClickEvent() {
    while (!OnClick.Empty()) {
        // Copied first, because -= erases from the vector that back() refers into.
        UIEventProxy last = OnClick.Handlers().back();
        OnClick -= last;
    }
}
