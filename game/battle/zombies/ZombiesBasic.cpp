/*
 * Carries one zombie from being enabled to going back to the pool. ComputeBornState picks a
 * delayed birth path ending in CommonBorn, which rebuilds the per-birth objects and starts
 * StartPlot, and that clears m_Stop. During life m_ZombieState holds the wanted state, and AniCut
 * plays the matching clip and copies the request to currentState once it has taken effect. A die
 * or blowUp request goes through DieDispose to DieComplete, which frees the attack slot and sends
 * the award event. Work delayed with After is tied to BirthCount, so callbacks from an earlier
 * life do nothing.
 */
#include "battle/zombies/ZombiesBasic.h"

#include <glm/gtc/quaternion.hpp>

#include "battle/flow/ReadWave.h"
#include "battle/hero/CharacterControllerr.h"
#include "battle/zombies/AniBankBasic.h"
#include "battle/zombies/AniEvent.h"
#include "battle/zombies/AttackState.h"
#include "battle/zombies/CreateParticleManager.h"
#include "battle/zombies/FsmCom.h"
#include "battle/zombies/HeroMananger.h"
#include "battle/zombies/HitState.h"
#include "battle/zombies/SpecialZombiesBasicMananger.h"
#include "battle/zombies/Weapon.h"
#include "battle/zombies/ZombiesResourcesPool.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "foundation/AudioMananger.h"
#include "foundation/EnumNames.h"
#include "foundation/EventCenter.h"
#include "foundation/MediumManager.h"
#include "foundation/Tag.h"
#include "foundation/ZombiesData.h"

using GameEnum::ZombieState;

namespace {
// This id skips the IsActiva check in ComputeBornState, is not moved to its spawn point, and has
// its animator object hidden by StartPlot.
constexpr int kSnakeId = 100058;
constexpr int kJumpOutId = 100032;
constexpr float kShadowAlpha = 0.47843137f;  // 122/255
constexpr float kDropChance = 0.2f;

// Clips are looked up by the text of their enumerator, so a clip in the model must carry exactly
// the name EnumName returns.
std::string ClipName(AnimatorType t) { return std::string(EnumName(t)); }

// Gives null when the path does not exist, so callers can treat a template without that node as
// having an optional part missing.
template <class T>
T* ComponentOn(engine::Transform* root, const std::string& path) {
    engine::Transform* t = root->Find(path);
    return t ? t->GetGameObject()->GetComponent<T>() : nullptr;
}
}  // namespace

// Starts with a default row, because many methods dereference heroesData without a test.
ZombiesBasic::ZombiesBasic() : heroesData(std::make_shared<ZombiesData>()) {}
// Defined here, not in the header, because the unique_ptr members point to types the header only
// forward-declares, and deleting them needs the full definitions.
ZombiesBasic::~ZombiesBasic() = default;

// The tween's value is unused; it serves as a timer whose completion runs fn. The birth number is
// captured now and compared at the end: a callback made at BirthCount 3 is dropped if CommonBorn
// has raised it to 4 meanwhile. The tween is targeted at this so that OnDestroy can kill it before
// the captured pointer dangles.
engine::Tween ZombiesBasic::After(float seconds, std::function<void()> fn) {
    int birth = BirthCount;
    return engine::Tweens::Value(0.f, seconds, seconds, nullptr)
        .SetEase(engine::Ease::Linear)
        .SetTarget(this)
        .OnComplete([this, birth, fn = std::move(fn)] {
            if (BirthCount == birth) fn();
        });
}

// ---- preparation and birth -------------------------------------------------------------------

