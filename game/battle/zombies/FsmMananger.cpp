#include "battle/zombies/FsmMananger.h"

#include "battle/zombies/AniBankBasic.h"
#include "battle/zombies/AttackState.h"
#include "battle/zombies/ZombiesBasic.h"
#include "engine/animation/ClipPlayer.h"
#include "foundation/EnumNames.h"

namespace {
std::string ClipName(AnimatorType t) { return std::string(EnumName(t)); }
}  // namespace

void FsmMananger::LoadFsmMananger(ZombiesBasic* zombies) {
    if (m_FsmBase) return;
    zombiesBasic = zombies;
    m_attackState = zombies->attackState.get();
    m_animation = zombies->m_Animator;
    m_zombiesData = zombies->heroesData;
    m_coefficient = zombies->AniScale;
    m_FsmBase = std::make_unique<std::map<AnimatorType, std::unique_ptr<FsmBase>>>();
}

void FsmMananger::LoadIdelState() {
    if (!zombiesBasic || !zombiesBasic->aniBank) return;
    IdelAnimationState = GetAniClik(ClipName(zombiesBasic->aniBank->idel));
    zombiesBasic->aniBank->AddAnimatorType(this, m_animation.Get());
}

void FsmMananger::AddFsm(std::unique_ptr<FsmBase> fsmBase, AnimatorType animatorType) {
    if (!m_FsmBase || !fsmBase) return;
    // The first registration of a type wins.
    if (m_FsmBase->count(animatorType)) return;
    fsmBase->fsmMananger = this;
    (*m_FsmBase)[animatorType] = std::move(fsmBase);
}

void FsmMananger::RemoveAni(AnimatorType animatorType) {
    if (m_FsmBase) m_FsmBase->erase(animatorType);
}

FsmBase* FsmMananger::Find(AnimatorType animatorType) const {
    if (!m_FsmBase) return nullptr;
    auto it = m_FsmBase->find(animatorType);
    return it == m_FsmBase->end() ? nullptr : it->second.get();
}

void FsmMananger::ChaneStatus(AnimatorType animatorType) {
    if (animatorType == AnimatorType::None) return;
    if (FsmBase* next = Find(animatorType)) {
        if (ThisAnimatorType != animatorType)
            if (FsmBase* cur = Find(ThisAnimatorType)) cur->OnExit();
        ThisAnimatorType = animatorType;
        next->OnStart(animatorType, true);
        return;
    }
    // No state registered for the clip: play it directly so the zombie still shows it.
    if (ThisAnimatorType == animatorType) return;
    ThisAnimatorType = animatorType;
    if (auto* a = m_animation.Get()) a->CrossFade(ClipName(animatorType));
}

void FsmMananger::Update() {
    if (ThisAnimatorType == AnimatorType::None || IsMiuns) return;
    if (FsmBase* cur = Find(ThisAnimatorType)) cur->OnUpdate();
}

void FsmMananger::AniOut() {
    if (FsmBase* cur = Find(ThisAnimatorType)) cur->OnExit();
}

void FsmMananger::SetMinusSpeed(bool on) {
    IsMiuns = on;
    if (FsmBase* cur = Find(ThisAnimatorType)) cur->SetPlaySpeed(on);
}

bool FsmMananger::GetAniIsPlay() const {
    auto* a = m_animation.Get();
    return a && ThisAnimatorType != AnimatorType::None && a->IsPlaying(ClipName(ThisAnimatorType));
}

bool FsmMananger::GetPartsAniIsPlay(const std::string& name) const {
    return m_attackState && m_attackState->GetAttackAniaState(name);
}

engine::ClipState* FsmMananger::GetAniClik(const std::string& name) const {
    auto* a = m_animation.Get();
    if (!a) return nullptr;
    engine::ClipState* found = nullptr;
    for (auto& s : a->States())
        if (s.name == name) found = &s;
    return found;
}

float FsmMananger::GetAniSpeed(AnimatorType) const { return 1.f; }

bool FsmMananger::GetIsOwnAni(AnimatorType animatorType) const { return Find(animatorType) != nullptr; }

bool FsmMananger::GetAniIsPlayTComplete() const {
    auto* a = m_animation.Get();
    return a && a->IsPlaying();
}

void FsmMananger::SetIdelSpeed() {
    if (!IdelAnimationState || !zombiesBasic || !zombiesBasic->aniBank) return;
    float speed = GetAniSpeed(zombiesBasic->aniBank->idel);
    IdelAnimationState->speed = IsMiuns ? speed * 0.2f : speed;
}
