/*
 * Tests both animation systems: keys drive an Animator, while a button plants an event in
 * ClipPlayer clips. That event comes back through OnClipEvent, whose table finds the method by
 * name.
 */
#include "scenes/devaids/m_Debug.h"

#include "engine/animation/Animator.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "foundation/AnimatorType.h"
#include "foundation/EnumNames.h"

namespace {
// The name here must equal the one DebuDe gives NewMethod, or the event finds no method.
const engine::ClipEventTable<m_Debug> kEvents{{"m_DebuDe", &m_Debug::m_DebuDe}};
// Prints a float without trailing zeros. std::to_string gives six decimals, so 10000 becomes
// "10000.000000", then "10000." and finally "10000"; the point keeps the zeros of the whole part
// from being stripped.
std::string Number(float v) {
    std::string s = std::to_string(v);
    s.erase(s.find_last_not_of('0') + 1);
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}
}  // namespace

// Prints whether the reference is missing, hence "False" when an Animator is set.
void m_Debug::Start() { engine::Log::Info(Animator ? "False" : "True"); }

void m_Debug::Update() {
    engine::Animator* a = Animator.Get();
    if (!a) return;
    if (engine::Input::GetKeyDown(engine::KeyCode::A)) a->CrossFade(EnumName(AnimatorType::Attack), 0.1f);
    if (engine::Input::GetKeyDown(engine::KeyCode::B)) a->CrossFade(EnumName(AnimatorType::Walk_1), 0.1f);
    if (engine::Input::GetKeyDown(engine::KeyCode::C)) a->CrossFade(EnumName(AnimatorType::Run_1), 0.1f);
}

void m_Debug::DebuDe(engine::ClipPlayer* animation) {
    if (!animation) return;
    for (engine::ClipState& s : animation->States())
        if (s.clip && s.clip->Name().find("Attack1") != std::string::npos)
            NewMethod(s.clip, "m_DebuDe", 0.2f, 10000.f);
}

// Adds the event only if the clip has none of that name, so repeated calls do not make it fire
// twice.
void m_Debug::NewMethod(engine::AnimationClip* animatorClipInfo, const std::string& evenname, float time,
                        float damagse) {
    if (!animatorClipInfo) return;
    for (const engine::AnimationEvent& e : animatorClipInfo->Events())
        if (e.functionName == evenname) return;
    animatorClipInfo->AddEvent({evenname, time, damagse});
}

void m_Debug::m_DebuDe(float damge) { engine::Log::Info(Number(damge)); }

void m_Debug::OnClipEvent(const engine::AnimationEvent& e) { kEvents.Dispatch(*this, e); }
