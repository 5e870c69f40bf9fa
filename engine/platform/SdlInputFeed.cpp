/*
 * Turns SDL events into InputEvents and queues them on the current world's InputState. Install
 * hooks Handle into the window's event list; Handle then switches on the event type, converts
 * keys, buttons and positions with the helpers above it, and pushes the result. Positions leave
 * here in Screen pixels with y growing upwards, while SDL counts y downwards. The finger table
 * lives across events: a press adds an entry, moves look it up and the lift removes it, so touches
 * depend on events arriving in that order.
 */
#include "engine/platform/SdlInputFeed.h"

#include <SDL.h>

#include <algorithm>
#include <map>

#include "engine/input/InputState.h"
#include "engine/platform/Window.h"
#include "engine/ui/Screen.h"

namespace engine {
namespace {
using Type = InputEvent::Type;

InputState& S() { return World::Get().GetService<InputState>(); }

// Maps an SDL key symbol to a KeyCode in three steps: direct cast for the ASCII range, a switch
// for single keys, then offset arithmetic for runs of keys that are consecutive in SDL.
KeyCode FromSdl(SDL_Keycode k) {
    // SDL gives these keys their ASCII values, so the cast holds only while KeyCode uses the same
    // numbers from 8 to 127. Capitals fold to lower case: 'A' (65) becomes 97, 'a'.
    if (k >= 8 && k <= 127) return static_cast<KeyCode>(k >= 'A' && k <= 'Z' ? k + 32 : k);
    switch (k) {
        case SDLK_UP:
            return KeyCode::UpArrow;
        case SDLK_DOWN:
            return KeyCode::DownArrow;
        case SDLK_LEFT:
            return KeyCode::LeftArrow;
        case SDLK_RIGHT:
            return KeyCode::RightArrow;
        case SDLK_INSERT:
            return KeyCode::Insert;
        case SDLK_HOME:
            return KeyCode::Home;
        case SDLK_END:
            return KeyCode::End;
        case SDLK_PAGEUP:
            return KeyCode::PageUp;
        case SDLK_PAGEDOWN:
            return KeyCode::PageDown;
        case SDLK_LSHIFT:
            return KeyCode::LeftShift;
        case SDLK_RSHIFT:
            return KeyCode::RightShift;
        case SDLK_LCTRL:
            return KeyCode::LeftControl;
        case SDLK_RCTRL:
            return KeyCode::RightControl;
        case SDLK_LALT:
            return KeyCode::LeftAlt;
        case SDLK_RALT:
            return KeyCode::RightAlt;
        case SDLK_LGUI:
            return KeyCode::LeftCommand;
        case SDLK_RGUI:
            return KeyCode::RightCommand;
        case SDLK_CAPSLOCK:
            return KeyCode::CapsLock;
        case SDLK_NUMLOCKCLEAR:
            return KeyCode::Numlock;
        case SDLK_SCROLLLOCK:
            return KeyCode::ScrollLock;
        case SDLK_PRINTSCREEN:
            return KeyCode::Print;
        case SDLK_PAUSE:
            return KeyCode::Pause;
        case SDLK_MENU:
            return KeyCode::Menu;
        case SDLK_KP_PERIOD:
            return KeyCode::KeypadPeriod;
        case SDLK_KP_DIVIDE:
            return KeyCode::KeypadDivide;
        case SDLK_KP_MULTIPLY:
            return KeyCode::KeypadMultiply;
        case SDLK_KP_MINUS:
            return KeyCode::KeypadMinus;
        case SDLK_KP_PLUS:
            return KeyCode::KeypadPlus;
        case SDLK_KP_ENTER:
            return KeyCode::KeypadEnter;
        case SDLK_KP_EQUALS:
            return KeyCode::KeypadEquals;
        default:
            break;
    }
    // Relies on Keypad1 to Keypad9 being consecutive in KeyCode: SDLK_KP_7 has offset 6 and gives
    // Keypad1 + 6.
    if (k >= SDLK_KP_1 && k <= SDLK_KP_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Keypad1) + (k - SDLK_KP_1));
    // SDL places keypad 0 after 9, not before 1, so it can't share the offset rule above.
    if (k == SDLK_KP_0) return KeyCode::Keypad0;
    if (k >= SDLK_F1 && k <= SDLK_F12)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (k - SDLK_F1));
    // F13 does not follow F12 in SDL's numbering, so these keys need a range of their own.
    if (k >= SDLK_F13 && k <= SDLK_F15)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F13) + (k - SDLK_F13));
    // A key with no mapping is still pushed by Handle, carrying None.
    return KeyCode::None;
}

