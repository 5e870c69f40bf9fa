/*
 * Turns scripted calls into input events held in a queue of frames, where index 0 is the frame
 * that starts next and cursor_ is the index new events go to. The single-event helpers build one
 * event and push it at the cursor; those that span frames mix such pushes with NextFrame.
 * TakeFrame consumes the queue: it runs the driver, then the front frame's actions, and pops that
 * frame. The cursor then drops by one, so it still points at the same frame.
 */
#include "engine/input/ScriptedInput.h"

#include <algorithm>

namespace engine {
namespace {
InputEvent Make(InputEvent::Type type, int id = 0, glm::vec2 pos = {}, KeyCode key = KeyCode::None) {
    InputEvent e;
    e.type = type;
    e.id = id;
    e.position = pos;
    e.key = key;
    return e;
}
}  // namespace

// Creates the frames up to `offset` on demand, so skipped ones exist as empty frames: offset 3
// with one frame queued adds three.
ScriptedInput::Frame& ScriptedInput::Slot(size_t offset) {
    while (frames_.size() <= offset) frames_.emplace_back();
    return frames_[offset];
}

void ScriptedInput::Push(const InputEvent& e) { Slot(cursor_).events.push_back(e); }
void ScriptedInput::At(std::function<void(ScriptedInput&)> action) {
    Slot(cursor_).actions.push_back(std::move(action));
}

void ScriptedInput::BeginTouch(int id, const glm::vec2& p) {
    Push(Make(InputEvent::Type::TouchBegan, id, p));
}
void ScriptedInput::MoveTouch(int id, const glm::vec2& p) { Push(Make(InputEvent::Type::TouchMoved, id, p)); }
void ScriptedInput::EndTouch(int id, const glm::vec2& p) { Push(Make(InputEvent::Type::TouchEnded, id, p)); }
void ScriptedInput::CancelTouch(int id) { Push(Make(InputEvent::Type::TouchCanceled, id)); }
void ScriptedInput::PressKey(KeyCode k) { Push(Make(InputEvent::Type::KeyDown, 0, {}, k)); }
void ScriptedInput::ReleaseKey(KeyCode k) { Push(Make(InputEvent::Type::KeyUp, 0, {}, k)); }
void ScriptedInput::MoveMouse(const glm::vec2& p) {
    pointer_ = p;
    Push(Make(InputEvent::Type::MouseMoved, 0, p));
}
void ScriptedInput::MoveMouseBy(const glm::vec2& d) { Push(Make(InputEvent::Type::MouseDelta, 0, d)); }
void ScriptedInput::PressMouse(int b, const glm::vec2& p) {
    pointer_ = p;
    Push(Make(InputEvent::Type::MouseDown, b, p));
}
void ScriptedInput::ReleaseMouse(int b, const glm::vec2& p) {
    pointer_ = p;
    Push(Make(InputEvent::Type::MouseUp, b, p));
}
void ScriptedInput::Scroll(const glm::vec2& d) { Push(Make(InputEvent::Type::Wheel, 0, d)); }

void ScriptedInput::TypeText(const std::string& text) {
    InputEvent e = Make(InputEvent::Type::Text);
    e.text = text;
    Push(e);
}

void ScriptedInput::SetJoystickAxis(int joystick, int axis, float value) {
    InputEvent e = Make(InputEvent::Type::JoystickAxis, joystick);
    e.axis = axis;
    e.value = value;
    Push(e);
}

// Moves the index only; no frame exists until something is queued there. A negative count is taken
// as 0, so the cursor never goes back.
void ScriptedInput::NextFrame(int frames) { cursor_ += static_cast<size_t>(std::max(0, frames)); }

void ScriptedInput::Tap(const glm::vec2& p, int id) {
    BeginTouch(id, p);
    NextFrame();
    EndTouch(id, p);
    NextFrame();
}

void ScriptedInput::Swipe(const glm::vec2& from, const glm::vec2& to, int moves, int id) {
    BeginTouch(id, from);
    for (int i = 1; i <= moves; ++i) {
        NextFrame();
        // Each position is worked out from `from`, not from the last step, so no rounding error
        // builds up: 0 to 100 in 4 moves gives 25, 50, 75, 100.
        MoveTouch(id, from + (to - from) * (static_cast<float>(i) / static_cast<float>(moves)));
    }
    NextFrame();
    EndTouch(id, to);
    NextFrame();
}

void ScriptedInput::HoldKey(KeyCode key, int frames) {
    PressKey(key);
    // At least one frame apart, so the release never shares a frame with the press. With 3 frames
    // from cursor 0, the press is in frame 0 and the release in frame 3.
    NextFrame(std::max(1, frames));
    ReleaseKey(key);
    NextFrame();
}

std::vector<InputEvent> ScriptedInput::TakeFrame() {
    if (driver_) {
        size_t saved = cursor_;
        cursor_ = 0;
        // Moved out for the call: a driver may set another one, or queue frames ahead.
        auto driver = std::move(driver_);
        // A moved-from std::function has no defined content; only after this reset does the test
        // below show whether the call set a new driver.
        driver_ = nullptr;
        bool more = driver(*this);
        if (more && !driver_) driver_ = std::move(driver);
        cursor_ = std::max(saved, cursor_);
    }
    if (frames_.empty()) {
        // A frame passes even with nothing queued, so a script that only waited gets one frame
        // closer.
        if (cursor_ > 0) --cursor_;
        return {};
    }
    // Actions queue relative to the frame starting now, then the cursor goes back where it was.
    auto actions = std::move(frames_.front().actions);
    // An action may call At and append to this frame's list, so the loop runs over a list that was
    // moved out.
    frames_.front().actions.clear();
    size_t saved = cursor_;
    for (auto& a : actions) {
        // Reset for each action, or one that calls NextFrame would shift where the next one
        // starts.
        cursor_ = 0;
        a(*this);
    }
    cursor_ = std::max(saved, cursor_);
    // Both positions above count from the frame being taken, so the shift comes after the larger
    // is chosen: saved 1 and an action ending at 2 leave 1.
    if (cursor_ > 0) --cursor_;
    auto out = std::move(frames_.front().events);
    frames_.pop_front();
    return out;
}

}  // namespace engine
