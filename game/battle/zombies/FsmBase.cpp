/*
 * Shared playback helpers for the animation states, acting on the clip player and on the speed of
 * the state's own playback record. Either may be absent, so each use is guarded.
 */
#include "battle/zombies/FsmBase.h"

#include "battle/zombies/FsmMananger.h"
#include "engine/animation/ClipPlayer.h"
#include "foundation/EnumNames.h"

void FsmBase::m_FsmBase(engine::ClipPlayer* animator, AnimatorType aniname, float time) {
    Animation = animator;
    Aniname = aniname;
    AttackTime = time;
    cutanimatorType = AnimatorType::None;
}

// True slows the clip to a fifth: an aniSpeed of 1.5 plays at 0.3. aniSpeed itself is kept, so
// false restores it.
void FsmBase::SetPlaySpeed(bool trueOrFalse) {
    if (Aniinfo) Aniinfo->speed = trueOrFalse ? aniSpeed * 0.2f : aniSpeed;
}

void FsmBase::SetAniMinus() {
    if (auto* a = Animation.Get()) a->Stop();
    if (Aniinfo) Aniinfo->speed = 0.f;
}

// Undoes SetAniMinus, which stopped the player and zeroed the speed.
void FsmBase::SetdefaultSpeed() {
    OnGoPaly();
    if (Aniinfo) Aniinfo->speed = aniSpeed;
}

void FsmBase::OnGoPaly() {
    if (auto* a = Animation.Get()) a->Play();
}

bool FsmBase::IsUseAni() const {
    auto* a = Animation.Get();
    return a && a->GetClip(std::string(EnumName(Aniname)));
}

bool FsmBase::GteIsPaly() const {
    auto* a = Animation.Get();
    return a && a->IsPlaying();
}

void FsmBase::Stop() {
    if (auto* a = Animation.Get()) a->Stop();
}

float FsmBase::GetSpeed() const {
    bool slow = fsmMananger && fsmMananger->IsMiuns;
    return slow ? aniSpeed * 0.2f : aniSpeed;
}