// Window points to drawable pixels, y from the bottom.
glm::vec2 FromWindow(Uint32 windowId, int x, int y) {
    // Starting from the Screen size makes the scale 1 when the id no longer names a window.
    int ww = Screen::Width(), wh = Screen::Height();
    if (SDL_Window* w = SDL_GetWindowFromID(windowId)) SDL_GetWindowSize(w, &ww, &wh);
    // On a high-density display the window has fewer points than pixels: 800 points across 1600
    // pixels give a scale of 2, so x = 100 becomes 200.
    float sx = ww > 0 ? static_cast<float>(Screen::Width()) / ww : 1.f;
    float sy = wh > 0 ? static_cast<float>(Screen::Height()) / wh : 1.f;
    return {x * sx, Screen::Height() - y * sy};
}

// SDL numbers left, middle, right as 1, 2, 3, whereas input events use 0 left, 1 right, 2 middle.
// Further buttons only shift down by one, so SDL's 4 becomes 3 and meets none of the first three.
int MouseButton(Uint8 b) {
    return b == SDL_BUTTON_LEFT ? 0 : b == SDL_BUTTON_RIGHT ? 1 : b == SDL_BUTTON_MIDDLE ? 2 : b - 1;
}

// SDL finger ids are large and device-wide; fingers get the smallest free number instead.
std::map<SDL_FingerID, int>& Fingers() {
    static std::map<SDL_FingerID, int> fingers;
    return fingers;
}
// Returns the number a finger already holds, or gives it one when `begin` is set. The number stays
// fixed until Handle erases the entry on the lift.
int FingerNumber(SDL_FingerID id, bool begin) {
    auto& f = Fingers();
    if (auto it = f.find(id); it != f.end()) return it->second;
    // A move or lift of a finger whose press was not seen gets -1, which Handle drops.
    if (!begin) return -1;
    // Takes the lowest gap: with 0 and 2 in use, the new finger gets 1.
    int n = 0;
    while (std::any_of(f.begin(), f.end(), [n](const auto& kv) { return kv.second == n; })) ++n;
    f[id] = n;
    return n;
}

// Covers events made of an id, a position and a key. Text and joystick device or axis events fill
// their InputEvent in Handle, since they need fields this has no parameter for.
void Push(Type type, int id, glm::vec2 pos, KeyCode key = KeyCode::None) {
    InputEvent e;
    e.type = type;
    e.id = id;
    e.position = pos;
    e.key = key;
    S().Push(e);
}
}  // namespace

void SdlInputFeed::Install() {
    // Once per process: the handler reads the input state of whichever world is current.
    static bool installed = false;
    // Handlers are appended to a list, so a second registration would push each event twice.
    if (installed) return;
    installed = true;
    Window::AddEventHandler(&SdlInputFeed::Handle);
}

