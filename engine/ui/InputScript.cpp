/*
 * Compiles a text script into a list of steps and plays them through a driver set on
 * ScriptedInput. Compile cuts the text into lines and words, and CompileLine turns each line into
 * a closure that pushes input events when it runs. Parse installs the driver only after every line
 * has compiled; the driver then calls the current step with the number of frames it has held,
 * moving on at Next and waiting for the following frame at Hold. Names of objects and scenes are
 * resolved when a step runs, while numbers, keys and instants are checked at compile time.
 */
#include "engine/ui/InputScript.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>

#include "engine/core/Application.h"
#include "engine/core/Component.h"
#include "engine/core/DeviceClock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/input/KeyCode.h"
#include "engine/input/ScriptedInput.h"
#include "engine/io/DateTime.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {
namespace {
using Status = InputScript::Status;
using Step = InputScript::Step;
using StepContext = InputScript::StepContext;

// A function-local static is built on first use, so commands can be registered even from static
// initialisers in other source files.
std::map<std::string, InputScript::Command>& Registry() {
    static std::map<std::string, InputScript::Command> commands;
    return commands;
}

const char* const kBuiltIns[] = {"wait",  "tap",  "down", "move",  "up",    "swipe",
                                 "click", "drag", "key",  "await", "clock", "quit"};

// Also drops a trailing carriage return, so scripts with Windows line ends parse the same way.
std::string Trim(std::string s) {
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.pop_back();
    size_t start = s.find_first_not_of(" \t");
    return start == std::string::npos ? std::string() : s.substr(start);
}

// Words split on blanks; "double quotes" keep blanks inside one word. False on an open quote.
bool SplitWords(const std::string& text, std::vector<std::string>& out) {
    // A quote groups words only where a word begins; inside an unquoted word it is an ordinary
    // character. So "Start Game" 5 in quotes as shown gives two words, and an empty pair of quotes
    // gives an empty word.
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == ' ' || text[i] == '\t' || text[i] == '\r') {
            ++i;
        } else if (text[i] == '"') {
            size_t close = text.find('"', i + 1);
            if (close == std::string::npos) return false;
            out.push_back(text.substr(i + 1, close - i - 1));
            i = close + 1;
        } else {
            size_t end = text.find_first_of(" \t\r", i);
            if (end == std::string::npos) end = text.size();
            out.push_back(text.substr(i, end - i));
            i = end;
        }
    }
    return true;
}

glm::vec2 CentreOf(GameObject* go) { return RectTransformUtility::ScreenCenter(RectTransform::Of(go)); }

// Down now, `moves` frames of even steps, up, then the next line.
Status SwipeFrame(StepContext& c, glm::vec2 from, glm::vec2 to, int64_t moves, int finger) {
    // For 5 moves: down on frame 0, moves on frames 1 to 5, up on frame 6, and Next on frame 7.
    // The up frame still holds, so the following line starts one frame after the release. With 0
    // moves the division below is never reached and the touch ends on frame 1.
    if (c.frame == 0) {
        c.input.BeginTouch(finger, from);
    } else if (c.frame <= moves) {
        // On frame 2 of 5 k is 0.4; on the last moving frame it is 1, so the touch reaches the end
        // point before it lifts.
        float k = static_cast<float>(c.frame) / static_cast<float>(moves);
        c.input.MoveTouch(finger, from + (to - from) * k);
    } else if (c.frame == moves + 1) {
        c.input.EndTouch(finger, to);
    } else {
        return Status::Next;
    }
    return Status::Hold;
}

// Holds until `ready` or `frames` frames have passed, then fails naming `what`.
Step Await(std::function<bool()> ready, int64_t frames, std::string what) {
    return [ready = std::move(ready), frames, what = std::move(what)](StepContext& c) {
        // The condition is tested before the limit, so a limit of 0 still gets one check and
        // something arriving on the last frame counts. The driver looks at the failure text before
        // the status, so returning Hold with it set ends the run.
        if (ready()) return Status::Next;
        if (c.frame >= frames)
            c.failure = what + " did not come within " + std::to_string(frames) + " frames";
        return Status::Hold;
    };
}
}  // namespace

