// FiniteStateMachine: a one-handler state machine; the state is the handler that runs on update.
// Handlers compare by target object and method, so a state is a member function bound to its owner.
#pragma once
#include <functional>

namespace Korvane::Utility {

class FiniteStateMachine {
public:
    struct ActiveState {
        ActiveState() = default;
        template <class O>
        ActiveState(O* target, void (O::*method)())
            : run([target, method] { (target->*method)(); }),
              target_(target),
              method_(reinterpret_cast<void (Dummy::*)()>(method)) {}
        explicit operator bool() const { return static_cast<bool>(run); }
        bool operator==(const ActiveState& o) const {
            return (!run && !o.run) || (target_ == o.target_ && method_ == o.method_ && run && o.run);
        }
        std::function<void()> run;

    private:
        struct Dummy {};
        const void* target_ = nullptr;
        void (Dummy::*method_)() = nullptr;
    };

    void SetState(ActiveState newActiveState) { activeState = std::move(newActiveState); }
    void UpdateState() {
        if (activeState) activeState.run();
    }
    const ActiveState& GetActiveState() const { return activeState; }
    bool StateEquals(const ActiveState& state) const { return activeState == state; }

private:
    ActiveState activeState;
};

}  // namespace Korvane::Utility