void ZombiesBasic::ActiveGetComment() {
    // Each lookup goes by node name from the template root, so renaming a node in the template
    // leaves the matching reference empty.
    engine::Transform* root = GetTransform();
    m_NavMeshAgent = GetComponent<engine::NavMeshAgent>();
    if (auto* blood = ComponentOn<engine::ParticleSystem>(root, "掉血2")) {
        ParticleSystem = blood;
        blood->GetTransform()->SetLocalScale({15.f, 15.f, 15.f});
    }
    aniEvent = GetGameObject()->GetComponentInChildren<::AniEvent>(true);
    if (auto* ev = aniEvent.Get()) ev->m_OnDrawGizmos();
    shadowTexture = ComponentOn<engine::SpriteRenderer>(root, "shadowTexture");
    if (auto* shadow = shadowTexture.Get()) {
        auto* medium = MediumManager::Instance();
        if (medium && medium->Zombie_Shadow) shadow->SetMaterial(medium->Zombie_Shadow);
    }
    m_Animator = GetGameObject()->GetComponentInChildren<engine::ClipPlayer>(true);
    DoubleAwaredEffects = ComponentOn<engine::ParticleSystem>(root, "炸金币");
    // The optional parts: a missing one ends its group, leaving the rest empty.
    [&] {
        auto* h = ComponentOn<engine::Renderer>(root, "jiangshi/body/head");
        if (!h) return;
        head = h;
        // The arm renderers are taken from nodes named Leg_L and Leg_R; these are what Hide
        // switches off when an arm is lost and SetNewMethod switches on again at birth.
        auto* l = ComponentOn<engine::Renderer>(root, "jiangshi/body/Leg_L");
        if (!l) return;
        armL = l;
        auto* r = ComponentOn<engine::Renderer>(root, "jiangshi/body/Leg_R");
        if (!r) return;
        armR = r;
    }();
    if (engine::Transform* j = root->Find("jiangshi")) body = j->GetGameObject();
    [&] {
        auto* d = ComponentOn<engine::ParticleSystem>(root, "自爆僵尸");
        if (!d) return;
        ParticleSystem_destruction = d;
        engine::Transform* j = root->Find("jiangshi/body");
        if (!j) return;
        // MeshBody is set only for templates that also have the effect looked up above; the others
        // rely on body alone.
        MeshBody = j->GetGameObject();
    }();
    // Set last: until then ComputeBornState returns early, so enabling the object during
    // preparation does not start a birth (kSnakeId excepted).
    IsActiva = true;
}

void ZombiesBasic::OnEnable() { ComputeBornState(); }

// Chooses between three delayed births. A spawn point named Du waits for the shared
// CreateParticleManager, kSnakeId is born where it stands, and the rest wait W_WaitTime seconds
// and then move to the spawn point. The snake test also guards the first branch, so a snake at a
// Du point still takes its own path.
void ZombiesBasic::ComputeBornState() {
    if (!IsActiva && EnemyId != kSnakeId) return;
    engine::Transform* bornAt = BornAtpoint.Get();
    if (bornAt && bornAt->GetGameObject()->Name() == "Du" && EnemyId != kSnakeId) {
        engine::Log::Info(std::string(37, '+'));
        StartRoutine("waitToDelayBorn", waitToDelayBorn());
    } else if (EnemyId == kSnakeId) {
        StartRoutine("SnakeBorn", SnakeBorn());
    } else {
        // Keeps the zombie stopped through the delay; StartPlot clears the flag once the birth is
        // over.
        m_Stop = true;
        float wait = static_cast<float>(W_WaitTime);
        After(wait, [this] { CommonBorn(true); });
    }
}

// CreateParticleManager is shared, so births at such points take turns: wait until it is free,
// send it to the spawn point, then wait for NeedBorn.
engine::Routine ZombiesBasic::waitToDelayBorn() {
    m_Stop = true;
    co_await engine::WaitSeconds(W_WaitTime);
    co_await engine::WaitUntil([] { return !CreateParticleManager::Instance()->IsOccupy; });
    engine::Transform* bornAt = BornAtpoint.Get();
    CreateParticleManager::Instance()->FlyToTheTarget(bornAt ? bornAt->Position()
                                                             : GetTransform()->Position());
    co_await engine::WaitUntil([] { return CreateParticleManager::Instance()->NeedBorn; });
    // NeedBorn is shared and must be cleared before the birth, otherwise the next zombie waiting
    // on it would be born at once.
    CreateParticleManager::Instance()->NeedBorn = false;
    CommonBorn(true);
}

engine::Routine ZombiesBasic::SnakeBorn() {
    m_Stop = true;
    co_await engine::WaitSeconds(W_WaitTime);
    CommonBorn(false);
}

