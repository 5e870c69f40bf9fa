/*
 * Keeps one bank of clips per model name in a process-wide map and orders the timed events on each
 * clip. RegisterJson turns text into specs and hands them to Register, which creates the bank if
 * needed and adds the clips; Get and Find then look up banks and clips. A clip whose motion is
 * left at Auto gets one from GuessMotion when it is constructed. Banks and clips are shared
 * pointers, so an event added through one holder is seen by the others.
 */
#include "engine/animation/AnimationClip.h"

#include <algorithm>
#include <cctype>
#include <map>

#include "engine/core/Log.h"
#include "engine/io/Json.h"

namespace engine {

// The guess reads the member name_, which is initialised first; the parameter has been moved from
// by then. A negative length becomes 0.
AnimationClip::AnimationClip(std::string name, float length, bool loop, ClipMotion motion)
    : name_(std::move(name)),
      length_(std::max(length, 0.f)),
      loop_(loop),
      motion_(motion == ClipMotion::Auto ? GuessMotion(name_) : motion) {}

// With events at 0.2 and 0.5, a new one at 0.5 lands third. The insert may move the storage, so
// references into Events() do not outlive it.
void AnimationClip::AddEvent(const AnimationEvent& e) {
    auto at = std::upper_bound(events_.begin(), events_.end(), e.time,
                               [](float t, const AnimationEvent& x) { return t < x.time; });
    events_.insert(at, e);
}

bool AnimationClip::HasEvent(const std::string& functionName) const {
    return std::any_of(events_.begin(), events_.end(),
                       [&](const AnimationEvent& e) { return e.functionName == functionName; });
}

void ClipBank::ClearEvents() {
    for (const auto& c : clips_) c->ClearEvents();
}

AnimationClip* ClipBank::Find(const std::string& name) const {
    for (const auto& c : clips_)
        if (c->Name() == name) return c.get();
    return nullptr;
}

namespace {
// The map is built on the first call, so banks can be registered even while other static objects
// are being constructed.
std::map<std::string, std::shared_ptr<ClipBank>>& Banks() {
    static std::map<std::string, std::shared_ptr<ClipBank>> banks;
    return banks;
}
}  // namespace

std::shared_ptr<ClipBank> ClipBank::Register(const std::string& model, const std::vector<ClipSpec>& clips) {
    // For an unknown model operator[] leaves a null slot, which the next line fills.
    auto& bank = Banks()[model];
    if (!bank) bank = std::make_shared<ClipBank>(model);
    // The first clip of a name wins: a later spec with the same name but another length or loop
    // flag changes nothing, even within one list.
    for (const auto& def : clips)
        if (!bank->Find(def.name))
            bank->clips_.push_back(
                std::make_shared<AnimationClip>(def.name, def.length, def.loop, def.motion));
    return bank;
}

std::shared_ptr<ClipBank> ClipBank::Get(const std::string& model) {
    // Looking up with find keeps a query for an unknown model from leaving a null entry in the
    // map.
    auto it = Banks().find(model);
    return it == Banks().end() ? nullptr : it->second;
}

bool ClipBank::RegisterJson(std::string_view text) {
    std::string error;
    auto j = Json::Parse(text, &error);
    // Specs are gathered here first and registered after the whole text has passed, so an error in
    // the last model does not leave the earlier ones registered.
    std::vector<std::pair<std::string, std::vector<ClipSpec>>> banks;
    bool ok = j && j->is_object();
    if (ok)
        for (auto it = j->begin(); ok && it != j->end(); ++it) {
            std::vector<ClipSpec> specs;
            ok = it.value().is_array();
            for (size_t i = 0; ok && i < it.value().size(); ++i) {
                const auto& c = it.value()[i];
                ClipSpec s;
                ok = c.is_object() && Json::Field(c, "name", s.name) && Json::Field(c, "length", s.length) &&
                     Json::Field(c, "loop", s.loop) && !s.name.empty() && s.length >= 0.f;
                specs.push_back(s);
            }
            banks.emplace_back(it.key(), std::move(specs));
        }
    if (!ok) {
        Log::Error("clip banks could not be read" + (error.empty() ? std::string() : ": " + error));
        return false;
    }
    for (const auto& [model, specs] : banks) Register(model, specs);
    return true;
}

// Matches substrings in lower case, and the first test that hits decides, so their order is the
// priority: "RunAttack" is Attack, not Run, and "HitDie" is Die, not Hit.
ClipMotion GuessMotion(const std::string& clipName) {
    std::string n = clipName;
    std::transform(n.begin(), n.end(), n.begin(), [](unsigned char c) { return std::tolower(c); });
    auto has = [&](const char* s) { return n.find(s) != std::string::npos; };
    if (has("death") || has("die") || has("siwang")) return ClipMotion::Die;
    if (has("paxing")) return ClipMotion::Crawl;
    if (has("hit") || has("jitui")) return ClipMotion::Hit;
    if (has("attack") || has("gongji") || has("breath") || has("fireball")) return ClipMotion::Attack;
    if (has("run")) return ClipMotion::Run;
    if (has("walk")) return ClipMotion::Walk;
    if (has("fly") || has("flying")) return ClipMotion::Fly;
    if (has("jump") || has("tiaochu")) return ClipMotion::Jump;
    if (has("idle") || has("idel") || has("stand") || has("sleep") || has("shout")) return ClipMotion::Idle;
    return ClipMotion::Still;
}

}  // namespace engine
