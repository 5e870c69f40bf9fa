// UIEventListener: turns pointer events on any UI object into plain handler calls; screens use it
// for their buttons. Each handler gets the listener's own object.
#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/PointerHandlers.h"
#include "foundation/CallBack.h"

namespace engine {
class GameObject;
}

class UIEventListener : public engine::Component,
                        public engine::PointerClickHandler,
                        public engine::PointerEnterHandler,
                        public engine::PointerExitHandler,
                        public engine::PointerDownHandler,
                        public engine::PointerUpHandler {
public:
    using UIEventProxy = CallBack<engine::GameObject*>;

    // A list of handlers called in subscription order; removing takes the last equal one.
    class ProxyEvent {
    public:
        ProxyEvent& operator+=(UIEventProxy handler);
        ProxyEvent& operator-=(const UIEventProxy& handler);
        void Invoke(engine::GameObject* gb) const;
        bool Empty() const { return handlers_.empty(); }
        const std::vector<UIEventProxy>& Handlers() const { return handlers_; }

    private:
        std::vector<UIEventProxy> handlers_;
    };

    ProxyEvent OnClick, OnMouseEnter, OnMouseExit, OnMouseDown, OnMouseUp;

    // The listener of `gb`, added when it has none.
    static UIEventListener* GET(engine::GameObject* gb);
    // Unsubscribes every click handler, so a button can be bound afresh.
    void DesOnClickEvent();

    void OnPointerClick(engine::PointerEventData&) override { OnClick.Invoke(GetGameObject()); }
    void OnPointerEnter(engine::PointerEventData&) override { OnMouseEnter.Invoke(GetGameObject()); }
    void OnPointerExit(engine::PointerEventData&) override { OnMouseExit.Invoke(GetGameObject()); }
    void OnPointerDown(engine::PointerEventData&) override { OnMouseDown.Invoke(GetGameObject()); }
    void OnPointerUp(engine::PointerEventData&) override { OnMouseUp.Invoke(GetGameObject()); }
};
