// ZombiesBasic: the abstract base of every zombie, a component on a zombie template's root. It
// owns one spawn's row copy, state and per-birth objects and the whole life of a spawn: prepared
// by the pool, parked by the wave reader, born when activated, ticked, dead, back in the pool.
#pragma once
#include <array>
#include <functional>
#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Tween.h"
#include "foundation/AnimatorType.h"
#include "foundation/DBMusic.h"
#include "foundation/ZombiesEnums.h"

namespace engine {
class AudioSource;
class CanvasGroup;
class ClipPlayer;
class GameObject;
class NavMeshAgent;
class ParticleSystem;
class Renderer;
class SpriteRenderer;
class Transform;
}  // namespace engine
class AniBankBasic;
class AniEvent;
class AttackState;
class FsmCom;
class HitState;
class SpecialZombiesBasicMananger;
class Weapon;
class ZombiesData;

class ZombiesBasic : public engine::Component {
public:
    ZombiesBasic();
    ~ZombiesBasic() override;

    // Found when the pool prepares the instance, or set on the template.
    engine::Ref<engine::ClipPlayer> m_Animator;
    engine::Ref<engine::NavMeshAgent> m_NavMeshAgent;
    engine::Ref<engine::ParticleSystem> ParticleSystem;  // blood hit
    engine::Ref<engine::SpriteRenderer> shadowTexture;
    engine::Ref<engine::ParticleSystem> DoubleAwaredEffects;  // coin burst
    engine::Ref<engine::ParticleSystem> ParticleSystem_destruction;
    engine::Ref<engine::ParticleSystem> ParticleSystem_BaoTou;
    engine::Ref<engine::ParticleSystem> ParticleSystem_InvincibleEffects;
    engine::Ref<engine::ParticleSystem> ParticleSystem_Cure;
    engine::Ref<engine::ParticleSystem> ParticleSystem_Resurgence;  // also the flame spray
    engine::Ref<engine::ParticleSystem> ParticleSystem_Dabao;
    engine::Ref<engine::ParticleSystem> ParticleSystem_Born;
    std::shared_ptr<ZombiesData> heroesData;
    std::unique_ptr<::FsmCom> FsmCom;
    engine::Ref<engine::Transform> colliderCon;
    engine::Ref<engine::Transform> AttackPoint;  // target of a ranged attack
    engine::Ref<engine::Transform> point;        // the attack slot
    engine::Ref<engine::Transform> BornAtpoint;  // the spawn point
    engine::Ref<engine::CanvasGroup> sliderGroup;
    std::unique_ptr<::AttackState> attackState;
    engine::Ref<::AniEvent> aniEvent;
    std::unique_ptr<AniBankBasic> aniBank;
    std::unique_ptr<SpecialZombiesBasicMananger> specialZombiesBasic;
    std::unique_ptr<::HitState> HitState;
    engine::Ref<engine::AudioSource> loopAudioSource;
    std::unique_ptr<Weapon> weapon;
    bool IsSpecialZombies = false;
    engine::Ref<engine::Transform> sliderHp;                           // anchor of the floating health bar
    GameEnum::ZombieState m_ZombieState = GameEnum::ZombieState::One;  // requested
    GameEnum::ZombieState MovezombieState = GameEnum::ZombieState::Walk;
    GameEnum::ZombieState currentState = GameEnum::ZombieState::One;  // applied
    GameEnum::ZombieState PreviousCutState = GameEnum::ZombieState::One;
    GameEnum::ZombieState M_hit = GameEnum::ZombieState::One;
    std::vector<SpecialEnemy> SpecialEnemyList;  // a stack: back() is the top
    std::string hitTag;
    float m_Hp = 0.f;
    float ResurgenceHp = 0.f;
    int EnemyId = 0;
    bool m_Stop = true;
    bool IsLock = false;
    bool IsDie = false;
    int W_WaitTime = 0;
    bool IsActiva = false;
    float AniScale = 1.f;
    float MoveOrWalkspeed = 0.f;
    bool ZiBaoAttack = false;
    bool WalkCutWalk = false;
    engine::Ref<engine::Renderer> head;
    engine::Ref<engine::Renderer> armL;
    engine::Ref<engine::Renderer> armR;
    engine::Ref<engine::GameObject> body;
    engine::Ref<engine::GameObject> MeshBody;
    std::array<bool, 2> BornPoint{false, false};
    GameEnum::ZombieState AuxiliaryState = GameEnum::ZombieState::One;
    bool SkillisActive = false;
    float Waittime = 0.f;
    GameEnum::AniSpeedType m_aniSpeedType = GameEnum::AniSpeedType::One;
    engine::Ref<engine::Transform> StartPos;          // launch point of the projectile
    engine::Ref<engine::Transform> m_ParticleSystem;  // the projectile object
    engine::Ref<engine::ParticleSystem> m_ParticleSystemEffects;
    engine::Ref<engine::ParticleSystem> m_ShotParticleSystemEffects;
    engine::Ref<engine::Renderer> MeshRenderer;  // a thrown rock
    glm::vec3 Exitvector3{0.f};
    engine::Tween Tween;
    // Counts births: delayed callbacks of an earlier life compare it and stay silent.
    int BirthCount = 0;

