// The battle skills' effects on the hero: the timed effects, the air raid and the white flash.
#include "battle/hero/CharacterControllerr.h"
#include "battle/hero/FireBomb.h"
#include "battle/hero/FlashBomb.h"
#include "battle/hero/Grenade.h"
#include "battle/hero/Gun.h"
#include "battle/hero/SmokeBomb.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/LensDistortionEffect.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "engine/render/WhiteBalanceEffect.h"
#include "engine/tween/Tweens.h"
#include "foundation/AudioMananger.h"
#include "foundation/EventCenter.h"
#include "foundation/MediumManager.h"
#include "foundation/ObjectPool.h"
#include "foundation/SaveData.h"
#include "foundation/SkillData.h"
#include "foundation/SkillDataManager.h"

namespace {
void Sound(DBMusic music) {
    if (auto* audio = AudioMananger::GetAudioMananger()) audio->SoundPlay(music);
}

// The skill id that `id` names: a slot of the skill bar in Mission mode, the id itself in Hero mode.
int SkillIdOf(int id, GameEnum::ModeType mode) {
    if (mode == GameEnum::ModeType::Hero) return id;
    const auto& pool = SaveData::Instance()->SkillPool;
    // A slot outside the bar gives 0, which GetSkillLevel in turn reads as level 0.
    return id >= 0 && id < static_cast<int>(pool.size()) ? pool[id] : 0;
}
}  // namespace

std::shared_ptr<SkillData> CharacterControllerr::GetSkillInfo(int id, bool isUseSkill) const {
    // With isUseSkill set, id is already a skill id and the lookup in the skill bar is skipped.
    return SkillDataManager::GetSkillInfo(isUseSkill ? id : SkillIdOf(id, Mode));
}

int CharacterControllerr::GetSkillLevel(int id) const {
    const int skill = SkillIdOf(id, Mode);
    const auto& levels = SaveData::Instance()->SkillLevelList;
    // Levels are stored from index 0 and skills count from 1, so skill 3 reads levels[2]. Ids
    // beyond the list have level 0.
    return skill >= 1 && skill <= static_cast<int>(levels.size()) ? levels[skill - 1] : 0;
}

float CharacterControllerr::SkillSeconds(int id) const {
    auto row = GetSkillInfo(id, false);
    // A skill without a row lasts 0 seconds, so its recovery follows almost at once.
    return row ? SkillData::LevelValue(row->Length, row->FinalLength, GetSkillLevel(id)) : 0.f;
}

engine::Routine CharacterControllerr::waitSkillRecover(int skill, float seconds) {
    co_await engine::WaitSeconds(seconds);
    // Each case reverses what the matching start method set. A new timed skill needs a case here,
    // or its flag stays on.
    switch (static_cast<SkillType>(skill)) {
        case SkillType::Invincible:
            IAmInvincible = false;
            break;
        case SkillType::DoubleMoney:
            IAmMoneyDouble = false;
            // The flag is held twice, here and in MediumManager, and both copies have to be
            // cleared together.
            if (auto* medium = MediumManager::Instance()) medium->IsDoubleMoney = false;
            break;
        case SkillType::BulletInfinite:
            IAmBulletInfinite = false;
            if (infiniteEffect) infiniteEffect->SetEnabled(false);
            break;
        case SkillType::DoubleFire:
            IAmFireDouble = false;
            if (bulletTrail) bulletTrail->startColor = YellowTrail;
            // The muzzle is repainted only if its light isn't already back in the original colour.
            if (gunLight && gunLight->color != lightOriginColor)
                PaintMuzzle(glm::vec4(lightOriginColor, 1.f), fireOriginColor);
            break;
        default:
            break;
    }
}

