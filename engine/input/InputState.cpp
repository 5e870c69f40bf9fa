/*
 * Turns raw input events into the state that queries read during a frame. BeginFrame drops the
 * previous frame's one-frame results, applies the waiting events in order through Apply, then
 * advances the key axes. Press, Release and TouchEvent do the bookkeeping, and an event that would
 * hide a short press or tap goes to the deferred list for the next frame. Axis reads combine
 * smoothed keys, mouse motion and joystick values on demand. The smoothed values run parallel to
 * the axis definitions, so the two vectors must grow together.
 */
#include "engine/input/InputState.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {
namespace {
using Type = InputEvent::Type;
using Src = AxisDefinition::Source;

KeyCode MouseKey(int button) { return static_cast<KeyCode>(static_cast<int>(KeyCode::Mouse0) + button); }

// One speed serves both directions, so the axis falls as fast as it rises: at 3 it takes a third
// of a second from 0 to 1.
AxisDefinition Keys(const char* name, KeyCode pos, KeyCode neg, KeyCode altPos, KeyCode altNeg, float speed,
                    bool snap) {
    AxisDefinition a;
    a.name = name;
    a.positive = pos;
    a.negative = neg;
    a.altPositive = altPos;
    a.altNegative = altNeg;
    a.gravity = a.sensitivity = speed;
    a.snap = snap;
    return a;
}
// Motion axes are not limited to -1..1: a 20 pixel move at sensitivity 0.1 reads 2.
AxisDefinition Motion(const char* name, Src src, float sensitivity) {
    AxisDefinition a;
    a.name = name;
    a.source = src;
    a.sensitivity = sensitivity;
    a.deadZone = 0;
    return a;
}
AxisDefinition Stick(const char* name, int axis, bool invert) {
    AxisDefinition a;
    a.name = name;
    a.source = Src::Joystick;
    a.joystick = -1;
    a.axis = axis;
    a.deadZone = 0.19f;
    a.sensitivity = 1;
    a.invert = invert;
    return a;
}
// Buttons read as axes jump straight to 0 or 1.
constexpr float kButtonSpeed = 1000.f;
// One mouse pixel or wheel notch reads as this much axis.
constexpr float kMouseSensitivity = 0.1f;
}  // namespace

InputState::InputState() {
    using K = KeyCode;
    // Keys and stick share a name on purpose, as Axis picks the stronger. With kButtonSpeed a
    // frame of 1 ms or longer already covers the whole way from 0 to 1.
    axes_ = {
        Keys("Horizontal", K::RightArrow, K::LeftArrow, K::D, K::A, 3, true),
        Stick("Horizontal", 0, false),
        Keys("Vertical", K::UpArrow, K::DownArrow, K::W, K::S, 3, true),
        Stick("Vertical", 1, true),  // joysticks report down as positive
        Keys("Fire1", K::LeftControl, K::None, K::Mouse0, K::None, kButtonSpeed, false),
        Keys("Fire2", K::LeftAlt, K::None, K::Mouse1, K::None, kButtonSpeed, false),
        Keys("Fire3", K::LeftShift, K::None, K::Mouse2, K::None, kButtonSpeed, false),
        Keys("Jump", K::Space, K::None, K::None, K::None, kButtonSpeed, false),
        Keys("Submit", K::Return, K::None, K::KeypadEnter, K::None, kButtonSpeed, false),
        Keys("Cancel", K::Escape, K::None, K::None, K::None, kButtonSpeed, false),
        Motion("Mouse X", Src::MouseX, kMouseSensitivity),
        Motion("Mouse Y", Src::MouseY, kMouseSensitivity),
        Motion("Mouse ScrollWheel", Src::MouseWheel, kMouseSensitivity),
        Motion("mouse_axis_0", Src::MouseX, kMouseSensitivity),
        Motion("mouse_axis_1", Src::MouseY, kMouseSensitivity),
        Motion("mouse_axis_2", Src::MouseWheel, kMouseSensitivity),
    };
    smoothed_.assign(axes_.size(), 0.f);
}

