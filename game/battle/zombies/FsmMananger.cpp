/*
 * Keeps one state object per animation type and switches between them. LoadFsmMananger or
 * LoadPreview has to run first, because AddFsm drops states while the map does not exist. AddFsm
 * ties a state to its clip and speed, ChaneStatus leaves the old state and starts the new one, and
 * Update ticks the current one. Clips are found by name in the player and speeds come from the
 * zombie's data row. The slow-down flag IsMiuns pauses Update and is passed to a state when it
 * starts.
 */
#include "battle/zombies/FsmMananger.h"

#include "battle/zombies/AniBankBasic.h"
#include "battle/zombies/AniStates.h"
#include "battle/zombies/AttackState.h"
#include "battle/zombies/ZombiesBasic.h"
#include "engine/animation/ClipPlayer.h"
#include "foundation/EnumNames.h"
#include "foundation/ZombiesData.h"

namespace {
const std::string& ClipName(AnimatorType t) { return AniName(t); }
}  // namespace

void FsmMananger::LoadFsmMananger(ZombiesBasic* zombies) {
    // The map doubles as the loaded mark: a second call, or a call after LoadPreview, changes
    // nothing.
    if (m_FsmBase) return;
    zombiesBasic = zombies;
    m_attackState = zombies->attackState.get();
    m_animation = zombies->m_Animator;
    m_zombiesData = zombies->heroesData;
    // Has to be set before states are added, since AddFsm reads the walk and run speeds once, at
    // registration.
    m_coefficient = zombies->AniScale;
    m_FsmBase = std::make_unique<std::map<AnimatorType, std::unique_ptr<FsmBase>>>();
}

void FsmMananger::LoadPreview(engine::ClipPlayer* animation, std::shared_ptr<ZombiesData> row,
                              AttackState* attackState) {
    // zombiesBasic stays null on this path, so IsCutType and IdelAni use their fallbacks and
    // LoadIdelState returns at once.
    if (m_FsmBase) return;
    m_animation = animation;
    m_zombiesData = std::move(row);
    m_attackState = attackState;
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
    FsmBase* state = fsmBase.get();
    // On a duplicate, try_emplace leaves fsmBase unmoved, so the rejected state dies with the
    // parameter and the registered one keeps its clip and speed.
    if (!m_FsmBase->try_emplace(animatorType, std::move(fsmBase)).second) return;
    if (engine::ClipState* info = GetAniClik(ClipName(animatorType))) state->Aniinfo = info;
    // Jitui_1 and Attack are set here because GetAniSpeed has no case for them and would give 1.
    if (animatorType == AnimatorType::Jitui_1)
        state->aniSpeed = 2.f;
    else if (animatorType == AnimatorType::Attack)
        state->aniSpeed = m_zombiesData ? m_zombiesData->Attack3P : 1.f;
    else
        state->aniSpeed = GetAniSpeed(animatorType);
}

void FsmMananger::RemoveAni(AnimatorType animatorType) {
    // The kept pointer must go before erase destroys the state, or Find would return a dangling
    // one. ThisAnimatorType is not touched: if the current state is removed, Find gives null and
    // Update does nothing.
    if (foundType_ == animatorType) found_ = nullptr;
    if (m_FsmBase) m_FsmBase->erase(animatorType);
}

FsmBase* FsmMananger::Find(AnimatorType animatorType) const {
    // Every tick asks for the current state: the last one found is kept (states are only ever
    // added or removed through AddFsm and RemoveAni).
    if (found_ && foundType_ == animatorType) return found_;
    if (!m_FsmBase) return nullptr;
    auto it = m_FsmBase->find(animatorType);
    if (it == m_FsmBase->end()) return nullptr;
    // Only hits are kept. The pointer stays valid while other states are added, because the map
    // owns each state through its own unique_ptr.
    foundType_ = animatorType;
    found_ = it->second.get();
    return found_;
}