void SdlInputFeed::Handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_KEYDOWN:
            // Auto-repeat is dropped, so a held key gives one KeyDown until it is released.
            if (!e.key.repeat) Push(Type::KeyDown, 0, {}, FromSdl(e.key.keysym.sym));
            break;
        case SDL_KEYUP:
            Push(Type::KeyUp, 0, {}, FromSdl(e.key.keysym.sym));
            break;
        case SDL_TEXTINPUT: {
            InputEvent t;
            t.type = Type::Text;
            t.text = e.text.text;
            S().Push(t);
            break;
        }
        // Touch screens also send mouse events of their own; the fingers are taken directly.
        case SDL_MOUSEMOTION:
            // Past this test both branches flip y: a relative yrel of 5 is pushed as -5. Relative
            // motion is not scaled to pixels as positions are.
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            // A locked pointer stands still; only its motion counts.
            if (SDL_GetRelativeMouseMode())
                Push(Type::MouseDelta, 0,
                     {static_cast<float>(e.motion.xrel), -static_cast<float>(e.motion.yrel)});
            else
                Push(Type::MouseMoved, 0, FromWindow(e.motion.windowID, e.motion.x, e.motion.y));
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            Push(e.type == SDL_MOUSEBUTTONDOWN ? Type::MouseDown : Type::MouseUp,
                 MouseButton(e.button.button), FromWindow(e.button.windowID, e.button.x, e.button.y));
            break;
        case SDL_MOUSEWHEEL: {
            // SDL reports reversed ("natural") scrolling with negated values; multiplying by -1
            // gives the same sign for both settings.
            float dir = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.f : 1.f;
            Push(Type::Wheel, 0, {e.wheel.x * dir, e.wheel.y * dir});
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            int n = FingerNumber(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
            if (n < 0) break;
            // Finger coordinates are fractions from the top-left, so no window lookup is needed: y
            // = 0.25 on a height of 800 gives 600 from the bottom.
            glm::vec2 p(e.tfinger.x * Screen::Width(), (1.f - e.tfinger.y) * Screen::Height());
            Type t = e.type == SDL_FINGERDOWN ? Type::TouchBegan
                     : e.type == SDL_FINGERUP ? Type::TouchEnded
                                              : Type::TouchMoved;
            Push(t, n, p);
            // Frees the number only after TouchEnded has used it. If fingers 0 and 1 are down and
            // 0 lifts, the next press becomes 0 while the other stays 1.
            if (e.type == SDL_FINGERUP) Fingers().erase(e.tfinger.fingerId);
            break;
        }
        case SDL_JOYDEVICEADDED: {
            // SDL sends axis and button events only for opened joysticks; one that fails to open
            // is not announced.
            SDL_Joystick* j = SDL_JoystickOpen(e.jdevice.which);
            if (!j) break;
            InputEvent a;
            a.type = Type::JoystickAdded;
            a.id = e.jdevice.which;
            // SDL returns null for a joystick without a name, which must not reach the string.
            a.text = SDL_JoystickName(j) ? SDL_JoystickName(j) : "";
            S().Push(a);
            break;
        }
        case SDL_JOYAXISMOTION: {
            InputEvent a;
            a.type = Type::JoystickAxis;
            a.id = static_cast<int>(e.jaxis.which);
            a.axis = e.jaxis.axis;
            // The 16-bit range is lopsided, -32768 to 32767, so each side has its own divisor and
            // both ends reach exactly -1 and 1.
            a.value = e.jaxis.value >= 0 ? e.jaxis.value / 32767.f : e.jaxis.value / 32768.f;
            S().Push(a);
            break;
        }
        case SDL_JOYBUTTONDOWN:
        case SDL_JOYBUTTONUP: {
            // A button counts both as that joystick's own code and as the any-joystick code.
            int joystick = static_cast<int>(e.jbutton.which) + 1;
            // Number 0 is taken by the any-joystick code, hence the + 1 above: instance 0 pushes
            // its button under numbers 0 and 1.
            Type t = e.type == SDL_JOYBUTTONDOWN ? Type::KeyDown : Type::KeyUp;
            Push(t, 0, {}, JoystickButtonCode(0, e.jbutton.button));
            Push(t, 0, {}, JoystickButtonCode(joystick, e.jbutton.button));
            break;
        }
        default:
            break;
    }
}

}  // namespace engine