// The order of steps matters. Placement comes before facing, because the direction is measured
// from the new position, and DefaultInfo comes before Plot, because StartPlot plays clips through
// the bank and state machine of this birth.
void ZombiesBasic::CommonBorn(bool placement) {
    // Raised before anything else, so timers started by this birth carry the new number and those
    // left from the previous life fall silent.
    ++BirthCount;
    // Paired with RemoCamearZombies in ModeRecycleDataRecycle.
    if (auto* reader = ReadWave::_readWave.Get()) reader->AddCamearviewZombies(this);
    const glm::vec4 green{0.f, 1.f, 0.f, 1.f};
    for (auto* fx : {ParticleSystem_BaoTou.Get(), DoubleAwaredEffects.Get()})
        if (fx && fx->GetTransform()->ChildCount() > 0)
            if (auto* p =
                    fx->GetTransform()->GetChild(0)->GetGameObject()->GetComponent<engine::ParticleSystem>())
                p->startColor = green;
    engine::Transform* bornAt = BornAtpoint.Get();
    if (placement && bornAt) {
        GetTransform()->SetPosition(bornAt->Position());
        // The agent keeps its own position on the mesh, so it is warped as well; moving only the
        // transform would leave the two apart.
        if (auto* agent = m_NavMeshAgent.Get()) agent->Warp(bornAt->Position());
    }
    if (heroesData) PlayZombieSound(heroesData->birth);
    DefaultInfo();
    SetshadowTexture(true, 2.5f);
    // Upright, facing the slot (looking along world up would lay the model on its back).
    if (engine::Transform* slot = point.Get()) {
        // Dropping the height keeps the look direction level: a slot at offset (3, 5, 4) gives (3,
        // 0, 4). A slot straight above or below leaves no direction, and the length test then
        // keeps the present rotation.
        glm::vec3 to = slot->Position() - GetTransform()->Position();
        to.y = 0.f;
        if (glm::length(to) > 1e-3f) GetTransform()->LookAt(GetTransform()->Position() + to);
    }
    Plot();
    if (bornAt) engine::Log::Info(bornAt->GetGameObject()->Name());
}

// Resets what the last life left behind. The list is emptied before Info and OnActive runs before
// it, since Active(true) sets m_ZombieState to One and would overwrite the Idel request that
// m_ZombiesBasic makes at its end.
void ZombiesBasic::DefaultInfo() {
    // A fresh object drops the lost-arm marks that Hide set in the previous life.
    attackState = std::make_unique<::AttackState>();
    SpecialEnemyList.clear();
    if (auto* agent = m_NavMeshAgent.Get()) {
        agent->SetEnabled(true);
        agent->SetAcceleration(600.f);
    }
    PreviousCutState = ZombieState::One;
    ResurgenceHp = 0.f;
    OnActive();
    Info(EnemyId);
    ZiBaoAttack = false;
    // Cure and Summon are on the stack from birth, whereas PenHuo is pushed by AniCut at the first
    // attack.
    if (heroesData &&
        (heroesData->Special == SpecialEnemy::Cure || heroesData->Special == SpecialEnemy::Summon))
        PushSpecial(heroesData->Special);
}

void ZombiesBasic::OnActive() {
    GetGameObject()->SetTag(Tag::npc);
    currentState = ZombieState::One;
    m_ZombieState = ZombieState::Idel;
    M_hit = ZombieState::One;
    if (auto* agent = m_NavMeshAgent.Get()) agent->SetEnabled(false);
    // Brings back the head and arms that Hide may have switched off.
    SetNewMethod(true);
    IsDie = false;
    WalkCutWalk = false;
    Active(true);
}

// Turning on also releases the attack lock and resets the requested state; turning off touches
// only the collider and the agent, so the caller must set the states itself.
void ZombiesBasic::Active(bool on) {
    if (on) {
        IsLock = false;
        m_ZombieState = ZombieState::One;
    }
    if (auto* box = GetComponent<engine::BoxCollider>()) box->SetEnabled(on);
    if (auto* agent = m_NavMeshAgent.Get()) agent->SetEnabled(on);
}

void ZombiesBasic::SetNewMethod(bool isopen) {
    for (auto* r : {head.Get(), armL.Get(), armR.Get()})
        if (r) r->SetEnabled(isopen);
    for (auto* g : {body.Get(), MeshBody.Get()})
        if (g) g->SetActive(isopen);
}

