/*
 * Forwards a zombie's animation requests to its state machine and does nothing, or returns a
 * neutral value, while no machine exists. AnimaDataLoad ties the facade to its zombie.
 */
#include "battle/zombies/FsmCom.h"

#include "battle/zombies/AniBankBasic.h"
#include "battle/zombies/ZombiesBasic.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/navigation/NavMeshAgent.h"
#include "foundation/EnumNames.h"

// Takes its own copies of the animator and data references, so it must run again if the zombie
// gets new ones. The zombie must not be null.
void FsmCom::AnimaDataLoad(ZombiesBasic* zombies) {
    zombiesBasic = zombies;
    Animation = zombies->m_Animator;
    zombiesData = zombies->heroesData;
}

void FsmCom::CutAniPlay(AnimatorType animatorType, unsigned) {
    if (M_FsmMananger) M_FsmMananger->ChaneStatus(animatorType);
}

void FsmCom::ReUpDate() {
    if (M_FsmMananger) M_FsmMananger->Update();
}

void FsmCom::OnMnus() {
    if (M_FsmMananger) M_FsmMananger->SetMinusSpeed(true);
}

void FsmCom::RecoverMinus() {
    if (M_FsmMananger) M_FsmMananger->SetMinusSpeed(false);
}

void FsmCom::OnStop() {
    auto* a = Animation.Get();
    if (a && zombiesBasic && zombiesBasic->aniBank)
        a->Play(std::string(EnumName(zombiesBasic->aniBank->idel)));
}

void FsmCom::OnExit() {
    if (!M_FsmMananger || !zombiesBasic) return;
    // An attacking zombie keeps its state, its speed and its lock.
    if (zombiesBasic->m_ZombieState == GameEnum::ZombieState::Attack) return;
    if (auto* agent = zombiesBasic->m_NavMeshAgent.Get(); agent && agent->Enabled()) agent->SetSpeed(0.f);
    if (M_FsmMananger->ThisAnimatorType != AnimatorType::Attack) {
        M_FsmMananger->AniOut();
        M_FsmMananger->ThisAnimatorType = AnimatorType::None;
    }
    // Releasing the lock lets the zombie choose a new state; FlightZombies, for one, starts no run
    // while locked.
    zombiesBasic->IsLock = false;
}

AnimatorType FsmCom::GetCurStatus() const {
    return M_FsmMananger ? M_FsmMananger->ThisAnimatorType : AnimatorType::None;
}

FsmBase* FsmCom::GetFsmBase(AnimatorType animatorType) const {
    return M_FsmMananger ? M_FsmMananger->Find(animatorType) : nullptr;
}

bool FsmCom::GetIsOwnAni(AnimatorType animatorType) const { return GetFsmBase(animatorType) != nullptr; }

float FsmCom::GetAniTime(const std::string& name) const {
    auto* s = M_FsmMananger ? M_FsmMananger->GetAniClik(name) : nullptr;
    if (!s) {
        // Not played yet on this instance: the bank's clip still knows its length.
        auto* a = Animation.Get();
        auto* clip = a ? a->GetClip(name) : nullptr;
        // The half second replaces a zero length, so callers using it as a delay still wait.
        return clip && clip->Length() > 0 ? clip->Length() : 0.5f;
    }
    return s->Length() > 0 ? s->Length() : 0.5f;
}

// Leaves the current status in place, since OnResume takes the clip to play from it.
void FsmCom::OnPause() {
    if (GetCurStatus() == AnimatorType::None) return;
    if (auto* a = Animation.Get()) a->Stop();
}

void FsmCom::OnResume() {
    if (GetCurStatus() == AnimatorType::None) return;
    if (auto* a = Animation.Get()) a->Play(std::string(EnumName(GetCurStatus())));
}