engine::Routine CharacterControllerr::waitSkillParStop(engine::Ref<engine::ParticleSystem> particle,
                                                       float seconds) {
    co_await engine::WaitSeconds(seconds);
    if (particle) particle->Stop();
    // The extra second lets particles already in the air fade out before the object is hidden.
    co_await engine::WaitSeconds(1.0);
    if (particle) particle->GetGameObject()->SetActive(false);
}

void CharacterControllerr::Invincible(int id) {
    // The duration is read once, so the shield particle and the invincibility end together.
    const float d = SkillSeconds(id);
    IAmInvincible = true;
    if (InvinParticle) {
        InvinParticle->GetGameObject()->SetActive(true);
        InvinParticle->Play();
        StartRoutine(waitSkillParStop(InvinParticle, d));
    }
    Sound(DBMusic::invincible);
    StartRoutine(waitSkillRecover(static_cast<int>(SkillType::Invincible), d));
}

void CharacterControllerr::MoneyDouble(int id) {
    IAmMoneyDouble = true;
    MediumManager::Instance()->IsDoubleMoney = true;
    Sound(DBMusic::Double);
    StartRoutine(waitSkillRecover(static_cast<int>(SkillType::DoubleMoney), SkillSeconds(id)));
}

void CharacterControllerr::BulletInfinite(int id) {
    IAmBulletInfinite = true;
    if (infiniteEffect) {
        engine::Ref<engine::LensDistortionEffect> effect = infiniteEffect;
        // The picture jumps to a distortion of -2 and eases back to 0 in a second. The effect
        // itself stays enabled until waitSkillRecover turns it off.
        effect->cubicDistortion = -2.f;
        engine::Tweens::Float([effect] { return effect ? effect->cubicDistortion : 0.f; },
                              [effect](float v) {
                                  if (effect) effect->cubicDistortion = v;
                              },
                              0.f, 1.f)
            .SetTarget(effect.Get());
        effect->SetEnabled(true);
    }
    Sound(DBMusic::Double);
    EventCenter::Broadcast(EventTypeEnum::ShowNowBulletString, std::string("∞"));
    StartRoutine(waitSkillRecover(static_cast<int>(SkillType::BulletInfinite), SkillSeconds(id)));
}

void CharacterControllerr::FireDouble(int id) {
    IAmFireDouble = true;
    if (bulletTrail) bulletTrail->startColor = BlueTrail;
    // The light's colour has no alpha, so the blue is cut to three components for the comparison.
    if (gunLight && gunLight->color != glm::vec3(BuleColor)) PaintMuzzle(BuleColor, BuleColor);
    Sound(DBMusic::Double);
    StartRoutine(waitSkillRecover(static_cast<int>(SkillType::DoubleFire), SkillSeconds(id)));
}

namespace {
// The hero's arms come as two skeletons with different bone names; these paths lead from the
// weapon's root to the right hand of each.
constexpr const char* kFirstRigHand =
    "BSP_rig/BSP_rig_RightShoulder/BSP_rig_RightArm/BSP_rig_RightForeArm/BSP_rig_RightHand";
constexpr const char* kSecondRigHand =
    "Bip001/Bip001 Pelvis/Bip001 Spine/Bip001 Neck/Bip001 R Clavicle/Bip001 R UpperArm/Bip001 R "
    "Forearm/Bip001 R Hand";

// Tells which skeleton a gun id uses. The throw takes its hand path, animation states and delays
// from this, so a new gun on the first skeleton has to be listed here.
bool FirstRig(int gun) { return (gun >= 1 && gun <= 6) || gun == 22 || gun == 25 || gun == 27; }
}  // namespace