void InputScript::RegisterCommand(const std::string& name, Command parse) {
    for (const char* b : kBuiltIns)
        if (name == b) {
            Log::Error("input script: " + name + " is a built-in command");
            return;
        }
    // Registering a name again replaces its parser. Lines look the parser up when they are
    // compiled, so a command must be registered before the script that uses it is checked or
    // parsed.
    Registry()[name] = std::move(parse);
}

// The whole word must be consumed: 12x is refused because parsing stops before its end. Use the
// value in out only when the result is true.
bool InputScript::ParseCount(const std::string& w, int64_t& out) {
    auto [p, ec] = std::from_chars(w.data(), w.data() + w.size(), out);
    return ec == std::errc() && p == w.data() + w.size() && out >= 0 && out <= kMaxCount;
}

bool InputScript::ParseNumber(const std::string& w, float& out) {
    auto [p, ec] = std::from_chars(w.data(), w.data() + w.size(), out);
    // from_chars also accepts inf and nan, which would spoil positions and times, hence the finite
    // test.
    return ec == std::errc() && p == w.data() + w.size() && std::isfinite(out);
}

// Returns an empty Step for a line it refuses. The error may stay empty then: Compile quotes the
// line in its message anyway and adds a reason only if there is one. Built-in commands are tried
// first and registered ones last.
InputScript::Step InputScript::CompileLine(const Line& line, std::string& error) {
    const auto& w = line.words;
    const std::string& cmd = line.command;
    auto number = [&](size_t i, float& out) { return i < w.size() && ParseNumber(w[i], out); };
    // A missing word returns false without a reason; only a malformed or out-of-range one sets the
    // error.
    auto count = [&](size_t i, int64_t& out) {
        if (i < w.size() && !ParseCount(w[i], out)) {
            error = "bad count " + w[i] + " (0 to " + std::to_string(kMaxCount) + ")";
            return false;
        }
        return i < w.size();
    };
    // An optional finger after `at` words.
    auto finger = [&](size_t at, int& out) {
        int64_t f = 0;
        // This also refuses surplus words, so callers need no length check of their own: with two
        // coordinates before it, a third word is the finger and a fourth fails the line. The cast
        // is lossless because kMaxCount fits in an int.
        if (w.size() > at + 1 || (w.size() == at + 1 && !count(at, f))) return false;
        out = static_cast<int>(f);
        return true;
    };

    if (cmd == "wait") {
        int64_t n = 0;
        if (w.size() != 1 || !count(0, n)) return nullptr;
        // wait 2 holds on frames 0 and 1; on frame 2 it gives way and the next line runs in that
        // same frame. wait 0 costs no frame.
        return [n](StepContext& c) { return c.frame < n ? Status::Hold : Status::Next; };
    }
    if (cmd == "tap" || cmd == "down" || cmd == "move" || cmd == "up") {
        glm::vec2 p;
        int f = 0;
        if (!number(0, p.x) || !number(1, p.y) || !finger(2, f)) return nullptr;
        if (cmd == "tap")
            return [p, f](StepContext& c) {
                // Down and up need separate frames, and the step holds through both, so the next
                // line starts on the third.
                if (c.frame == 0) c.input.BeginTouch(f, p);
                if (c.frame == 1) c.input.EndTouch(f, p);
                return c.frame < 2 ? Status::Hold : Status::Next;
            };
        // These take no frame of their own, so consecutive lines land in one frame; two down lines
        // with different fingers start a two-finger touch together.
        return [p, f, cmd](StepContext& c) {
            if (cmd == "down") c.input.BeginTouch(f, p);
            if (cmd == "move") c.input.MoveTouch(f, p);
            if (cmd == "up") c.input.EndTouch(f, p);
            return Status::Next;
        };
    }
    if (cmd == "swipe") {
        glm::vec2 a, b;
        int64_t moves = 0;
        int f = 0;
        if (!number(0, a.x) || !number(1, a.y) || !number(2, b.x) || !number(3, b.y) || !count(4, moves) ||
            !finger(5, f))
            return nullptr;
        return [a, b, moves, f](StepContext& c) { return SwipeFrame(c, a, b, moves, f); };
    }
    if (cmd == "click") {
        // A single word has lost its quotes, so it is used as it is. With several words the
        // untouched rest of the line is the name, which lets click Start Game work unquoted.
        std::string name = w.size() == 1 ? w[0] : line.rest;
        if (name.empty()) return nullptr;
        // Where the touch went down, kept for its end on the next frame.
        auto at = std::make_shared<std::optional<glm::vec2>>();
        // The step's own state sits behind a shared pointer because a lambda's captures are const
        // while it runs. A missing object is logged and the script carries on, still spending the
        // two frames.
        return [name, at](StepContext& c) {
            if (c.frame == 0) {
                GameObject* go = GameObject::Find(name);
                *at = go ? std::optional(CentreOf(go)) : std::nullopt;
                if (!go) Log::Error("input script: no object named " + name + " to click");
                if (*at) c.input.BeginTouch(0, **at);
            } else if (c.frame == 1 && *at) {
                c.input.EndTouch(0, **at);
            }
            return c.frame < 2 ? Status::Hold : Status::Next;
        };
    }
    if (cmd == "drag") {
        int64_t moves = 5;
        if (w.size() < 2 || w.size() > 3 || (w.size() == 3 && !count(2, moves))) return nullptr;
        // The comma expression sets the reason and then returns an empty Step; the same form is
        // used further down.
        if (moves < 1) return error = "a drag needs at least one move", nullptr;
        struct Ends {
            glm::vec2 from, to;
            bool found = false;
        };
        // Both centres are taken once on frame 0, so the path stays fixed even if the objects move
        // during the drag.
        auto ends = std::make_shared<Ends>();
        std::string from = w[0], to = w[1];
        return [from, to, moves, ends](StepContext& c) {
            if (c.frame == 0) {
                GameObject* a = GameObject::Find(from);
                GameObject* b = GameObject::Find(to);
                if (!a || !b) {
                    Log::Error("input script: no object named " + (a ? to : from) + " to drag");
                    // No touch has begun at this point, so the line can be left at once. If both
                    // objects are missing, the message names the first.
                    return Status::Next;
                }
                *ends = {CentreOf(a), CentreOf(b), true};
            }
            return SwipeFrame(c, ends->from, ends->to, moves, 0);
        };
    }
    if (cmd == "key") {
        if (w.size() < 2) return nullptr;
        KeyCode key = KeyCodeFromName(w[1]);
        if (key == KeyCode::None) return error = "no key named " + w[1], nullptr;
        if ((w[0] == "down" || w[0] == "up") && w.size() == 2) {
            bool down = w[0] == "down";
            return [key, down](StepContext& c) {
                down ? c.input.PressKey(key) : c.input.ReleaseKey(key);
                return Status::Next;
            };
        }
        int64_t n = 0;
        // A hold of 0 is refused because press and release would fall on the same frame. key hold
        // K 3 presses on frame 0, releases on frame 3, and the next line starts on frame 4.
        if (w[0] != "hold" || w.size() != 3 || !count(2, n) || n < 1) return nullptr;
        return [key, n](StepContext& c) {
            if (c.frame == 0) c.input.PressKey(key);
            if (c.frame == n) c.input.ReleaseKey(key);
            return c.frame <= n ? Status::Hold : Status::Next;
        };
    }
    if (cmd == "mouse") {
        float dx = 0, dy = 0;
        int64_t button = 0;
        if (w.size() == 3 && w[0] == "move" && number(1, dx) && number(2, dy))
            return [d = glm::vec2(dx, dy)](StepContext& c) {
                c.input.MoveMouseBy(d);
                return Status::Next;
            };
        // Calls ParseCount directly, so a bad button is refused without a reason of its own.
        if (w.size() == 2 && (w[0] == "down" || w[0] == "up") && ParseCount(w[1], button) && button <= 6) {
            bool down = w[0] == "down";
            int b = static_cast<int>(button);
            return [down, b](StepContext& c) {
                down ? c.input.PressMouse(b) : c.input.ReleaseMouse(b);
                return Status::Next;
            };
        }
        return nullptr;
    }
    if (cmd == "wheel") {
        float notches = 0;
        if (w.size() != 1 || !number(0, notches)) return nullptr;
        return [notches](StepContext& c) {
            // The notches go into the vertical component; the horizontal one stays 0.
            c.input.Scroll({0.f, notches});
            return Status::Next;
        };
    }
    if (cmd == "joy") {
        int64_t joystick = 0, axis = 0;
        float value = 0;
        // Both indices go through ParseCount, so they are never negative and fit the int casts
        // below.
        if (w.size() != 3 || !ParseCount(w[0], joystick) || !ParseCount(w[1], axis) || !number(2, value))
            return nullptr;
        return [j = static_cast<int>(joystick), a = static_cast<int>(axis), value](StepContext& c) {
            c.input.SetJoystickAxis(j, a, value);
            return Status::Next;
        };
    }
    if (cmd == "await") {
        if (w.size() < 2) return nullptr;
        // A last word that is a count is the frame limit; a name ending in a number is quoted.
        std::vector<std::string> name(w.begin() + 1, w.end());
        int64_t frames = kDefaultAwaitFrames;
        // The size test keeps a lone number as the name: await scene 2 waits for a scene called 2,
        // while await scene Start Game 600 waits up to 600 frames for Start Game.
        if (name.size() > 1 && ParseCount(name.back(), frames)) name.pop_back();
        std::string target;
        // Unquoted parts are joined with one blank each, however many stood between them in the
        // script.
        for (const std::string& part : name) target += (target.empty() ? "" : " ") + part;
        if (w[0] == "scene")
            return Await([target] { return SceneManager::ActiveSceneName() == target; }, frames,
                         "scene " + target);
        if (w[0] == "object")
            return Await([target] { return GameObject::Find(target) != nullptr; }, frames,
                         "object " + target);
        return nullptr;
    }
    if (cmd == "clock") {
        if (w.size() == 2 && w[0] == "set") {
            // Parsed at compile time, so a bad instant refuses the script before anything runs.
            auto at = DateTime::Parse(w[1]);
            if (!at) return error = "bad instant " + w[1], nullptr;
            int64_t ticks = at->Ticks();
            return [ticks](StepContext&) {
                DeviceClock::Set(ticks);
                return Status::Next;
            };
        }
        float seconds = 0;
        // The sign is required and is cut off before parsing, because from_chars does not accept a
        // leading plus. It is put back below: -2.5 is read as 2.5 and becomes a shift of -2.5.
        if (w.size() != 1 || (w[0][0] != '+' && w[0][0] != '-') || !ParseNumber(w[0].substr(1), seconds))
            return nullptr;
        double shift = w[0][0] == '-' ? -static_cast<double>(seconds) : seconds;
        return [shift](StepContext&) {
            DeviceClock::Shift(shift);
            return Status::Next;
        };
    }
    if (cmd == "quit") {
        if (!w.empty()) return nullptr;
        return [](StepContext&) {
            Application::Quit();
            // Holding keeps later lines from running while the application shuts down; if more
            // frames start, Quit is simply asked for again.
            return Status::Hold;
        };
    }
    auto custom = Registry().find(cmd);
    if (custom == Registry().end()) return error = "unknown command " + cmd, nullptr;
    return custom->second(line, error);
}

