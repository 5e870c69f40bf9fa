/*
 * Runs the zombie animation states on a lone model, without a zombie or a battle. Start builds the
 * state machine on a neutral row and hooks the button; each click runs OnUpdate, which puts the
 * model back at its start point and shows the type chosen in AnimatorType. Update steps the
 * running state between clicks. Walk and run also drive the navigation agent, while the death
 * clips go straight to the player.
 */
#include "battle/zombies/AniHelp.h"

#include "battle/zombies/AniStates.h"
#include "battle/zombies/AttackState.h"
#include "battle/zombies/FsmCom.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/ui/Button.h"
#include "foundation/ZombiesData.h"

using T = AnimatorType;

// Constructor and destructor are defined here because the header only declares FsmCom and
// AttackState, and unique_ptr needs the complete types to delete them.
AniHelp::AniHelp() = default;
AniHelp::~AniHelp() = default;

const std::vector<AnimatorType>& AniHelp::PreviewTypes() {
    static const std::vector<T> types{T::Idle_1,      T::Walk_1,      T::Run_1,
                                      T::Attack,      T::Get_Hit_R_1, T::Get_hit_1,
                                      T::Get_Hit_L_1, T::Jump_1,      T::Daigongjizhuangtai,
                                      T::Die_1};
    return types;
}

void AniHelp::Start() {
    AttackState = std::make_unique<::AttackState>();
    GetTransform()->SetPosition(m_Vector3);
    // If several tagged objects carry a button, the last one found is used.
    for (engine::GameObject* g : engine::GameObject::FindWithTag("Ani"))
        if (auto* b = g->GetComponent<engine::Button>()) Button = b;
    animation = GetComponent<engine::ClipPlayer>();
    navMeshAgent = GetComponent<engine::NavMeshAgent>();
    // Read before any click, since OnUpdate overwrites the agent's speed.
    if (auto* agent = navMeshAgent.Get()) moveSpeed_ = agent->Speed();
    if (auto* b = Button.Get())
        b->onClick.AddListener([self = engine::Ref<AniHelp>(this)] {
            if (AniHelp* h = self.Get()) h->OnUpdate();  // a replaced model hears nothing
        });
    // Without a zombie the machine takes a neutral row and the model's own idles.
    row_ = std::make_shared<ZombiesData>();
    for (float* speed : {&row_->Get_Hit_RP, &row_->Get_hitP, &row_->Get_Hit_LP, &row_->JumpP,
                         &row_->Death_ShootingP, &row_->Death_From_StrokeP, &row_->Attack1P, &row_->Attack2P,
                         &row_->Attack3P, &row_->WalkP, &row_->RunP, &row_->ShoutP, &row_->IdleP})
        *speed = 1.f;
    FsmCom = std::make_unique<::FsmCom>();
    FsmCom->M_FsmMananger = std::make_unique<FsmMananger>();
    FsmCom->M_FsmMananger->LoadPreview(animation.Get(), row_, AttackState.get());
    if (auto* a = animation.Get())
        for (int n = 1; n <= 5; ++n)
            if (a->GetClip("Idle_" + std::to_string(n)))
                FsmCom->M_FsmMananger->previewIdelAni.push_back("Idle_" + std::to_string(n));
    FsmCom->Animation = animation;
    // Comes after the idle names are collected: AniAttack takes its idle list from the manager in
    // its constructor and would miss names added later.
    AddAnimatorType(FsmCom->M_FsmMananger.get(), animation.Get());
    isactive = true;
    // Only selects the type; no clip starts until the first click.
    AnimatorType = T::Idle_1;
}

// The null manager and bank checks in the states let them work here without a zombie. Attack has a
// period of 2, so its strikes come 2 to 4 s apart, and its null callback is never called by
// AniAttack.
void AniHelp::AddAnimatorType(FsmMananger* m, engine::ClipPlayer* a) {
    m->AddFsm(std::make_unique<AniGet_Hit_R>(a, T::Get_Hit_R_1, 0.f), T::Get_Hit_R_1);
    m->AddFsm(std::make_unique<AniGet_hit>(a, T::Get_hit_1, 0.f), T::Get_hit_1);
    m->AddFsm(std::make_unique<AniGet_Hit_L>(a, T::Get_Hit_L_1, 0.f), T::Get_Hit_L_1);
    m->AddFsm(std::make_unique<AniJump>(a, T::Jump_1, 0.f), T::Jump_1);
    m->AddFsm(std::make_unique<AniAttack>(a, T::Attack, 2.f, m, nullptr), T::Attack);
    m->AddFsm(std::make_unique<AniWalk>(a, T::Walk_1, 0.f), T::Walk_1);
    m->AddFsm(std::make_unique<AniRun>(a, T::Run_1, 0.f), T::Run_1);
    m->AddFsm(std::make_unique<AniIdle>(a, T::Idle_1, m, 0.f), T::Idle_1);
}

// The first entry for a type wins; an unlisted type plays at 1.
float AniHelp::GetSpeed(T type) const {
    for (const AniSpeedData& d : aniSpeedDatas)
        if (d.AnimatorType == type) return d.Speed;
    return 1.f;
}

void AniHelp::Update() {
    // The machine is not stepped for Die_1, because the state still active would fade its own clip
    // over the death clip.
    if (isactive && AnimatorType != T::Die_1 && FsmCom) FsmCom->ReUpDate();
}

void AniHelp::OnUpdate() {
    if (!FsmCom) return;
    GetTransform()->SetPosition(m_Vector3);
    // The agent is moved along with the transform, so that it does not go on from its old
    // position.
    if (auto* agent = navMeshAgent.Get()) agent->Warp(m_Vector3);
    const float speed = GetSpeed(AnimatorType);
    engine::ClipPlayer* a = animation.Get();
    // The requested clip plays at its listed speed.
    if (engine::ClipState* s = a ? a->State(AniName(AnimatorType)) : nullptr) s->speed = speed;
    switch (AnimatorType) {
        case T::Attack:
        case T::Get_Hit_R_1:
        case T::Get_hit_1:
        case T::Get_Hit_L_1:
        case T::Jump_1:
        case T::Daigongjizhuangtai:
        case T::Idle_1:
            FsmCom->CutAniPlay(AnimatorType);
            break;
        case T::Walk_1:
        case T::Run_1:
            FsmCom->CutAniPlay(AnimatorType);
            // Without an AiPoint the movement clip plays but no destination is set.
            if (auto* agent = navMeshAgent.Get(); agent && AiPoint) {
                // A standing press set the speed to 0: a move takes the template's speed again.
                agent->SetSpeed(AnimatorType == T::Run_1 ? 2.f * moveSpeed_ : moveSpeed_);
                agent->SetStoppingDistance(20.f);
                agent->SetDestination(AiPoint->Position());
            }
            break;
        case T::Die_1:
            // Played directly on the player, past the state machine, with an even choice between
            // the two deaths.
            if (a)
                a->Play(engine::Random::RangeInclusive(0, 1) == 0 ? "Death_Shooting" : "Death_From_Stroke");
            break;
        default:
            break;
    }
    // Stops a model still heading for AiPoint from an earlier walk or run.
    if (AnimatorType != T::Walk_1 && AnimatorType != T::Run_1)
        if (auto* agent = navMeshAgent.Get()) agent->SetSpeed(0.f);
}