void CharacterControllerr::Grenade(int skillType) {
    if (status != Status::idle && status != Status::zoom) {
        // A throw starts from idle, zoom or reload. During an exchange or another throw the call
        // does nothing, and a reload is ended first.
        if (status != Status::reload) return;
        DeadthComplete();
    }
    if (ani) {
        ani->SetBool("Grenade", true);
        ani->SetBool("Reload", false);
    }
    if (TargetCanvas) TargetCanvas->SetActive(true);
    status = Status::grenade;
    IsZoom = false;
    if (FpsCamera) FpsCamera->fieldOfView = 70.f;
    switch (static_cast<SkillType>(skillType)) {
        case SkillType::FlashBomb:
            ThrowItem = FlashBombOrigin;
            break;
        case SkillType::FireBomb:
            ThrowItem = FireBombOrigin;
            break;
        case SkillType::SmokeBomb:
            ThrowItem = SmokeBombOrigin;
            break;
        // Skill types without an item of their own throw the plain grenade.
        default:
            ThrowItem = GrenadeOrigin;
            break;
    }
    StopRoutine("waitToThrowGrenade");
    StartRoutine("waitToThrowGrenade", waitToThrowGrenade(skillType));
}

engine::Routine CharacterControllerr::waitToThrowGrenade(int skillType) {
    // The rig is decided once, before the waits, so a later change of MainWeaponId can't mix the
    // two sets of states and delays.
    const bool first = FirstRig(MainWeaponId);
    co_await engine::WaitUntil([this, first] {
        // Without an animator the wait ends at once, so the throw still takes place instead of
        // hanging.
        if (!ani) return true;
        const auto state = ani->GetCurrentStateInfo(0);
        return first ? state.IsName("Base Layer.GrenadeThrow") || state.IsName("Base Layer.GrenadeThrow1")
                     : state.IsName("Base Layer.TakeIn 0") || state.IsName("Base Layer.TakeIn 0 0");
    });
    if (ani && ani->GetBool("Zoom")) ani->SetBool("Zoom", false);
    // On the second rig the gun's parts are hidden during the throw; the end of this routine shows
    // them again.
    if (!first)
        for (auto& part : NeedHideGunPool)
            if (part) part->SetActive(false);
    engine::Transform* hand =
        NowWeapon ? NowWeapon->GetTransform()->Find(first ? kFirstRigHand : kSecondRigHand) : nullptr;
    // Cleared first, so that with no template or no hand CloneGrenadeToThrow finds nothing and
    // doesn't throw the previous item again.
    NewItem = nullptr;
    if (ThrowItem && hand) {
        NewItem =
            Gun::InstantiateObjToParent(ThrowItem.Get(), hand, ThrowItem->GetTransform()->LocalPosition());
        if (NewItem) {
            NewItem->SetActive(true);
            // The item turns by a relative step without end; CloneGrenadeToThrow kills this tween
            // on release.
            engine::Tweens::LocalRotate(NewItem->GetTransform(), glm::vec3(20.f, 0.f, 20.f), 0.2f,
                                        engine::RotateMode::FastBeyond360)
                .SetRelative()
                .SetLoops(-1, engine::LoopType::Incremental)
                .SetTarget(NewItem.Get());
        }
    }
    // The two waits place the release inside the animation: 0.26 then 0.22 seconds on the first
    // rig, 0.42 then 0.1 on the second.
    co_await engine::WaitSeconds(first ? 0.26 : 0.42);
    CloneGrenadeToThrow(skillType);
    co_await engine::WaitSeconds(first ? 0.22 : 0.1);
    if (ani) ani->SetBool("Grenade", false);
    StartSetIdle();
    if (first) co_return;
    // The parts come back only when the animator has reached TakeIn, so the gun doesn't reappear
    // in the throwing hand.
    co_await engine::WaitUntil([this] { return !ani || ani->GetCurrentStateInfo(0).IsName("TakeIn"); });
    for (auto& part : NeedHideGunPool)
        if (part) part->SetActive(true);
}