bool InputScript::Compile(const std::string& text, std::vector<std::pair<Line, Step>>& out,
                          std::string& error) {
    std::istringstream lines(text);
    std::string raw;
    for (int number = 1; std::getline(lines, raw); ++number) {
        std::string body = raw;
        // The comment is cut before quotes are looked at, so a # inside quotes also ends the line.
        // The raw text is kept for the error message.
        if (auto hash = body.find('#'); hash != std::string::npos) body.erase(hash);
        body = Trim(body);
        if (body.empty()) continue;
        Line line;
        line.number = number;
        size_t space = body.find_first_of(" \t");
        line.command = body.substr(0, space);
        line.rest = space == std::string::npos ? std::string() : Trim(body.substr(space));
        std::string why;
        Step step;
        if (!SplitWords(line.rest, line.words))
            why = "a quote is not closed";
        else
            step = CompileLine(line, why);
        if (!step) {
            error = "input script line " + std::to_string(number) + ": " + Trim(raw) +
                    (why.empty() ? "" : " (" + why + ")");
            return false;
        }
        out.emplace_back(std::move(line), std::move(step));
    }
    return true;
}

// Goes through the same Compile as Parse, so both accept the same scripts; the steps are thrown
// away.
bool InputScript::Check(const std::string& text, std::string& error) {
    std::vector<std::pair<Line, Step>> steps;
    return Compile(text, steps, error);
}