// Builds the objects that belong to one birth; replacing the unique_ptrs destroys those of the
// previous life. The int is unused here. heroesData must already hold this spawn's row, as the
// speeds are read from it.
void ZombiesBasic::m_ZombiesBasic(int) {
    currentState = ZombieState::One;
    auto* reader = ReadWave::_readWave.Get();
    // One random factor per birth varies walking and running speed, so zombies of the same row do
    // not move in step.
    AniScale = reader ? engine::Random::RangeFloat(reader->coefficientMIn, reader->coefficientMax)
                      : engine::Random::RangeFloat(0.9f, 1.1f);
    FsmCom = std::make_unique<::FsmCom>();
    FsmCom->M_FsmMananger = std::make_unique<FsmMananger>();
    FsmCom->M_FsmMananger->LoadFsmMananger(this);
    NewAniBrand();
    specialZombiesBasic = std::make_unique<SpecialZombiesBasicMananger>(this);
    if (auto* ev = aniEvent.Get()) ev->SetData(this);
    HitState = std::make_unique<::HitState>(this);
    HitState->OnStart();
    FsmCom->M_FsmMananger->LoadIdelState();
    // currentState was set to One above, so this request differs from it and the first AniCut call
    // plays the idle clip.
    m_ZombieState = ZombieState::Idel;
    auto* agent = m_NavMeshAgent.Get();
    if (agent) {
        agent->SetStoppingDistance(0.f);
        agent->SetAngularSpeed(100.f);
    }
    FsmCom->AnimaDataLoad(this);
    // With a row Speed of 100 and an AniScale of 1.1 the zombie walks at 110.
    float speed = (MovezombieState == ZombieState::Run ? heroesData->RunSpeed : heroesData->Speed) * AniScale;
    if (agent) agent->SetSpeed(speed);
    // Kept so that MinusSpeed can restore the exact speed after it has set the agent to zero.
    MoveOrWalkspeed = speed;
    WeaponInfo();
}

void ZombiesBasic::Plot() { StartRoutine("StartPlot", StartPlot()); }

// Plays the entrance, if the id has one, and holds m_Stop until it is over. Without an aniBank the
// jumping ids fall through to the last branch and are released at once.
engine::Routine ZombiesBasic::StartPlot() {
    if (EnemyId == kJumpOutId && aniBank) {
        PlayRole(aniBank->Tiaochu);
        co_await engine::WaitSeconds(ClipLength(aniBank->Tiaochu) * engine::Time::TimeScale());
        m_Stop = false;
    } else if ((EnemyId == 100049 || EnemyId == 100050) && aniBank) {
        PlayRole(aniBank->jump);
        engine::Transform* t = GetTransform();
        // The turn must come before the move, because the target is computed from Forward(): 1000
        // units backwards along the new facing, reached as the jump clip ends. It replaces the
        // facing chosen in CommonBorn.
        t->SetLocalEulerAngles({0.f, -60.f, 0.f});
        float length = ClipLength(aniBank->jump);
        engine::Tweens::LocalMove(t, t->LocalPosition() - 1000.f * t->Forward(), length);
        co_await engine::WaitSeconds(length * engine::Time::TimeScale());
        m_Stop = false;
    } else if (EnemyId == kSnakeId) {
        if (auto* a = m_Animator.Get()) a->GetGameObject()->SetActive(false);
        m_Stop = false;
    } else {
        m_Stop = false;
    }
}

// ---- state to clip ---------------------------------------------------------------------------

void ZombiesBasic::PlayRole(AnimatorType clip) {
    if (FsmCom) FsmCom->CutAniPlay(clip);
}

bool ZombiesBasic::ClipIsPlaying(AnimatorType clip) const {
    auto* a = m_Animator.Get();
    return a && clip != AnimatorType::None && a->IsPlaying(ClipName(clip));
}

bool ZombiesBasic::HasClip(AnimatorType clip) const {
    auto* a = m_Animator.Get();
    return a && clip != AnimatorType::None && a->GetClip(ClipName(clip));
}

// A missing animator or clip counts as length 0, so waits based on it end without delay.
float ZombiesBasic::ClipLength(AnimatorType clip) const {
    auto* a = m_Animator.Get();
    auto* c = a && clip != AnimatorType::None ? a->GetClip(ClipName(clip)) : nullptr;
    return c ? c->Length() : 0.f;
}

bool ZombiesBasic::HasSpecial(SpecialEnemy special) const {
    for (SpecialEnemy s : SpecialEnemyList)
        if (s == special) return true;
    return false;
}