void CharacterControllerr::CloneGrenadeToThrow(int skillType) {
    if (!NewItem) return;
    // Keeping the world pose, the item leaves the hand for BulletPool, so the arm's further motion
    // no longer carries it along.
    if (BulletPool) NewItem->GetTransform()->SetParent(BulletPool->GetTransform(), true);
    // The spin belongs to the hand: the thrown copy flies free.
    engine::Tweens::Kill(NewItem.Get());
    auto* body = NewItem->GetComponent<engine::Rigidbody>();
    engine::Transform* aim = TargetCamera ? TargetCamera->GetTransform() : GetTransform();
    if (body) {
        body->SetKinematic(false);  // it rode kinematic in the hand
        // The small sideways part lies on the world's x axis, not on the camera's right.
        body->AddForce((aim->Forward() + glm::vec3(0.08f, 0.f, 0.f)) * 8000.f);
    }
    forw = 500;
    down = -200;
    engine::Ref<CharacterControllerr> self = this;
    engine::Tweens::Int([self] { return self ? self->forw : 0; },
                        [self](int v) {
                            if (self) self->forw = v;
                        },
                        -100, 1.f)
        .SetTarget(this);
    engine::Tweens::Int([self] { return self ? self->down : 0; },
                        [self](int v) {
                            if (self) self->down = v;
                        },
                        100, 1.f)
        .SetEase(engine::Ease::OutQuad)
        .SetTarget(this)
        .OnComplete([self] {
            // When the pull has reached its final value the steering ends, and physics alone
            // carries the item on.
            if (self) self->StopRoutine("ToDown");
        });
    StopRoutine("ToDown");
    StartRoutine("ToDown", ToDown(NewItem, body));
    switch (static_cast<SkillType>(skillType)) {
        case SkillType::FlashBomb:
            if (auto* bomb = NewItem->GetComponent<FlashBomb>()) bomb->Boom(BoomParticle.Get());
            break;
        case SkillType::FireBomb:
            if (auto* bomb = NewItem->GetComponent<FireBomb>()) bomb->Boom(FireBombParticle.Get());
            break;
        case SkillType::SmokeBomb:
            // The smoke bomb is armed only if there is a cold cloud template, since its cloud is
            // taken from the pool here.
            if (auto* bomb = NewItem->GetComponent<SmokeBomb>(); bomb && ColdParticle)
                bomb->Boom(
                    ObjectPool::Instance()->CreateObject("ColdParticle", ColdParticle.Get(), 15.f, true));
            break;
        default:
            // The thrown grenade passes 0 as its damage, where CloneLiuDan passes a computed one
            // to the same method.
            if (auto* bomb = NewItem->GetComponent<::Grenade>()) bomb->Boom(BoomParticle.Get(), 0.f);
            break;
    }
}

// Steers the throw: pushed on and lifted first, then braked and pulled down.
engine::Routine CharacterControllerr::ToDown(engine::Ref<engine::GameObject> item,
                                             engine::Ref<engine::Rigidbody> body) {
    // The loop also ends by itself once the item or its body has been destroyed, for instance by
    // its own blast.
    while (item && body) {
        engine::Transform* aim = TargetCamera ? TargetCamera->GetTransform() : GetTransform();
        body->AddForce(aim->Forward() * static_cast<float>(forw) + glm::vec3(5.5f, 0.f, 0.f));
        body->AddForce(-aim->Up() * static_cast<float>(down));
        co_await engine::NextFrame();
    }
}

void CharacterControllerr::AirRaids(int id, bool IsUse) {
    if (Airraids) {
        engine::Transform* plane = Airraids->GetTransform();
        // Only the height set in the scene is kept; the start and end points on x and z are fixed
        // here, and the plane is hidden after its 4 seconds.
        const float y = plane->LocalPosition().y;
        plane->SetLocalPosition({-3000.f, y, -2000.f});
        Airraids->SetActive(true);
        engine::Ref<engine::GameObject> go = Airraids;
        engine::Tweens::LocalMove(plane, {3100.f, y, 9400.f}, 4.f)
            .SetEase(engine::Ease::Linear)
            .OnComplete([go] {
                if (go) go->SetActive(false);
            });
    }
    float damage = 0;
    // With IsUse set, id is the skill id itself and the damage is taken at level 10; otherwise it
    // is a bar slot in Mission mode and the saved level counts. Without a row the raid deals 0.
    if (auto row = GetSkillInfo(id, IsUse))
        damage = SkillData::LevelValue(row->Hurt, row->FinalHurt, IsUse ? 10 : GetSkillLevel(id));
    StartRoutine(waitToAirBoom(damage));
}

