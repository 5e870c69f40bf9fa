// CharacterControllerr: the hero at the fortification, one per battle scene. The battle HUD
// calls it to aim, fire, reload, zoom and use skills; it casts the shots' rays, damages the
// zombies, shows tracers, marks and camera kicks, and keeps the fortification's health and the
// battle's tallies. Spread over sources by concern: set-up, firing, rays, shot effects, actions,
// fortification, tallies, skills, projectiles, props and Hero mode.
#pragma once
#include <array>
#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/render/Ray.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Tween.h"
#include "foundation/ModeType.h"
#include "foundation/TemplateAsset.h"
#include "foundation/WeaponType.h"

class Gun;
class PlayerData;
class WaveDataStage;
class DamageData;
class HeroWeaponManager;
class SkillData;
namespace engine {
class GameObject;
class Transform;
class Camera;
class Animator;
class ParticleSystem;
class TrailRenderer;
class Light;
class GrayscaleEffect;
class LensDistortionEffect;
class WhiteBalanceEffect;
class Rigidbody;
class AudioSource;
class BoxCollider;
}  // namespace engine

class CharacterControllerr : public engine::Component {
public:
    enum class Status {
        idle,
        fire,
        walk,
        run,
        continuousFire,
        reload,
        zoom,
        exchange,
        toZoom,
        fromZoom,
        takein,
        grenade,
        fireComplete,
        Wait
    };

    CharacterControllerr();
    ~CharacterControllerr() override;

    // The hero of the running battle, or null outside one.
    static CharacterControllerr* Instance();

    // --- Set-up and gun numbers ---
    void ReEnemyCount(int count) { TotalZombieCount += count; }
    int SetGetTotalZombieCount() const { return TotalZombieCount; }
    void SetGetTotalZombieCount(int count) { TotalZombieCount = count; }
    int ShowBullet(int id) const;
    void GetGunInfo(int one);
    static glm::vec3 GetLocalPos(int id);
    static glm::vec3 GetLocalEuler(int id);
    void GetRandomVec();
    void SetShootPointModelLight();
    void SetGunProp(float shakeTime, float xc, float yc, float weaponShake, float ta, float tb, float tc,
                    float ymove, float targetMove);
    void ComputeStatus() {}

    // --- Aiming and firing ---
    bool GetShotZombie();
    bool GetAniName(int i, bool needCom) const;
    // GetAniName(0, needCom) || GetAniName(1, needCom), reading the arms' state once.
    bool GetAniNameEither(bool needCom) const;
    bool GetAniByName(const std::string& name) const;
    void SingleFire();
    void FireFire();
    void CanFire();
    void UpHand();
    void DownHand() { IsFire = true; }
    void ComputeIsfire();
    void ShowZombiesHP(const engine::RaycastHit& hit);
    void GetNow3Item();
    void ShowSmokePar();

    // --- Rays and damage ---
    void SetRayCast(int rayNum);
    void Infinity();
    void SetHitInfo(engine::Transform* tf, const std::string& tag, float damage, float dir);

    // --- Tracers, marks and camera effects ---
    void CloneBullet(glm::vec3 pos, bool isZombie, bool haveTarget);
    void CloneGameobject(glm::vec3 pos, const std::string& name, float time, engine::Transform* parent,
                         engine::Transform* parent2, glm::vec3 zero);
    void CloneFourStarPar(glm::vec3 Pos);
    void CameraShake();
    void CameraStopShake();
    void SlowCameraMove(engine::Transform* tf, glm::vec3 pos);
    void SetTargetMove(float moveIndex);
    void RecoverTargetPos();
    void waittoSetFireEffect();

    // --- Reload, zoom and weapon change ---
    void Reload(bool need);
    void AutoReload();
    void DeadthComplete();
    void Zoom(bool isOpen);
    void SetZoomDeepth(float targetNum, float time);
    void Exchange();

