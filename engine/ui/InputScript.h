// InputScript: scripted input for headless runs (`--input-script FILE`), one command per line,
// '#' starts a comment. The whole script is checked first (a bad line refuses it, naming the
// line); its lines then run one after another as frames start, each holding the script until
// it is done:
//   wait N                   let N frames pass
//   tap X Y [F]              finger F (default 0) down on this frame, up on the next
//   down X Y [F] / move X Y [F] / up X Y [F]
//   swipe X1 Y1 X2 Y2 N [F]  down, N moving frames, up
//   click NAME               tap the centre of the UI object NAME (or a path "A/B"), looked up
//                            when the line runs; NAME may hold spaces
//   drag FROM TO [N]         swipe from one named object's centre to another's (N moves, 5)
//   key down|up KEY / key hold KEY N
//   mouse move DX DY         relative motion (as a locked cursor reports it)
//   mouse down|up B          mouse button B (0 left, 1 right, 2 middle) at the pointer
//   wheel N                  N wheel notches (up positive)
//   joy J AXIS VALUE         joystick J's axis AXIS reads VALUE from now on
//   await scene NAME [N]     hold until NAME is the active scene
//   await object PATH [N]    hold until an object by that name or path is active in hierarchy
//   clock +S / clock -S      move the device clock by S seconds
//   clock set ISO            set it to a local instant (YYYY-MM-DDTHH:MM:SS)
//   quit                     the normal quit (the game saves)
// An await gives up after N frames (1800 when left out): the run stops with exit code 3 and a
// message naming the line. Names with spaces are written in double quotes where more words
// follow ("Start Game"). Counts are at most kMaxCount. Positions are pixels from the
// bottom-left corner of the screen. Game code adds commands with RegisterCommand.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

class ScriptedInput;

class InputScript {
public:
    static constexpr int64_t kMaxCount = 10'000'000;  // frames: about 46 hours at 60 a second
    static constexpr int64_t kDefaultAwaitFrames = 1800;
    static constexpr int kAwaitExitCode = 3;

    enum class Status { Next, Hold };  // go on to the next line now, or run again next frame
    struct StepContext {
        ScriptedInput& input;  // events pushed now land in the frame that is starting
        int64_t frame;         // frames this line has held so far (0 when it starts)
        std::string failure;   // set to stop the run with exit code 3
    };
    // One parsed line, run as frames start until it returns Next.
    using Step = std::function<Status(StepContext&)>;
    struct Line {
        int number = 0;
        std::string command;
        std::vector<std::string> words;  // after the command; double quotes group words
        std::string rest;                // the text after the command, trimmed
    };
    // Parses a line of a registered command: an empty Step (with `error`) refuses it.
    using Command = std::function<Step(const Line& line, std::string& error)>;
    static void RegisterCommand(const std::string& name, Command parse);

    // For commands: a count 0..kMaxCount, and a number.
    static bool ParseCount(const std::string& word, int64_t& out);
    static bool ParseNumber(const std::string& word, float& out);

    // Checks the whole script, then runs it on `into`, replacing a script already running there.
    // Returns false and names the first bad line in `error`; nothing runs then.
    static bool Parse(const std::string& text, ScriptedInput& into, std::string& error);
    static bool LoadFile(const std::string& path, ScriptedInput& into, std::string& error);
    // Only checks.
    static bool Check(const std::string& text, std::string& error);
    static bool CheckFile(const std::string& path, std::string& error);

private:
    static bool Compile(const std::string& text, std::vector<std::pair<Line, Step>>& out, std::string& error);
    static Step CompileLine(const Line& line, std::string& error);
};

}  // namespace engine