// Brings the applied state in line with the requested one. Nothing happens while they agree. Where
// a case checks ClipIsPlaying, a clip that did not start leaves currentState unchanged, so the
// next call tries again.
void ZombiesBasic::AniCut() {
    if (m_ZombieState == currentState || !aniBank) return;
    AniBankBasic& bank = *aniBank;
    const ZombieState want = m_ZombieState;
    switch (want) {
        case ZombieState::Idel:
            PlayRole(bank.idel);
            break;
        case ZombieState::Run:
        case ZombieState::Walk: {
            AnimatorType clip = want == ZombieState::Run ? bank.run : bank.walk;
            PlayRole(clip);
            // The request is compared again because it may have changed while the clip was being
            // started.
            if (ClipIsPlaying(clip) && m_ZombieState == want) currentState = want;
            break;
        }
        case ZombieState::Attack: {
            // While the lock is held the request stays pending, since currentState is not updated.
            // Active(true) and the wake-up callbacks in Sleep and MinusSpeed release it.
            if (IsLock) break;
            if (currentState == ZombieState::Crawl) {
                PlayRole(bank.CrawlAttack);
            } else if (heroesData->AttackType == ::AttackType::Long) {
                // The target of a ranged attack is chosen afresh at each attack, from where the
                // zombie stands now.
                if (auto* slots = HeroMananger::_HeroMananger.Get())
                    AttackPoint = slots->LongAttckTarget(GetTransform()->Position());
                PlayRole(AnimatorType::LongAttack);
            } else {
                PlayRole(AnimatorType::Attack);
            }
            // The HasSpecial test keeps repeated attacks from stacking the ability twice.
            if (heroesData->Special == SpecialEnemy::PenHuo && !HasSpecial(SpecialEnemy::PenHuo))
                PushSpecial(SpecialEnemy::PenHuo);
            PreviousCutState = ZombieState::Attack;
            // An attacking zombie stands still, so its agent is off; code that sets a speed or
            // destination therefore checks Enabled() first.
            if (auto* agent = m_NavMeshAgent.Get()) agent->SetEnabled(false);
            IsLock = true;
            currentState = ZombieState::Attack;
            break;
        }
        case ZombieState::die:
        case ZombieState::blowUp:
            if (HitState) HitState->OnExit();
            if (FsmCom) FsmCom->OnExit();
            StopLoopAudio();
            // Applied before DieDispose, so a later call with the same request returns at the top
            // and does not start the death again.
            currentState = want;
            DieDispose();
            break;
        case ZombieState::Shout:
            if (currentState != ZombieState::Crawl) PlayRole(bank.DaiGongji);
            // The zombie joins the shout list only once the clip is really playing; after that
            // currentState matches and it is not added again. A crawler does not start the clip.
            if (ClipIsPlaying(bank.DaiGongji)) {
                currentState = ZombieState::Shout;
                if (auto* slots = HeroMananger::_HeroMananger.Get()) slots->ShotStateZombiessAdd(this);
            }
            break;
        case ZombieState::Cure:
            // This clip is cross-faded directly on the animator, so the state machine is stopped
            // first.
            if (FsmCom) FsmCom->OnStop();
            if (auto* a = m_Animator.Get()) a->CrossFade(ClipName(bank.Cure));
            if (ClipIsPlaying(bank.Cure) && m_ZombieState == ZombieState::Cure) {
                currentState = ZombieState::Cure;
                if (FsmCom) FsmCom->OnExit();
            }
            break;
        case ZombieState::Resurgence:
        case ZombieState::Crawl: {
            AnimatorType clip = want == ZombieState::Crawl ? bank.Crawl : bank.Resurgence;
            PlayRole(clip);
            if (ClipIsPlaying(clip) && m_ZombieState == want) currentState = want;
            break;
        }
        case ZombieState::Summon:
            PlayRole(heroesData->SummonAni);
            if (ClipIsPlaying(heroesData->LongAttackAni) && m_ZombieState == ZombieState::Summon) {
                if (FsmCom) FsmCom->OnExit();
                currentState = ZombieState::Summon;
            }
            break;
        case ZombieState::Born:
            engine::Log::Info(ClipName(bank.Born));
            if (currentState != ZombieState::Born) PlayRole(bank.Born);
            if (ClipIsPlaying(bank.Born)) currentState = want;
            break;
        default:
            break;
    }
}

// ---- death -----------------------------------------------------------------------------------