    // --- Fortification, strikes and revive (the props side fills these) ---
    void FortBeHit(float damage);
    void AddHp(float hp);
    void BeFarHit();
    void Revive();
    // Explosions' camera shake; the no-argument form is an explosion's (0.5, 0.5, 1).
    void BoomShake();
    void BoomShake(float time, float strength, float random);
    float GetHpRatio() const;
    void BeHitObjEffect(float bi, bool add);
    void reduceBehit() { reduceBeHitTime = 15; }
    void WaveReduce() { WaveReduceTime = 40; }
    void BeHit(float damage);
    // --- Tallies ---
    void SetShotWared(int count, bool isHead, int money);
    void SendCharactorInfo();
    // --- Skills' effects ---
    void Invincible(int id);
    void MoneyDouble(int id);
    void BulletInfinite(int id);
    void FireDouble(int id);
    void Grenade(int skillType);
    void AirRaids(int id, bool IsUse);
    void FlashEffect();
    void CloneGrenadeToThrow(int skillType);
    // The row of skill `id` (a slot in Mission mode unless `isUseSkill`), or none.
    std::shared_ptr<SkillData> GetSkillInfo(int id, bool isUseSkill) const;
    int GetSkillLevel(int id) const;
    // --- Heavy projectiles: the rocket, a flame pulse, the under-barrel grenade ---
    void CloneRocket(glm::vec3 dir, bool isZombie, bool haveTarget, glm::vec3 pos);
    void FlamePulse();
    void CloseFlame();
    void CloneLiuDan(glm::vec3 pos, bool haveTarget);
    // --- Props: a shot on an explosive barrel ---
    void FireBottleBeHit(engine::GameObject* bottle);
    // --- Hero mode ---
    void SelectHeroGun(int id);
    // A dying zombie's drop in Hero mode: with probability `chance`, a box with a gun or a skill.
    void DropItem(glm::vec3 pos, float chance);
    std::vector<int> GetHaveWeaponList, GetHaveSkillList;
    bool Dropweapon = false;
    int ran = 0;

    // Scene references.
    engine::Ref<engine::GameObject> FirePoint;
    TemplateAsset Bullet;
    engine::Ref<engine::GameObject> BulletPool;
    engine::Ref<engine::GameObject> TargetCanvas;
    engine::Ref<engine::GameObject> TargetCamera;
    engine::Ref<engine::GameObject> targetCanvasCamera;
    engine::Ref<engine::GameObject> MoveCamera;
    engine::Ref<engine::GameObject> SlowCamera;
    TemplateAsset EarthBulletHole, IronBulletHole, WoodenBulletHole;
    engine::Ref<engine::GameObject> BulletTrailPar;
    engine::Ref<engine::GameObject> ZombieBloodBoomPar;
    TemplateAsset M4A1Par, M3S90Par, AK47Par, AWMPar;
    std::array<engine::Ref<engine::GameObject>, 7> BeHitObj;
    engine::Ref<engine::GameObject> HeroWeaponPool;
    engine::Ref<engine::GameObject> Boompoint;

    // Set at battle set-up.
    engine::Ref<engine::Camera> FpsCamera;
    std::vector<engine::Ref<engine::GameObject>> weaponList;
    GameEnum::ModeType Mode{};
    int RealMainWeaponId = 0, MainWeaponId = 0, SubWeaponId = 0;
    std::shared_ptr<PlayerData> playerdata;
    std::shared_ptr<::WaveDataStage> WaveDataStage;
    float MaxHp = 0, MaxFortHp = 0;
    uint32_t layerMask = 0;
    int TotalZombieCount = 0;
    std::array<engine::Ref<engine::GameObject>, 4> TargetObj;
    std::array<glm::vec3, 4> TargetObjPos{};
    std::array<engine::Tween, 4> TargetMoveTween;
    std::vector<engine::Ref<engine::GameObject>> BoomPoints;
    engine::Ref<engine::GameObject> GrenadeOrigin, SmokeBombOrigin, FlashBombOrigin, FireBombOrigin;
    engine::Ref<engine::GrayscaleEffect> deathEffect;
    engine::Ref<engine::LensDistortionEffect> infiniteEffect;
    bool MoveComplete = false;
    engine::Ref<HeroWeaponManager> heroweaponManager;
    std::vector<int> HeroNowBulletNum;