// Must run once per frame before input is read. Clearing comes first, then events, then axes, so
// that the axes see keys pressed this frame.
void InputState::BeginFrame() {
    down_.clear();
    up_.clear();
    mouseDelta_ = wheel_ = glm::vec2(0.f);
    text_.clear();
    // A finished touch stays listed for the whole frame in which it ended and goes only now.
    std::erase_if(touches_, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    for (Touch& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = glm::vec2(0.f);
    }
    // Moved out first because Apply fills deferred_ again while this list is being walked.
    // Deferred events go ahead of new ones, so a key's postponed release is applied before its
    // next press.
    std::vector<InputEvent> events = std::move(deferred_);
    deferred_.clear();
    for (auto& e : scripted_.TakeFrame()) events.push_back(std::move(e));
    for (auto& e : queue_) events.push_back(std::move(e));
    queue_.clear();
    for (const InputEvent& e : events) Apply(e, deferred_);
    first_.assign(touches_.begin(), touches_.begin() + std::min<size_t>(1, touches_.size()));
    // Unscaled time keeps key axes moving at the same rate when game time is slowed or stopped.
    StepAxes(Time::UnscaledDeltaTime());
}

// The pointer goes into touches_, so it holds only until a touch is added or erased.
Touch* InputState::FindTouch(int id) {
    for (Touch& t : touches_)
        if (t.fingerId == id) return &t;
    return nullptr;
}

// A repeated down event for a held key changes nothing: only the insert that really adds the key
// marks it as down this frame.
void InputState::Press(KeyCode k, std::vector<InputEvent>&, const InputEvent&) {
    if (held_.insert(k).second) down_.insert(k);
}

// Down and up both arriving in frame 5 give down in frame 5 and up in frame 6, with the key held
// in between. A release of a key that is not held is ignored.
void InputState::Release(KeyCode k, std::vector<InputEvent>& deferred, const InputEvent& e) {
    if (!held_.count(k)) return;
    if (down_.count(k)) {  // down and up in one frame: the up waits a frame so both are seen
        deferred.push_back(e);
        return;
    }
    held_.erase(k);
    up_.insert(k);
}

void InputState::TouchEvent(Type type, int id, glm::vec2 pos, std::vector<InputEvent>& deferred,
                            const InputEvent& e) {
    Touch* t = FindTouch(id);
    bool finished = t && (t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled);
    switch (type) {
        case Type::TouchBegan:
            // The same finger lifted and landed again within one frame: the new touch waits until
            // the finished one has been erased, so an id is listed once.
            if (finished) {
                deferred.push_back(e);
            } else if (!t) {
                Touch n;
                n.fingerId = id;
                n.position = n.startPosition = pos;
                touches_.push_back(n);
            }
            return;
        case Type::TouchMoved:
            if (!t || finished) return;
            // Motion adds up over the frame's events: from x 10 to 14 to 20 gives a delta of 10.
            t->deltaPosition += pos - t->position;
            t->position = pos;
            // A touch that moves in its first frame still reports Began, or readers would miss its
            // start.
            if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
            return;
        default:
            if (!t || finished) return;
            if (t->phase == TouchPhase::Began) {  // began this frame: end it on the next
                deferred.push_back(e);
                return;
            }
            if (type == Type::TouchEnded) {
                t->deltaPosition += pos - t->position;
                t->position = pos;
            }
            // A cancel brings no position, so the touch keeps its last one.
            t->phase = type == Type::TouchEnded ? TouchPhase::Ended : TouchPhase::Canceled;
    }
}

// Applies one event to the state. Whatever must wait is appended to `deferred`, and the caller
// replays it next frame through this same switch.
void InputState::Apply(const InputEvent& e, std::vector<InputEvent>& deferred) {
    auto moveMouse = [&](glm::vec2 p) {
        // The first position only places the pointer: a window opening under it is no motion.
        if (pointerPlaced_) mouseDelta_ += p - mouse_;
        mouse_ = p;
        pointerPlaced_ = true;
    };
    switch (e.type) {
        case Type::KeyDown:
            Press(e.key, deferred, e);
            break;
        case Type::KeyUp:
            Release(e.key, deferred, e);
            break;
        case Type::MouseMoved:
            mouseSeen_ = true;
            moveMouse(e.position);
            if (mouseMakesTouches && Held(KeyCode::Mouse0))
                TouchEvent(Type::TouchMoved, 0, e.position, deferred, e);
            break;
        case Type::MouseDown:
            mouseSeen_ = true;
            moveMouse(e.position);
            // The pointer has moved by now, but a button already held must not start a second
            // press or touch.
            if (Held(MouseKey(e.id))) break;
            Press(MouseKey(e.id), deferred, e);
            if (e.id == 0 && mouseMakesTouches) {
                TouchEvent(Type::TouchBegan, 0, e.position, deferred, e);
                if (Touch* t = FindTouch(0); t && t->phase == TouchPhase::Began) t->fromMouse = true;
            }
            break;
        case Type::MouseUp: {
            KeyCode k = MouseKey(e.id);
            if (!Held(k)) break;
            // Tested here as well as in Release, so that the pointer move, the button and the
            // touch end all wait together.
            if (down_.count(k)) {
                deferred.push_back(e);
                break;
            }
            moveMouse(e.position);
            Release(k, deferred, e);
            if (e.id == 0 && mouseMakesTouches) {
                // If the touch end has to wait, it must be stored as TouchEnded: the button is
                // released by now, and a replayed MouseUp would stop at the Held test.
                InputEvent end = e;
                end.type = Type::TouchEnded;
                TouchEvent(Type::TouchEnded, 0, e.position, deferred, end);
            }
            break;
        }
        case Type::TouchBegan:
        case Type::TouchMoved:
        case Type::TouchEnded:
        case Type::TouchCanceled: {
            touchSeen_ = true;
            // Decided before TouchEvent can change the list. With fingers 5 and 7 down in that
            // order, only 5 drives the pointer; with no finger down, only a new touch can.
            bool primary = !touches_.empty() ? touches_.front().fingerId == e.id : e.type == Type::TouchBegan;
            size_t before = deferred.size();
            TouchEvent(e.type, e.id, e.position, deferred, e);
            // A grown deferred list means the touch event was postponed, so its effect on the
            // mouse waits with it.
            if (!touchesMoveMouse || !primary || deferred.size() != before) break;
            if (e.type != Type::TouchCanceled) moveMouse(e.position);
            if (e.type == Type::TouchBegan) Press(KeyCode::Mouse0, deferred, e);
            if (e.type == Type::TouchEnded || e.type == Type::TouchCanceled) {
                // Release is not needed here: an end arriving in the frame its touch began was
                // deferred and has already left the case above.
                held_.erase(KeyCode::Mouse0);
                up_.insert(KeyCode::Mouse0);
            }
            break;
        }
        case Type::MouseDelta:
            mouseSeen_ = true;
            mouseDelta_ += e.position;
            break;
        case Type::Wheel:
            wheel_ += e.position;
            break;
        case Type::Text:
            text_ += e.text;
            break;
        case Type::JoystickAxis:
            // Kept across frames, since BeginFrame does not clear it: a stick held still sends
            // nothing new.
            joystick_[{e.id, e.axis}] = e.value;
            break;
        case Type::JoystickAdded:
            if (e.id >= 0) {
                // Names are indexed by joystick id, so adding id 2 to an empty list leaves empty
                // names for 0 and 1.
                if (static_cast<size_t>(e.id) >= joystickNames_.size()) joystickNames_.resize(e.id + 1);
                joystickNames_[e.id] = e.text;
            }
            break;
    }
}

// Moves each key axis towards its pressed end, or back to 0 when released. At sensitivity 3 and dt
// 0.1 a held key reads 0.3, 0.6, 0.9, then 1.
void InputState::StepAxes(float dt) {
    for (size_t i = 0; i < axes_.size(); ++i) {
        const AxisDefinition& a = axes_[i];
        if (a.source != Src::Keys) continue;
        float& v = smoothed_[i];
        bool pos = Held(a.positive) || Held(a.altPositive);
        bool neg = Held(a.negative) || Held(a.altNegative);
        if (pos && !neg) {
            // From -0.6 with a step of 0.3, snap gives 0.3 at once; without it the axis passes
            // through -0.3 first.
            if (v < 0 && a.snap) v = 0;
            v = std::min(v + a.sensitivity * dt, 1.f);
        } else if (neg && !pos) {
            if (v > 0 && a.snap) v = 0;
            v = std::max(v - a.sensitivity * dt, -1.f);
        } else if (!pos && !neg) {
            // Clamping at 0 stops an overshoot: 0.2 less a step of 0.3 rests at 0. With both ends
            // pressed no branch runs and the value stays.
            v = v < 0 ? std::min(v + a.gravity * dt, 0.f) : std::max(v - a.gravity * dt, 0.f);
        }
    }
}

// Returns the strongest reading with its sign, so 0.3 and -0.8 give -0.8. A negative joystick
// matches all of them, and no reading gives 0.
float InputState::JoystickValue(int joystick, int axis) const {
    float best = 0;
    for (auto& [key, v] : joystick_)
        if ((joystick < 0 || key.first == joystick) && key.second == axis && std::fabs(v) > std::fabs(best))
            best = v;
    return best;
}

float InputState::AxisValue(const AxisDefinition& a, bool raw) const {
    float v = 0;
    switch (a.source) {
        case Src::Keys: {
            if (raw) {
                // With both ends pressed the raw value is positive, whereas the smoothed one holds
                // still.
                v = (Held(a.positive) || Held(a.altPositive))   ? 1.f
                    : (Held(a.negative) || Held(a.altNegative)) ? -1.f
                                                                : 0.f;
            } else {
                // The index comes from the address, so `a` must be an element of axes_ and never a
                // copy.
                v = smoothed_[&a - axes_.data()];
                if (std::fabs(v) < a.deadZone) v = 0;
            }
            break;
        }
        case Src::MouseX:
            v = mouseDelta_.x * a.sensitivity;
            break;
        case Src::MouseY:
            v = mouseDelta_.y * a.sensitivity;
            break;
        case Src::MouseWheel:
            v = wheel_.y * a.sensitivity;
            break;
        case Src::Joystick:
            v = JoystickValue(a.joystick, a.axis);
            // Values past the dead zone are not rescaled: with 0.19, a reading of 0.15 gives 0 and
            // 0.2 stays 0.2. Raw reads skip this step.
            if (!raw) v = std::fabs(v) < a.deadZone ? 0.f : std::clamp(v * a.sensitivity, -1.f, 1.f);
            break;
    }
    return a.invert ? -v : v;
}

// Compares sizes and keeps the sign: keys at 0.3 and a stick at -0.7 read -0.7. On a tie the
// earlier definition stands.
float InputState::Axis(const std::string& name, bool raw) {
    bool found = false;
    float best = 0;
    for (const AxisDefinition& a : axes_) {
        if (a.name != name) continue;
        found = true;
        float v = AxisValue(a, raw);
        if (std::fabs(v) > std::fabs(best)) best = v;
    }
    if (found) return best;
    int joystick = 0, axis = 0, used = 0;
    // %n is not counted in sscanf's result, hence 2. Comparing `used` with the length rejects
    // trailing text such as "joy_0_axis_1x". This path applies no dead zone, whatever `raw` says.
    if (std::sscanf(name.c_str(), "joy_%d_axis_%d%n", &joystick, &axis, &used) == 2 &&
        used == static_cast<int>(name.size()))
        return JoystickValue(joystick, axis);
    Log::Error("Input axis '" + name + "' is not defined");
    return 0;
}

// Knows defined names only: "joy_0_axis_1" can be read through Axis yet gives false here unless it
// was defined.
bool InputState::HasAxis(const std::string& name) const {
    return std::any_of(axes_.begin(), axes_.end(), [&](const AxisDefinition& a) { return a.name == name; });
}

// Adds to definitions of the same name instead of replacing them. Both vectors grow together to
// keep their indexes matched.
void InputState::DefineAxis(const AxisDefinition& axis) {
    axes_.push_back(axis);
    smoothed_.push_back(0.f);
}

// Held keys are left alone, so a key still down starts climbing from 0 at the next step. Joysticks
// read 0 until their next event.
void InputState::ResetAxes() {
    std::fill(smoothed_.begin(), smoothed_.end(), 0.f);
    joystick_.clear();
    mouseDelta_ = wheel_ = glm::vec2(0.f);
}

}  // namespace engine
