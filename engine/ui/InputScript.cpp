#include "engine/ui/InputScript.h"

#include <fstream>
#include <sstream>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {
namespace {
// A tap on the named object, worked out when its frame starts.
void ClickByName(ScriptedInput& in, const std::string& name) {
    in.At([name](ScriptedInput& s) {
        GameObject* go = GameObject::Find(name);
        if (!go) {
            Log::Error("input script: no object named " + name + " to click");
            return;
        }
        s.Tap(RectTransformUtility::ScreenCenter(RectTransform::Of(go)));
    });
    in.NextFrame(2);
}
}  // namespace

bool InputScript::Parse(const std::string& text, ScriptedInput& in, std::string& error) {
    // A dry run first, so that a bad line queues nothing at all.
    ScriptedInput scratch;
    return ParseInto(text, scratch, error) && ParseInto(text, in, error);
}

bool InputScript::ParseInto(const std::string& text, ScriptedInput& in, std::string& error) {
    std::istringstream lines(text);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream words(line);
        std::string cmd;
        if (!(words >> cmd)) continue;
        auto bad = [&] {
            error = "input script line " + std::to_string(number) + ": " + line;
            return false;
        };
        float x = 0, y = 0, x2 = 0, y2 = 0;
        int n = 0, finger = 0;
        if (cmd == "wait") {
            if (!(words >> n) || n < 0) return bad();
            in.NextFrame(n);
        } else if (cmd == "tap" || cmd == "down" || cmd == "move" || cmd == "up") {
            if (!(words >> x >> y)) return bad();
            words >> finger;
            if (cmd == "tap") in.Tap({x, y}, finger);
            if (cmd == "down") in.BeginTouch(finger, {x, y});
            if (cmd == "move") in.MoveTouch(finger, {x, y});
            if (cmd == "up") in.EndTouch(finger, {x, y});
        } else if (cmd == "swipe") {
            if (!(words >> x >> y >> x2 >> y2 >> n) || n < 0) return bad();
            words >> finger;
            in.Swipe({x, y}, {x2, y2}, n, finger);
        } else if (cmd == "click") {
            std::string name;
            std::getline(words >> std::ws, name);
            while (!name.empty() && (name.back() == ' ' || name.back() == '\r')) name.pop_back();
            if (name.empty()) return bad();
            ClickByName(in, name);
        } else if (cmd == "mouse") {
            std::string what;
            if (!(words >> what)) return bad();
            if (what == "move" && (words >> x >> y))
                in.MoveMouseBy({x, y});
            else if ((what == "down" || what == "up") && (words >> n) && n >= 0 && n <= 6)
                what == "down" ? in.PressMouse(n) : in.ReleaseMouse(n);
            else
                return bad();
        } else if (cmd == "wheel") {
            if (!(words >> y)) return bad();
            in.Scroll({0.f, y});
        } else if (cmd == "joy") {
            int joystick = 0, axis = 0;
            float value = 0;
            if (!(words >> joystick >> axis >> value) || joystick < 0 || axis < 0) return bad();
            in.SetJoystickAxis(joystick, axis, value);
        } else if (cmd == "key") {
            std::string what, keyName;
            if (!(words >> what >> keyName)) return bad();
            KeyCode key = KeyCodeFromName(keyName);
            if (key == KeyCode::None) return bad();
            if (what == "down")
                in.PressKey(key);
            else if (what == "up")
                in.ReleaseKey(key);
            else if (what == "hold" && (words >> n) && n > 0)
                in.HoldKey(key, n);
            else
                return bad();
        } else {
            return bad();
        }
    }
    return true;
}

bool InputScript::LoadFile(const std::string& path, ScriptedInput& in, std::string& error) {
    std::ifstream f(path);
    if (!f) {
        error = "cannot read input script " + path;
        return false;
    }
    std::stringstream text;
    text << f.rdbuf();
    return Parse(text.str(), in, error);
}

}  // namespace engine
