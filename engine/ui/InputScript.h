// InputScript: a text script of scripted input for headless runs (`--input-script FILE`), one
// command per line, '#' starts a comment; each command queues at the script's cursor:
//   wait N                   let N frames pass
//   tap X Y [F]              finger F (default 0) down on this frame, up on the next
//   down X Y [F] / move X Y [F] / up X Y [F]
//   swipe X1 Y1 X2 Y2 N [F]  down, N moving frames, up
//   click NAME               tap the centre of the UI object named NAME (or a path "A/B"),
//                            looked up when that frame starts; NAME may hold spaces
//   key down|up KEY / key hold KEY N
//   mouse move DX DY         relative motion (as a locked cursor reports it)
//   mouse down|up B          mouse button B (0 left, 1 right, 2 middle) at the pointer
//   wheel N                  N wheel notches (up positive)
//   joy J AXIS VALUE         joystick J's axis AXIS reads VALUE from now on
// Positions are pixels from the bottom-left corner of the screen.
#pragma once
#include <string>

namespace engine {

class ScriptedInput;

class InputScript {
public:
    // Queues the script; returns false and names the first bad line in `error`.
    static bool Parse(const std::string& text, ScriptedInput& into, std::string& error);
    static bool LoadFile(const std::string& path, ScriptedInput& into, std::string& error);

private:
    static bool ParseInto(const std::string& text, ScriptedInput& into, std::string& error);
};

}  // namespace engine