engine::Routine CharacterControllerr::waitToAirBoom(float damage) {
    co_await engine::WaitSeconds(1.5);
    engine::Ref<CharacterControllerr> self = this;
    // The empty tween serves as a one second timer beside the blasts, so the damage goes out about
    // 2.5 seconds after the call, however many points there are. The money flag is read at that
    // moment, not when the raid began.
    engine::Tweens::Value(0.f, 1.f, 1.f, [](float) {}).SetTarget(this).OnComplete([self, damage] {
        if (self) EventCenter::Broadcast(EventTypeEnum::ZomAllDamage, damage, self->IAmMoneyDouble);
    });
    for (auto& point : BoomPoints) {
        // A missing point is passed over without its pause, so the following blasts come sooner.
        if (!point || !BoomParticle || !Boompoint) continue;
        engine::GameObject* boom =
            ObjectPool::Instance()->CreateObject("AirBoom", BoomParticle.Get(), 3.f, true);
        if (boom) {
            // The blast is placed in Boompoint's space, where the points' local positions apply,
            // and moves to BulletPool later with its world pose kept.
            boom->GetTransform()->SetParent(Boompoint->GetTransform(), false);
            boom->GetTransform()->SetLocalPosition(point->GetTransform()->LocalPosition());
            boom->GetTransform()->SetLocalScale(BoomParticle->GetTransform()->LocalScale());
        }
        // One random value is both the gap before this blast and the length of its shake, so a
        // shake is about as long as the pause before it.
        const float t = engine::Random::RangeFloat(0.1f, 0.2f);
        co_await engine::WaitSeconds(t);
        BoomShake(t, 0.5f, 1.f);
        Sound(DBMusic::Grenade_Explosion);
        // The shake and the sound have already played, so an empty pool costs only the visible
        // blast.
        if (!boom) continue;
        if (BulletPool) boom->GetTransform()->SetParent(BulletPool->GetTransform(), true);
        boom->SetActive(true);
        if (auto* ps = boom->GetComponentInChildren<engine::ParticleSystem>(true)) ps->Play();
    }
}

void CharacterControllerr::FlashEffect() {
    // Killed first, because the completion of an older flash would switch the effect off during
    // the new one.
    if (flassTween) flassTween.Kill();
    if (!whiteBalance) return;
    engine::Ref<engine::WhiteBalanceEffect> effect = whiteBalance;
    effect->SetEnabled(true);
    auto get = [effect] { return effect ? effect->referenceWhite : glm::vec4(0.f); };
    auto set = [effect](glm::vec4 v) {
        if (effect) effect->referenceWhite = v;
    };
    // The reference white drops from its current value to 0 in 0.06 seconds for the sudden glare,
    // then takes 3 seconds to reach middle grey, 128 / 255 or about 0.5, after which the effect is
    // switched off.
    flassTween = engine::Tweens::Color(get, set, glm::vec4(0.f), 0.06f)
                     .SetTarget(effect.Get())
                     .OnComplete([this, effect, get, set] {
                         if (!effect) return;
                         // The second stage is stored in the same handle, so a new flash can also
                         // interrupt the slow return.
                         flassTween =
                             engine::Tweens::Color(get, set,
                                                   glm::vec4(128 / 255.f, 128 / 255.f, 128 / 255.f, 1.f), 3.f)
                                 .SetTarget(effect.Get())
                                 .OnComplete([effect] {
                                     if (effect) effect->SetEnabled(false);
                                 });
                     });
}