    // Gun numbers (GetGunInfo).
    Gun* NowGun = nullptr;
    engine::Ref<engine::Animator> ani;
    float ShotSpeed = 0, reloadTime = 0;
    float BodyDamage = 0;
    int gunLevel = 0, bulletAdd = 0, sceondHurt = 0;
    int totalBullet = 0, nowbullet = 0;
    ::WeaponType weaponType{};
    std::shared_ptr<::DamageData> DamageData;
    int RayBulletNum = 1;
    std::array<glm::vec3, 8> ShotGunBulletVectors{};
    int HowManyPoint = 1, nowPoint = 1;
    std::vector<engine::Ref<engine::GameObject>> CloneObjPool;
    std::vector<engine::Ref<engine::ParticleSystem>> GunFirePool;
    std::vector<engine::Ref<engine::ParticleSystem>> CartridgePool;
    engine::Ref<engine::ParticleSystem> Smoke_Particle, Smoke_particle2;
    engine::Ref<engine::Light> gunLight;
    glm::vec3 lightOriginColor{1.f};
    std::vector<engine::Ref<engine::GameObject>> NeedHideGunPool;
    engine::Ref<engine::GameObject> NowWeapon;
    engine::AnimationCurve x, y;
    float time = 0;
    glm::vec3 mousepos{0.f};
    float ShakeTime = 0, xcode = 0, ycode = 0, WeaponShakeIndex = 0;
    float targetA = 0, targetB = 0, targetC = 0;
    float a = 0.2f, b = 39.5f, c = 49.75f;
    float Ymove = 0, TargetMoveIndex = 0;
    std::map<int, int> GunBullet;
    std::array<int, 2> NeedRateBulletNum{-1, -1};
    int GunS = 0;

    // Firing state.
    Status status = Status::idle;
    bool IsFire = false;
    float waitTime = 3;
    engine::Ref<engine::GameObject> nowCloneObj, clone;
    engine::Ref<engine::ParticleSystem> nowGunFire, GunFirePar, GunFirePar2;
    bool LastTag = false;
    engine::Ray ray;
    std::array<engine::Ray, 8> rays{};
    engine::RaycastHit hit;
    glm::vec3 pointer{0.f};
    float YRealMove = 0;
    bool FireMore = false;
    int rectime = 0;
    float xadd = 0, yadd = 0;

    // Rays and marks.
    bool isZombie = true;
    std::string HoleName;
    std::string NowTag;
    bool SlowPath = false;
    engine::Ref<engine::GameObject> Hole;

    // Tracers and camera effects.
    engine::Ref<engine::TrailRenderer> bulletTrail;
    float flyTime = 0;
    bool isSlow = false;
    bool IsZoom = false;
    int index = 1;
    engine::Tween doFpsRotate, doNowWeapenRotate, FieldofView, ZoomDeepth;

    // Skills, fortification and tallies (the props side).
    bool IAmFireDouble = false, IAmBulletInfinite = false, IAmMoneyDouble = false;
    bool Death = false;
    float reduceBeHitTime = 0;
    int shotAwared = 0, headCount = 0, shotDieCout = 0, AweredMoney = 0;
    std::array<glm::vec3, 7> BeHitVector3{};
    bool IAmInvincible = false;
    engine::Ref<engine::ParticleSystem> BeHitParticle, InvinParticle, deathFire;
    engine::Ref<engine::GameObject> FireBombParticle, BoomParticle, ColdParticle;
    engine::Ref<engine::GameObject> FarBeHitImage, Airraids;
    engine::Ref<engine::WhiteBalanceEffect> whiteBalance;
    engine::Tween deathEffectTwen, tweenBoom, tween, flassTween;
    engine::Ref<engine::GameObject> ThrowItem, NewItem;
    int forw = 0, down = 0;

    // Heavy projectiles.
    engine::Ref<engine::GameObject> Rocket;  // the rocket copied per shot; its place the launch point
    engine::Ref<engine::ParticleSystem> rockettrail;
    float RocketDamage = 0;
    engine::Ref<engine::GameObject> LiuDan;  // the one under-barrel grenade, reused by every launch
    engine::Ref<engine::ParticleSystem> LiudanTrial;
    float LiuDanDamage = 0;
    int lforw = 0, ldown = 0;
    engine::Ref<engine::ParticleSystem> FlamePar;
    engine::Ref<engine::AudioSource> audioS;
    engine::Ref<engine::BoxCollider> FlameCube;