void ZombiesBasic::DieDispose() {
    if (auto* p = m_ParticleSystem.Get()) p->SetParent(GetTransform());
    float wait = 0.f;
    const ZombiesData& row = *heroesData;
    const AniBankBasic* bank = aniBank.get();
    AnimatorType current = FsmCom ? FsmCom->GetCurStatus() : AnimatorType::None;
    if (row.Special == SpecialEnemy::Fission && row.SummonAni != AnimatorType::None && bank) {
        PlayRole(bank->Fission);
        // Only this branch sets a wait: a 1.5 s clip puts DieComplete off by 1.5 s, while the
        // other deaths complete after a zero delay and their clip runs on.
        wait = ClipLength(bank->Fission);
    } else if (bank && (MovezombieState == ZombieState::Crawl || current == bank->CrawlAttack)) {
        PlayRole(bank->CrawlDie);
    } else if (bank && row.Special == SpecialEnemy::Destruction) {
        PlayRole(bank->ZiBao);
    } else if (bank && hitTag == Tag::Head && HasClip(bank->Baotou)) {
        PlayRole(bank->Baotou);
    } else if (bank && m_ZombieState == ZombieState::blowUp) {
        PlayRole(bank->Death_Shooting);
        SetshadowTexture(false, 2.5f);
    } else if (bank && m_ZombieState == ZombieState::die) {
        PlayRole(bank->Death_From_Stroke);
    }
    After(wait, [this] { DieComplete(); });
}

// Ends the life in the rules of the game: no more collisions, slot freed, abilities stopped, award
// sent. It does not return the object to the pool; ModeRecycleDataRecycle does that.
void ZombiesBasic::DieComplete() {
    Active(false);
    PlayZombieSound(heroesData->death);
    if (auto* slots = HeroMananger::_HeroMananger.Get()) {
        // Near and ranged zombies take slots from different sets, so each must be released through
        // its own call. The slot is read now, so one handed over by GetPoint during a Fission wait
        // is the one released.
        if (engine::Transform* slot = point.Get()) {
            if (heroesData->AttackType == ::AttackType::Near)
                slots->GetSetAttackPoint(false, slot);
            else
                slots->SetLongPoint(slot, false);
        }
    }
    if (specialZombiesBasic) specialZombiesBasic->CoerceStop();
    m_ZombieState = ZombieState::die;
    M_hit = ZombieState::One;
    IsDie = true;
    m_Hp = 0.f;
    auto* medium = MediumManager::Instance();
    // The hero rolls the 0.2 chance; rolling here as well would make it 0.04.
    if (medium && medium->now_Mode == GameEnum::ModeType::Hero)
        if (auto* hero = CharacterControllerr::Instance())
            hero->DropItem(GetTransform()->Position(), kDropChance);
    EventCenter::Send<EventTypeEnum::ShotAwared>(1, hitTag == Tag::Head, heroesData->Money);
    if (auto* reader = ReadWave::_readWave.Get()) reader->ResetGameState();
    // Cleared only after the event above has used it, so the next life cannot inherit a head hit.
    hitTag.clear();
    m_Stop = true;
}

// EnemyId is the key under which the pool files the instance, so it must still be the id of this
// spawn here.
void ZombiesBasic::ModeRecycleDataRecycle() {
    if (auto* reader = ReadWave::_readWave.Get()) {
        reader->RemoCamearZombies(this);
        reader->RemoveBasic(this);
    }
    ZombiesResourcesPool::Get()->AddZombiesObj(EnemyId, this);
}

void ZombiesBasic::OnDisable() { ResetOnDisable(); }

// Leaves the instance ready for another birth: IsActiva lets ComputeBornState run at the next
// enable, and m_Stop holds the zombie until StartPlot.
void ZombiesBasic::ResetOnDisable() {
    SpecialEnemyList.clear();
    m_Stop = true;
    IsActiva = true;
    m_ZombieState = ZombieState::Idel;
    currentState = ZombieState::One;
}

void ZombiesBasic::OnDestroy() { engine::Tweens::Kill(this); }

// ---- slots, speed, sounds, effects -----------------------------------------------------------

void ZombiesBasic::GetPoint(engine::Transform* slot) {
    point = slot;
    if (m_Hp > 0.f && m_ZombieState != ZombieState::die) m_ZombieState = ZombieState::Idel;
}