void FsmMananger::ChaneStatus(AnimatorType animatorType) {
    // This one death is final until the next birth.
    if (ThisAnimatorType == AnimatorType::Death_From_Stroke_1) return;
    // Looked up before anything is stopped, so a request for an unregistered type leaves the
    // current state running.
    FsmBase* next = Find(animatorType);
    if (!next) return;
    if (ThisAnimatorType == AnimatorType::None)
        ThisAnimatorType = animatorType;
    else if (animatorType != ThisAnimatorType)
        if (FsmBase* cur = Find(ThisAnimatorType)) cur->OnExit();
    // Judged on the state being left, as ThisAnimatorType moves on only at the end. Going from
    // Walk_1 to Attack without a bank gives true. On the very first change it is judged on the new
    // type itself. Asking for the current type again restarts it without OnExit.
    bool cutType = IsCutType(ThisAnimatorType);
    next->OnStart(animatorType, cutType);
    next->SetPlaySpeed(IsMiuns);
    ThisAnimatorType = animatorType;
}

bool FsmMananger::IsCutType(AnimatorType t) const {
    const AniBankBasic* bank = zombiesBasic ? zombiesBasic->aniBank.get() : nullptr;
    if (!bank) return t == AnimatorType::Idle_1 || t == AnimatorType::Walk_1;
    return t == bank->idel || t == bank->DaiGongji || t == bank->walk;
}

const std::vector<std::string>& FsmMananger::IdelAni() const {
    const AniBankBasic* bank = zombiesBasic ? zombiesBasic->aniBank.get() : nullptr;
    return bank ? bank->IdelAni : previewIdelAni;
}

void FsmMananger::Update() {
    if (ThisAnimatorType == AnimatorType::None || IsMiuns) return;
    if (FsmBase* cur = Find(ThisAnimatorType)) cur->OnUpdate();
}

void FsmMananger::AniOut() {
    if (FsmBase* cur = Find(ThisAnimatorType)) cur->OnExit();
}

// Only the current state is changed here; later ones receive the flag through SetPlaySpeed in
// ChaneStatus. Before the first state the call has no effect, not even on the flag.
void FsmMananger::SetMinusSpeed(bool on) {
    FsmBase* cur = Find(ThisAnimatorType);
    if (ThisAnimatorType == AnimatorType::None) return;
    if (on) {
        if (cur) cur->SetAniMinus();
        IsMiuns = true;
    } else {
        if (cur) cur->SetdefaultSpeed();
        IsMiuns = false;
    }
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
    // The last state of the name, found from the back.
    auto& states = a->States();
    for (auto it = states.rbegin(); it != states.rend(); ++it)
        if (it->name == name) return &*it;
    return nullptr;
}

float FsmMananger::GetAniSpeed(AnimatorType animatorType) const {
    if (!m_zombiesData) return 1.f;
    const ZombiesData& r = *m_zombiesData;
    switch (animatorType) {
        case AnimatorType::Get_Hit_R_1:
            return r.Get_Hit_RP;
        case AnimatorType::Get_hit_1:
            return r.Get_hitP;
        case AnimatorType::Get_Hit_L_1:
            return r.Get_Hit_LP;
        case AnimatorType::Jump_1:
            return r.JumpP;
        case AnimatorType::Death_Shooting_1:
            return r.Death_ShootingP;
        case AnimatorType::Death_From_Stroke_1:
            return r.Death_From_StrokeP;
        case AnimatorType::Attack_M:
            return r.Attack1P;
        case AnimatorType::Attack_L:
            return r.Attack3P;
        case AnimatorType::Attack_R:
            return r.Attack2P;
        case AnimatorType::Walk_1:
            // Only walking and running follow the zombie's scale: WalkP 1.2 with a coefficient of
            // 0.5 gives 0.6.
            return r.WalkP * m_coefficient;
        case AnimatorType::Run_1:
            return r.RunP * m_coefficient;
        case AnimatorType::Daigongjizhuangtai:
            return r.ShoutP;
        case AnimatorType::Idle_1:
            return r.IdleP;
        default:
            return 1.f;
    }
}

bool FsmMananger::GetIsOwnAni(AnimatorType animatorType) const { return Find(animatorType) != nullptr; }

bool FsmMananger::GetAniIsPlayTComplete() const {
    auto* a = m_animation.Get();
    return a && a->IsPlaying();
}

void FsmMananger::SetIdelSpeed() {
    if (!IdelAnimationState || !zombiesBasic || !zombiesBasic->aniBank) return;
    float speed = GetAniSpeed(zombiesBasic->aniBank->idel);
    // Written straight to the clip, bypassing the state objects. Slowed down, the idle runs at a
    // fifth: 1.5 becomes 0.3.
    IdelAnimationState->speed = IsMiuns ? speed * 0.2f : speed;
}