    // Colours and constants of construction.
    glm::vec4 fireOriginColor{1.f, 181 / 255.f, 122 / 255.f, 1.f};
    glm::vec4 BuleColor{0.f, 56 / 255.f, 0.8f, 1.f};
    glm::vec4 YellowTrail{1.f, 200 / 255.f, 0.f, 1.f};
    glm::vec4 BlueTrail{0.f, 60 / 255.f, 1.f, 1.f};
    glm::vec4 orangeColor{245 / 255.f, 147 / 255.f, 31 / 255.f, 1.f};
    glm::vec4 flameColor{180 / 255.f, 0.6f, 105 / 255.f, 1.f};
    glm::vec3 y180{0.f, 180.f, 0.f};
    // Local to the planks' parent: where the fallen fortification burns.
    static constexpr glm::vec3 kDeathFirePoint{-978.f, 177.f, 395.f};
    glm::vec3 DeathFirePoint = kDeathFirePoint;
    float tietuliangdu = 0.5f;
    float FlameBei = 1;
    float WaveReduceTime = 40;
    float BeHitTime = 1;
    bool CanAddEuler = true;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnDestroy() override;

private:
    void Subscribe();
    void Unsubscribe();
    void LoadRecoilProfile(::WeaponType type);
    void PlayIntro();
    void PaintMuzzle(const glm::vec4& light, const glm::vec4& flash);
    void SpendBullet(bool shells);
    // An empty clip: back to gun 1 in Hero mode with no stock, else a reload.
    void OutOfBullets(bool autoFire, bool smoke);
    void AddPitch(float pitch);
    void StartSetIdle();
    void ReleaseNextWave();
    // What a tracer's own ray hit, kept until it lands.
    struct TracerHit {
        engine::Ref<engine::GameObject> object;
        glm::vec3 point{0.f}, normal{0.f};
        std::string tag, holeName;
        bool isZombie = false;
    };
    void Arrive(engine::Ref<engine::GameObject> tracer, const TracerHit& landing, bool slow);
    void PlaceMark(engine::GameObject* mark, engine::Transform* parent, engine::Transform* parent2,
                   glm::vec3 zero);
    // Routines.
    engine::Routine waitToChangeAni(float seconds, std::string name, bool on);
    engine::Routine waitToSetDamage(engine::Ref<engine::Transform> transform, std::string tag, float damage,
                                    glm::vec3 point);
    engine::Routine waitToSetTrailTime(engine::Ref<engine::TrailRenderer> trail, float seconds);
    engine::Routine waitToSetParticle(bool isUsing, engine::Ref<engine::ParticleSystem> particle);
    engine::Routine waitToCloseLight();
    engine::Routine waitToRecoverTweenMove();
    engine::Routine waitToSeeTarget(engine::Ref<engine::Transform> tf);
    engine::Routine ReloadComplete();
    engine::Routine SetIdle();
    engine::Routine SetZoom();
    engine::Routine waitToChangeStatus_Exchange();
    engine::Routine waittoFallDown(engine::Ref<engine::Transform> plank, float x, float time);
    engine::Routine waitCanAddEuler();
    engine::Routine waitSkillRecover(int skill, float seconds);
    engine::Routine waitSkillParStop(engine::Ref<engine::ParticleSystem> particle, float seconds);
    engine::Routine waitToAirBoom(float damage);
    engine::Routine waitToThrowGrenade(int skillType);
    engine::Routine OutUseWeapon();
    engine::Routine ToDown(engine::Ref<engine::GameObject> item, engine::Ref<engine::Rigidbody> body);
    engine::Routine waitToCloseRokctFar(engine::Ref<engine::GameObject> rocket, engine::Tween rocketMove);
    engine::Routine waitToCloseFlameCube();
    engine::Routine LiuDanDown(engine::Ref<engine::Transform> tt);
    // Seconds a timed skill lasts, for the row and level `id` names.
    float SkillSeconds(int id) const;

    bool subscribed_ = false;
    TracerHit arriving_;  // the landing CloneGameobject marks

    static inline engine::Ref<CharacterControllerr> super;
};