bool InputScript::Parse(const std::string& text, ScriptedInput& in, std::string& error) {
    struct Runner {
        std::vector<std::pair<Line, Step>> steps;
        size_t at = 0;
        int64_t held = 0;
    };
    // The driver shares ownership of the runner, so the steps and the position in them outlive
    // this call.
    auto runner = std::make_shared<Runner>();
    // Compiling before SetDriver means a refused script leaves the current driver in place.
    if (!Compile(text, runner->steps, error)) return false;
    in.SetDriver([runner](ScriptedInput& input) {
        Runner& r = *runner;
        // Runs lines until one holds, so many can share a frame. For down, wait 2, up: the first
        // frame runs down and begins the wait, the second holds, and the third finishes the wait
        // and runs up.
        while (r.at < r.steps.size()) {
            // A new context for each call, so the failure text starts empty every time.
            StepContext c{input, r.held, {}};
            Status s = r.steps[r.at].second(c);
            if (!c.failure.empty()) {
                Application::Quit(
                    kAwaitExitCode,
                    "input script line " + std::to_string(r.steps[r.at].first.number) + ": " + c.failure);
                return false;
            }
            if (s == Status::Hold) {
                ++r.held;
                return true;
            }
            ++r.at;
            // The next line must count its frames from 0, since steps do their first action on
            // that frame.
            r.held = 0;
        }
        return false;
    });
    return true;
}

namespace {
bool ReadText(const std::string& path, std::string& text, std::string& error) {
    // A folder opens as a stream that reads as empty: it would run as an empty script.
    std::error_code ec;
    // The error_code form does not throw: a path that does not exist gives false here and is
    // reported by the open below.
    if (std::filesystem::is_directory(path, ec)) {
        error = "cannot read input script " + path + ": it is a folder";
        return false;
    }
    std::ifstream f(path);
    if (!f) {
        error = "cannot read input script " + path;
        return false;
    }
    std::stringstream s;
    s << f.rdbuf();
    text = s.str();
    return true;
}
}  // namespace

bool InputScript::LoadFile(const std::string& path, ScriptedInput& in, std::string& error) {
    std::string text;
    // The && stops at a failed read, so the read error is kept and the current script is not
    // replaced.
    return ReadText(path, text, error) && Parse(text, in, error);
}

bool InputScript::CheckFile(const std::string& path, std::string& error) {
    std::string text;
    return ReadText(path, text, error) && Check(text, error);
}

}  // namespace engine
