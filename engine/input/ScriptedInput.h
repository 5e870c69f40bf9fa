// ScriptedInput: input for tests and headless runs, written as a script of frames. Events queue
// at the script's cursor (the next frame to start with); NextFrame() moves the cursor on, and
// the helpers that span frames (Tap, Swipe) leave it after their last frame.
#pragma once
#include <deque>
#include <functional>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/input/InputEvent.h"

namespace engine {

class ScriptedInput {
public:
    void BeginTouch(int fingerId, const glm::vec2& position);
    void MoveTouch(int fingerId, const glm::vec2& position);
    void EndTouch(int fingerId, const glm::vec2& position);
    void CancelTouch(int fingerId);
    void PressKey(KeyCode key);
    void ReleaseKey(KeyCode key);
    void MoveMouse(const glm::vec2& position);
    // Relative motion, as a locked cursor reports it; the pointer does not move.
    void MoveMouseBy(const glm::vec2& delta);
    void PressMouse(int button, const glm::vec2& position);
    void ReleaseMouse(int button, const glm::vec2& position);
    // At the pointer's last scripted position.
    void PressMouse(int button) { PressMouse(button, pointer_); }
    void ReleaseMouse(int button) { ReleaseMouse(button, pointer_); }
    void Scroll(const glm::vec2& delta);
    void TypeText(const std::string& text);
    void SetJoystickAxis(int joystick, int axis, float value);
    void Push(const InputEvent& e);
    // Runs `action` when the cursor frame starts, before its events are taken; events it queues
    // land in that same frame. For what can only be worked out then (where a named object is).
    void At(std::function<void(ScriptedInput&)> action);

    void NextFrame(int frames = 1);
    // A finger down on the next cursor frame and up on the one after it.
    void Tap(const glm::vec2& position, int fingerId = 0);
    // Down at `from`, `moves` frames of even steps ending at `to`, then up at `to`.
    void Swipe(const glm::vec2& from, const glm::vec2& to, int moves, int fingerId = 0);
    // A key held for `frames` frames.
    void HoldKey(KeyCode key, int frames);

    // Called as each frame starts, before its queued actions, with the cursor on that frame; an
    // input script runs its lines from here. It is dropped once it returns false.
    void SetDriver(std::function<bool(ScriptedInput&)> driver) { driver_ = std::move(driver); }
    bool Driven() const { return static_cast<bool>(driver_); }

    bool Idle() const { return frames_.empty() && !driver_; }
    // The input state takes the events of the frame that starts now.
    std::vector<InputEvent> TakeFrame();

private:
    struct Frame {
        std::vector<InputEvent> events;
        std::vector<std::function<void(ScriptedInput&)>> actions;
    };
    Frame& Slot(size_t offset);
    std::deque<Frame> frames_;
    size_t cursor_ = 0;
    glm::vec2 pointer_{0.f};
    std::function<bool(ScriptedInput&)> driver_;
};

}  // namespace engine