// Restarts an agent whose speed is exactly 0, and only when the movement state is the applied one.
// During a slow currentState is normally SkillMiuns, so the test fails and the stop is kept.
// Crawling ignores AniScale, unlike walking and running.
void ZombiesBasic::SetNavSpeed() {
    auto* agent = m_NavMeshAgent.Get();
    if (MovezombieState != currentState || !agent || !agent->Enabled() || agent->Speed() != 0.f) return;
    switch (MovezombieState) {
        case ZombieState::Run:
            agent->SetSpeed(heroesData->RunSpeed * AniScale);
            break;
        case ZombieState::Walk:
            agent->SetSpeed(heroesData->Speed * AniScale);
            break;
        case ZombieState::Crawl:
            agent->SetSpeed(heroesData->CrawlSpeed);
            break;
        default:
            break;
    }
}

void ZombiesBasic::PlayZombieSound(DBMusic sound) {
    if (sound == DBMusic::One) return;
    if (auto* audio = AudioMananger::GetAudioMananger())
        audio->PalyerEmenySoundPlay(sound, 1.f, GetGameObject());
}

// One source is reused for all loops of this zombie. Its object's name tells which sound it holds,
// and the sound is switched only when that name differs. With play false no Play() is called here.
void ZombiesBasic::LoopAudio(DBMusic sound, bool play) {
    if (sound == DBMusic::One) return;
    auto* audio = AudioMananger::GetAudioMananger();
    if (!audio) return;
    std::string name(EnumName(sound));
    if (!loopAudioSource)
        loopAudioSource = audio->PlayLoopAudio(sound, GetGameObject(), name, 1.f);
    else if (loopAudioSource->GetGameObject()->Name() != name)
        audio->CutLoopAudio(sound, loopAudioSource.Get());
    if (play)
        if (auto* src = loopAudioSource.Get()) src->Play();
}

void ZombiesBasic::StopLoopAudio() {
    if (auto* src = loopAudioSource.Get()) src->Stop();
}

void ZombiesBasic::PlayEffects(bool on) {
    if (auto* fx = ParticleSystem_InvincibleEffects.Get()) on ? fx->Play() : fx->Stop();
}

void ZombiesBasic::PenHuo(bool on) {
    if (auto* fx = ParticleSystem_Resurgence.Get()) on ? fx->Play() : fx->Stop();
}

void ZombiesBasic::PlayDoubleAwaredEffects() {
    if (auto* fx = DoubleAwaredEffects.Get()) fx->Play();
}

// The duration counts only for fading out; fading in takes 0.5 s whatever is passed. Each fade
// starts from the current alpha.
void ZombiesBasic::SetshadowTexture(bool on, float seconds) {
    auto* shadow = shadowTexture.Get();
    if (!shadow) return;
    // The shadow fades its own colour: the material is shared by every zombie.
    engine::Tweens::Float([shadow] { return shadow->color.a; }, [shadow](float a) { shadow->color.a = a; },
                          on ? kShadowAlpha : 0.f, on ? 0.5f : seconds)
        .SetTarget(shadow);
}

void ZombiesBasic::SetCommenptInfo(bool on) {
    auto* group = sliderGroup.Get();
    if (!group) return;
    // Showing acts only on an alpha of exactly 0, so a partly faded group keeps its value.
    if (!on)
        group->SetAlpha(0.f);
    else if (group->Alpha() == 0.f)
        group->SetAlpha(1.f);
}

void ZombiesBasic::OnActivePoint() {
    // Parks the zombie 500 units below its spawn point until CommonBorn moves it up.
    if (auto* bornAt = BornAtpoint.Get())
        GetTransform()->SetPosition(bornAt->Position() - glm::vec3(0, 500, 0));
}

// The result may be empty and must be tested before calling. The callback holds a plain this, so
// it must not outlive the zombie, and it reads aniBank when called, so it uses the bank of that
// moment.
std::function<void()> ZombiesBasic::CollideMove() {
    if (heroesData->Boos_Critters != GameEnum::Boos_Critters::Critters || MovezombieState != ZombieState::Run)
        return nullptr;
    return [this] {
        if (auto* a = m_Animator.Get(); a && aniBank) a->CrossFade(ClipName(aniBank->WalkCollide));
    };
}

// With 50 of 200 hit points this gives 0.25; a row without hit points gives 0 instead of dividing
// by zero.
float ZombiesBasic::GetHpMaxHp() const { return heroesData->Hp > 0 ? m_Hp / heroesData->Hp : 0.f; }
float ZombiesBasic::GetResurgenceHpMaxHp() const {
    return heroesData->Hp > 0 ? ResurgenceHp / heroesData->Hp : 0.f;
}