    // Virtual operations.
    virtual void Plot();
    virtual void AniCut();
    virtual void DieDispose();
    virtual void Hide(const std::string& tag, float hp, const glm::vec3& pos, float dir);
    virtual void StopAniOrWaitMinusSpeed(GameEnum::AniSpeedType type, float seconds);
    virtual void Sleep();
    virtual void MinusSpeed();
    virtual void Hit(const std::string& tag, float damage, const glm::vec3& pos, bool isAwared,
                     float dir) = 0;
    virtual void Hit(float damage, bool isawared) = 0;
    virtual void FlameHit(float damage, bool isawared, float time, const std::string& tag,
                          const glm::vec3& pos) = 0;
    virtual void Info(int id) = 0;
    virtual bool GetIsLock() = 0;
    virtual void SetDie() = 0;
    virtual void OnUpdate() = 0;
    virtual float GetHp() = 0;
    virtual void NewAniBrand() = 0;
    virtual void WeaponInfo() {}
    virtual void WeaponDamage(float) {}
    virtual void SetshadowTexture(bool on, float seconds);

    // Preparation, once per instance, right after the pool made it.
    void ActiveGetComment();
    // Birth set-up steps.
    void OnActive();
    void Active(bool isTrueOrFalse);
    void DefaultInfo();
    void m_ZombiesBasic(int id);
    // Chooses the birth path; runs when the object is enabled.
    void ComputeBornState();
    engine::Routine SnakeBorn();
    engine::Routine waitToDelayBorn();
    engine::Routine StartPlot();
    // The common birth steps; placement moves the zombie to its spawn point.
    void CommonBorn(bool placement);
    // Leaves the wave reader's lists and returns to the pool.
    void ModeRecycleDataRecycle();
    void SetNewMethod(bool isopen);
    // Receives an attack slot from the slot manager; a living zombie walks there.
    void GetPoint(engine::Transform* slot);
    void SetNavSpeed();
    void LoopAudio(DBMusic sound, bool play);
    void StopLoopAudio();
    void PlayEffects(bool on);
    void PenHuo(bool on);
    void PlayDoubleAwaredEffects();
    void SetCommenptInfo(bool on);
    void OnActivePoint();
    // For a running critter, a callback cross-fading the WalkCollide clip; else none.
    std::function<void()> CollideMove();
    float GetHpMaxHp() const;
    float GetResurgenceHpMaxHp() const;
    int GetWaitTime() const { return W_WaitTime; }
    void SetWaitTime(int seconds) { W_WaitTime = seconds; }

    // Hits: the area form of Hit.
    void Dmage(float damge, bool isAwared);
    void ShowDmageText(float damage, bool isdie, const glm::vec3& pos);
    // Whether this damage will surely kill (the hero's kill camera asks).
    bool GetIsDie(float damage);
    void ShowHp(float dir, bool isUseFalse);

    // Projectiles and summon casts.
    void LoadAttackEffects(std::function<void()> callback, bool IsRock);
    void LoadAttackEffectsZhaohuan(std::function<void(engine::Transform*)> callback);
    void SummonFission(std::function<void()> callback);

    // Whether `special` is anywhere on SpecialEnemyList.
    bool HasSpecial(SpecialEnemy special) const;
    void PushSpecial(SpecialEnemy special) { SpecialEnemyList.push_back(special); }
    // Plays the bank clip of a role through the state machine.
    void PlayRole(AnimatorType clip);
    bool ClipIsPlaying(AnimatorType clip) const;
    bool HasClip(AnimatorType clip) const;
    float ClipLength(AnimatorType clip) const;
    // The zombie sound at the zombie; 700067 (One) plays nothing.
    void PlayZombieSound(DBMusic sound);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    // The death completion after the death clip's wait.
    void DieComplete();
    // Runs `fn` after `seconds` of scaled time, unless the zombie is reborn or gone meanwhile.
    engine::Tween After(float seconds, std::function<void()> fn);
    // The disable step; armed zombies replace it with one that does nothing.
    virtual void ResetOnDisable();
};
