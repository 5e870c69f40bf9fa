// Clips of the clip player and the per-model clip banks. A bank (clip name, length, loop or once)
// is data registered by model name; its clips, with the events added to them at run time, are
// shared by every instance of the model and live as long as the process.
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct AnimationEvent {
    std::string functionName;
    float time = 0.f;  // seconds from the clip's start
    float floatParameter = 0.f;
};

enum class WrapMode { Default, Once, Loop };

// How the procedural pose moves the model's parts while the clip plays.
enum class ClipMotion { Auto, Still, Idle, Walk, Run, Crawl, Attack, Hit, Die, Jump, Fly };

class AnimationClip {
public:
    AnimationClip(std::string name, float length, bool loop, ClipMotion motion);
    const std::string& Name() const { return name_; }
    float Length() const { return length_; }
    bool Loop() const { return loop_; }
    ClipMotion Motion() const { return motion_; }
    // Events in time order; one added at a time already present goes after it.
    const std::vector<AnimationEvent>& Events() const { return events_; }
    void AddEvent(const AnimationEvent& e);
    bool HasEvent(const std::string& functionName) const;
    void ClearEvents() { events_.clear(); }

private:
    std::string name_;
    float length_;
    bool loop_;
    ClipMotion motion_;
    std::vector<AnimationEvent> events_;
};

struct ClipSpec {
    std::string name;
    float length = 1.f;
    bool loop = false;
    ClipMotion motion = ClipMotion::Auto;  // Auto: guessed from the name
};

// The clips of one model.
class ClipBank {
public:
    explicit ClipBank(std::string model) : model_(std::move(model)) {}
    const std::string& Model() const { return model_; }
    AnimationClip* Find(const std::string& name) const;
    const std::vector<std::shared_ptr<AnimationClip>>& Clips() const { return clips_; }
    // Takes the run-time events off every clip of the bank.
    void ClearEvents();

    // Registry by model name. Registering a known model adds only the clips it lacks, so clips
    // (and their events) already handed out stay valid.
    static std::shared_ptr<ClipBank> Register(const std::string& model, const std::vector<ClipSpec>& clips);
    static std::shared_ptr<ClipBank> Get(const std::string& model);
    // Registers the banks of JSON text {"model": [{"name", "length", "loop"}], ...}; false, with
    // a log line and nothing registered, when the text does not fit.
    static bool RegisterJson(std::string_view text);

private:
    std::string model_;
    std::vector<std::shared_ptr<AnimationClip>> clips_;
};

ClipMotion GuessMotion(const std::string& clipName);

}  // namespace engine
