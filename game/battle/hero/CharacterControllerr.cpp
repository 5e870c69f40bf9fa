// The hero's construction, wake, battle set-up and gun numbers.
#include "battle/hero/CharacterControllerr.h"

#include <algorithm>

#include "battle/hero/Gun.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/GrayscaleEffect.h"
#include "engine/render/LensDistortionEffect.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "engine/tween/Tweens.h"
#include "foundation/DamageData.h"
#include "foundation/DamageDataManager.h"
#include "foundation/EventCenter.h"
#include "foundation/GunData.h"
#include "foundation/MediumManager.h"
#include "foundation/PlayerData.h"
#include "foundation/PlayerDataManager.h"
#include "foundation/SaveData.h"
#include "foundation/WaveDataStage.h"
#include "foundation/ZombiesDataMananger.h"

using engine::GameObject;
using engine::Transform;

namespace {
// Path from a gun model's root down to its right hand. It ends in a slash so that Start can append
// a child's name directly.
constexpr const char* kHandPath =
    "BSP_rig/BSP_rig_RightShoulder/BSP_rig_RightArm/BSP_rig_RightForeArm/BSP_rig_RightHand/";
constexpr float kFieldOfView = 70.f;
constexpr float kIntroHeight = 0.255f;
constexpr float kIntroSeconds = 3.f;

// One gun's kick and crosshair numbers. The table fills the rows by position and LoadRecoilProfile
// passes the fields on in this same order, so a field moved here must also move in every row.
struct RecoilRow {
    float shakeTime, xcode, ycode, weaponShake, targetA, targetB, targetC, ymove, targetMove;
};
// Recoil profile per weapon type 1 to 27.
constexpr RecoilRow kRecoil[27] = {
    {0.2f, 1, 1, 0.5f, 0.5f, 59, 69.5f, -0.5f, 13},
    {0.1f, 0.3f, 0.4f, 0.4f, 0.5f, 59.5f, 69.5f, -0.5f, 10},
    {0.3f, 1, 1, 5, 10, 59, 69.5f, -0.8f, 15},
    {0.1f, 0.2f, 0.5f, 0.2f, 0.5f, 59.5f, 69.5f, -0.6f, 12},
    {0.4f, 1, 1, 3, 10, 59, 69.5f, -1.2f, 16},
    {0.1f, 0.5f, 0.4f, 0.4f, 0.5f, 59.5f, 69.5f, -0.6f, 15},
    {0.15f, 0.5f, 0.6f, 0.4f, 0.6f, 59, 69.5f, -0.6f, 10},
    {0.1f, 0.15f, 0.5f, 0.44f, 0.75f, 59.5f, 69.5f, -0.5f, 8},
    {0.12f, 0.3f, 0.5f, 0.72f, 0.5f, 59.5f, 69.5f, -0.55f, 12},
    {0.3f, 0.8f, 0.8f, 2.5f, 10, 59.2f, 69.5f, -1, 15},
    {0.12f, 0.21f, 0.45f, 0.35f, 0.5f, 59.5f, 69.5f, -0.55f, 10},
    {0.2f, 1.2f, 0.5f, 0.5f, 0.6f, 59.5f, 69.5f, -0.6f, 12.5f},
    {0.15f, 0.15f, -1, 1.5f, 0.8f, 59.5f, 69.5f, -0.8f, 13},
    {0.2f, 0.05f, 0.8f, 0.8f, 0.66f, 59.5f, 69.5f, -0.75f, 13},
    {0.14f, 0.2f, 0.4f, 0.55f, 0.65f, 59.5f, 69.5f, -0.55f, 13.5f},
    {0.1f, 0.05f, 0.8f, 0.6f, 0.6f, 59.5f, 69.5f, -0.6f, 12},
    {0.15f, 0.14f, 0.5f, 0.2f, 0.55f, 59.5f, 69.5f, -0.45f, 11},
    {0.13f, 0.2f, 0.54f, 0.2f, 0.557f, 59.5f, 69.5f, -0.4f, 11.5f},
    {0.1f, 0.1f, 0.1f, 0.2f, 0.5f, 59.5f, 69.5f, -0.6f, 16},
    {0.35f, 1.2f, 1.2f, 5.5f, 9.5f, 59, 69.5f, -0.75f, 14.5f},
    {0.4f, 1.1f, 1.1f, 5, 9, 59, 69.5f, -0.8f, 14},
    {3, 1.1f, 1.1f, 7, 15, 59, 69.5f, -2, 18},
    {0, 0, 0, 0, 0, 60, 70, 0, 14},
    {0.35f, 1.2f, 1.2f, 5.5f, 9.5f, 59, 69.5f, -0.75f, 14.5f},
    {0.1f, 0.3f, 0.4f, 0.4f, 0.5f, 59.5f, 69.5f, -0.5f, 10},
    {0.15f, 0.5f, 0.6f, 0.4f, 0.6f, 59, 69.5f, -0.6f, 10},
    {0.4f, 1, 1, 3, 10, 59, 69.5f, -1.2f, 16},
};

// Model pose per gun id 1 to 27.
constexpr glm::vec3 kLocalPos[27] = {
    {-0.12f, -0.045f, -0.53f}, {-0.08f, -0.005f, -0.35f}, {-0.09f, -0.005f, -0.21f},
    {-0.08f, -0.05f, -0.49f},  {-0.11f, 0, -0.43f},       {-0.05f, -0.1f, -0.29f},
    {-0.09f, -0.02f, -0.33f},  {0, -0.02f, 0.25f},        {-0.07f, -0.035f, -0.16f},
    {0.012f, 0.05f, -0.28f},   {-0.08f, -0.01f, -0.15f},  {-0.07f, 0.08f, -0.21f},
    {-0.08f, -0.06f, -0.15f},  {-0.05f, -0.006f, -0.04f}, {-0.08f, -0.015f, -0.14f},
    {-0.08f, -0.039f, -0.18f}, {-0.06f, -0.056f, -0.09f}, {-0.11f, 0, -0.38f},
    {0.04f, -0.22f, -0.14f},   {-0.07f, 0.01f, -0.3f},    {-0.1f, 0.04f, -0.33f},
    {-0.01f, -0.155f, -0.26f}, {-0.07f, -0.1f, 0.1f},     {-0.09f, -0.02f, -0.33f},
    {-0.11f, -0.005f, -0.42f}, {-0.09f, -0.02f, -0.33f},  {-0.11f, 0, -0.43f},
};

// Types that fire eight rays at a quarter of the damage each (see GetGunInfo). A shotgun type left
// out of this test would fire a single ray at full damage.
bool IsShotgunGroup(WeaponType t) {
    return t == WeaponType::Shotgun || t == WeaponType::M3S90 || t == WeaponType::M870 ||
           t == WeaponType::M3S90PRO;
}
}  // namespace

CharacterControllerr::CharacterControllerr() = default;
CharacterControllerr::~CharacterControllerr() = default;

CharacterControllerr* CharacterControllerr::Instance() { return super.Get(); }

// Publishes the instance and fixes Mode, which Start needs to choose the gun and GetGunInfo needs
// to choose the bullet event.
void CharacterControllerr::Awake() {
    super = this;
    auto* medium = MediumManager::Instance();
    Mode = medium->now_Mode;
    if (Mode == GameEnum::ModeType::Hero) {
        if (HeroWeaponPool) HeroWeaponPool->SetActive(true);
        // One entry per saved weapon level. The starting value of -1 cannot be confused with a
        // real count, not even with an empty clip's 0.
        HeroNowBulletNum.assign(SaveData::Instance()->WeaponLevelList.size(), -1);
    }
    medium->IsSlowCamera = false;
}

// Builds the battle state in dependency order: the gun models are listed first because the id
// check needs their count, then the data rows are read, then the gun's numbers. Events and the
// intro come after these are in place.
void CharacterControllerr::Start() {
    auto* save = SaveData::Instance();
    auto* medium = MediumManager::Instance();
    status = Status::idle;
    if (Transform* cam = GetTransform()->Find("FPCamera"))
        FpsCamera = cam->GetGameObject()->GetComponent<engine::Camera>();
    // A gun's id is its child position under FPCamera plus one, so gun 3 is weaponList[2].
    // Reordering the children, or putting another object among them, shifts the ids.
    weaponList.clear();
    if (FpsCamera)
        for (Transform* child : FpsCamera->GetTransform()->Children())
            weaponList.push_back(child->GetGameObject());

    // Hero mode has its own saved gun, apart from the main weapon of the other modes. Both ids
    // start out equal; ShowBullet later compares against RealMainWeaponId.
    RealMainWeaponId = MainWeaponId =
        Mode == GameEnum::ModeType::Hero ? save->HeroNowEquipGunID : save->mainWeaponID;
    SubWeaponId = save->subWeaponID;
    // A private copy of the row, because FortHp is overwritten below with this battle's value.
    if (auto row = PlayerDataManager::GetPlayerInfo()) playerdata = std::make_shared<PlayerData>(*row);
    auto stage = ZombiesDataMananger::GetWaveData(medium->SelectWave);
    // The id must lie between 1 and the number of models, since it indexes weaponList at id - 1.
    // Leaving here skips Subscribe and PlayIntro too, so MoveComplete stays false.
    if (!stage || !playerdata || MainWeaponId < 1 || MainWeaponId > static_cast<int>(weaponList.size())) {
        // The battle flow returns to the lobby for a level it cannot play.
        engine::Log::Error("hero set-up skipped: no stage row, hero row or gun model for level " +
                           std::to_string(medium->SelectWave));
        return;
    }
    // LevelHp is the base of the fortification's health below: with LevelHp 100, Defence 0.2 and
    // Hp 0.1 it becomes 100 x 1.3 = 130.
    WaveDataStage = std::make_shared<::WaveDataStage>(*stage);

    // The model goes on before GetGunInfo reads the current Gun, as guns such as AK47PRO set their
    // numbers in OnEnable.
    weaponList[MainWeaponId - 1]->SetActive(true);
    GetGunInfo(0);
    if (GameObject* tracer = Bullet.Instantiate()) {
        // Kept for its trail settings; the pool makes the copies that fly.
        tracer->SetActive(false);
        // The tracer has just been switched off, hence the true argument, which lets the search
        // include inactive objects.
        bulletTrail = tracer->GetComponentInChildren<engine::TrailRenderer>(true);
    }
    // The wave reader's count is read by the battle flow once it exists (ReEnemyCount).

    MaxHp = playerdata->Hp;
    // The HP attribute raises the fortification too, as its screen says.
    MaxFortHp = playerdata->FortHp =
        WaveDataStage->LevelHp * (save->playerProp.Defence + save->playerProp.Hp + 1.f);
    layerMask = engine::Layers::AllBut({"Enemy"});

    // Records up to four crosshair arms with their rest positions. A canvas with fewer children
    // leaves the remaining entries null.
    if (TargetCanvas)
        for (int i = 0; i < 4 && i < TargetCanvas->GetTransform()->ChildCount(); ++i) {
            Transform* arm = TargetCanvas->GetTransform()->GetChild(i);
            TargetObj[i] = arm->GetGameObject();
            TargetObjPos[i] = arm->LocalPosition();
        }
    BoomPoints.clear();
    if (Boompoint)
        for (Transform* p : Boompoint->GetTransform()->Children()) BoomPoints.push_back(p->GetGameObject());
    // The throwables are looked up in the hand of the first model, whichever gun is equipped.
    if (!weaponList.empty()) {
        Transform* first = weaponList.front()->GetTransform();
        // A path that is not found gives null, so a renamed bone leaves that origin empty and
        // set-up carries on.
        auto hand = [&](const char* name) -> GameObject* {
            Transform* t = first->Find(std::string(kHandPath) + name);
            return t ? t->GetGameObject() : nullptr;
        };
        GrenadeOrigin = hand("Grenade");
        // These names are the scene objects' own and must match them exactly, encoding included.
        SmokeBombOrigin = hand("冷气弹");
        FlashBombOrigin = hand("闪光弹");
        FireBombOrigin = hand("燃烧弹");
    }
    if (FpsCamera) {
        deathEffect = FpsCamera->GetComponent<engine::GrayscaleEffect>();
        infiniteEffect = FpsCamera->GetComponent<engine::LensDistortionEffect>();
    }
    // Listening starts only now, so that no handler runs before the health values and scene
    // references above are filled.
    Subscribe();
    PlayIntro();
    // Keeps each plank's resting angles. BeHitVector3 has the same seven entries as BeHitObj, so
    // one index serves both.
    for (size_t i = 0; i < BeHitObj.size(); ++i)
        if (BeHitObj[i]) BeHitVector3[i] = BeHitObj[i]->GetTransform()->LocalEulerAngles();
    SetShootPointModelLight();
}

// Lowers and levels the intro camera over three seconds, then hands the view to FpsCamera and
// raises MoveComplete. With no intro camera there is nothing to wait for, and MoveComplete is
// raised at once.
void CharacterControllerr::PlayIntro() {
    if (TargetCamera) TargetCamera->SetActive(false);
    if (!MoveCamera) {
        MoveComplete = true;
        return;
    }
    Transform* cam = MoveCamera->GetTransform();
    engine::Tweens::LocalMoveY(cam, kIntroHeight, kIntroSeconds).SetEase(engine::Ease::OutCirc);
    // Both tweens last kIntroSeconds, so the end of the rotation also marks the end of the move
    // and one callback is enough.
    engine::Tweens::LocalRotate(cam, glm::vec3(0.f), kIntroSeconds)
        .SetEase(engine::Ease::OutCirc)
        .OnComplete([self = engine::Ref<CharacterControllerr>(this)] {
            // The hero can be destroyed during the three seconds, for example when the scene is
            // left; the Ref is then null and nothing is touched.
            if (!self) return;
            if (self->MoveCamera) self->MoveCamera->SetActive(false);
            if (self->FpsCamera) self->FpsCamera->SetEnabled(true);
            self->MoveComplete = true;
            if (self->TargetCamera) self->TargetCamera->SetActive(true);
        });
}

void CharacterControllerr::OnDestroy() {
    Unsubscribe();
    // Cleared only while it still points here, as the next battle's hero may already have taken
    // the place in its Awake.
    if (super.Get() == this) super = nullptr;
}

// Each listener added here needs its twin in Unsubscribe, or the event centre would keep calling a
// destroyed hero.
void CharacterControllerr::Subscribe() {
    EventCenter::AddListener(EventTypeEnum::FortBeHit, this, &CharacterControllerr::FortBeHit);
    EventCenter::AddListener(EventTypeEnum::PlayerAddHp, this, &CharacterControllerr::AddHp);
    EventCenter::AddListener(EventTypeEnum::ShotAwared, this, &CharacterControllerr::SetShotWared);
    EventCenter::AddListener(EventTypeEnum::BeFarHitImage, this, &CharacterControllerr::BeFarHit);
    EventCenter::AddListener(EventTypeEnum::SendCharactorInfo, this,
                             &CharacterControllerr::SendCharactorInfo);
    subscribed_ = true;
}

void CharacterControllerr::Unsubscribe() {
    // Start can return before Subscribe, and OnDestroy still calls this; the flag keeps removals
    // paired with additions.
    if (!subscribed_) return;
    subscribed_ = false;
    EventCenter::RemoveListener(EventTypeEnum::FortBeHit, this, &CharacterControllerr::FortBeHit);
    EventCenter::RemoveListener(EventTypeEnum::PlayerAddHp, this, &CharacterControllerr::AddHp);
    EventCenter::RemoveListener(EventTypeEnum::ShotAwared, this, &CharacterControllerr::SetShotWared);
    EventCenter::RemoveListener(EventTypeEnum::BeFarHitImage, this, &CharacterControllerr::BeFarHit);
    EventCenter::RemoveListener(EventTypeEnum::SendCharactorInfo, this,
                                &CharacterControllerr::SendCharactorInfo);
}

// The live count applies only when the id is both the saved main weapon and RealMainWeaponId.
// Other guns show the count kept in GunBullet, so an entry of 12 for gun 5 gives 12, and a gun
// with no entry gives 0.
int CharacterControllerr::ShowBullet(int id) const {
    if (id == SaveData::Instance()->mainWeaponID && id == RealMainWeaponId) return nowbullet;
    auto it = GunBullet.find(id);
    return it != GunBullet.end() ? it->second : 0;
}

// The light takes only red, green and blue, while the particles also take the alpha.
void CharacterControllerr::PaintMuzzle(const glm::vec4& light, const glm::vec4& flash) {
    if (gunLight) gunLight->color = glm::vec3(light);
    for (auto& p : GunFirePool)
        if (p) p->startColor = flash;
}

// Copies the current Gun's numbers into the hero, then derives damage, clip, ray count, pose and
// recoil. MainWeaponId must already name the new gun, because the strengthening level, the kept
// clip and the model are looked up by it.
void CharacterControllerr::GetGunInfo(int) {
    auto* save = SaveData::Instance();
    // Puts the normal view back, so a gun does not start with a field of view left by zooming.
    if (FpsCamera && FpsCamera->fieldOfView != kFieldOfView) FpsCamera->fieldOfView = kFieldOfView;
    NowGun = Gun::Instance();
    HowManyPoint = NowGun->HowManyPoint;
    ani = NowGun->Ani;
    ShotSpeed = NowGun->ShotSpeed;
    CloneObjPool = NowGun->ClonePosPool;
    weaponType = NowGun->weaponType;
    GunFirePool = NowGun->GunFirePool;
    nowPoint = 1;
    gunLight = NowGun->MyLight;
    // Read before the repaint below; the other way round, the blue just painted would be stored as
    // the original colour.
    if (gunLight) lightOriginColor = gunLight->color;
    // Double fire can still be running when the gun changes, so the new gun's light and flashes
    // have to turn blue as well.
    if (IAmFireDouble && gunLight && gunLight->color != glm::vec3(BuleColor))
        PaintMuzzle(BuleColor, BuleColor);

    CartridgePool = NowGun->CartRidgePool;
    Smoke_Particle = NowGun->Smoke_Particle;
    Smoke_particle2 = NowGun->Smoke_Particle2;
    gunLevel = NowGun->GunLevel;
    bulletAdd = NowGun->BulletAdd;
    reloadTime = NowGun->ReloadTime;
    sceondHurt = NowGun->SecondHurt;
    if (MainWeaponId >= 7 && MainWeaponId <= 27 && MainWeaponId != 22 && MainWeaponId != 25 &&
        MainWeaponId != 27)
        NeedHideGunPool = NowGun->NeedHideGunPool;

    // Every gun gets the same sustained damage per second, 5 x level + second hurt, whatever its
    // fire rate, clip and reload.
    const float clip0 = static_cast<float>(NowGun->BulletNum + gunLevel * bulletAdd);
    const auto& power = save->AddWeaponPowerLevel;
    // A gun beyond the saved list counts as level 0. Each level adds 5% to the damage below, so
    // level 2 multiplies it by 1.1.
    const float strengthen =
        MainWeaponId >= 1 && MainWeaponId <= static_cast<int>(power.size()) ? power[MainWeaponId - 1] : 0.f;
    // Damage per bullet is the time of one full clip cycle times the target rate, divided by the
    // clip. With 30 bullets, 0.1 s a shot, 2 s reload, level 4 and second hurt 10: (2 + 3) x 30 /
    // 30 = 5 before the bonuses. An empty clip gives 0 and avoids the division.
    BodyDamage = clip0 > 0 ? (reloadTime + ShotSpeed * clip0) * (5.f * gunLevel + sceondHurt) / clip0 *
                                 (save->playerProp.DpsPower + 1.f) * (1.f + 0.05f * strengthen)
                           : 0.f;
    // The Bullet attribute enlarges only clips that grow with level, and the result is cut to a
    // whole number: clip0 38 with Bullet 0.1 is 41.8, so 41. The damage above uses clip0, so a
    // bigger clip does not weaken each bullet.
    totalBullet =
        bulletAdd != 0 ? static_cast<int>((save->playerProp.Bullet + 1.f) * clip0) : NowGun->BulletNum;
    // A gun with an entry in GunBullet resumes that count; without this, swapping guns would
    // refill the clip for free. A gun with no entry starts full.
    auto kept = GunBullet.find(MainWeaponId);
    nowbullet = kept != GunBullet.end() ? kept->second : totalBullet;

    const int id = NowGun->gunData ? NowGun->gunData->ID : MainWeaponId;
    // Hero mode reports the loaded bullets and the stock outside the clip: a stock of 90 with 30
    // loaded sends 30 and 60. The id is checked first because it indexes HeroGuns at id - 1.
    if (Mode == GameEnum::ModeType::Hero && id >= 1 && id <= static_cast<int>(save->HeroGuns.size()))
        EventCenter::Broadcast(EventTypeEnum::FreshHeroInfoBullet, nowbullet,
                               save->HeroGuns[id - 1].Bullet - nowbullet, id);
    else
        EventCenter::Broadcast(EventTypeEnum::ShowNowBullet, nowbullet);
    EventCenter::Broadcast(EventTypeEnum::ShowTotalBullet, totalBullet);

    x = NowGun->x;
    y = NowGun->y;
    time = 0;
    if (auto row = DamageDataManager::GetDamageInfo(weaponType))
        DamageData = std::make_shared<::DamageData>(*row);
    if (MainWeaponId >= 1 && MainWeaponId <= static_cast<int>(weaponList.size())) {
        NowWeapon = weaponList[MainWeaponId - 1];
        // The pose comes from the tables in this source, so a position set on the model in the
        // scene has no effect once the gun is loaded.
        NowWeapon->GetTransform()->SetLocalPosition(GetLocalPos(MainWeaponId));
        NowWeapon->GetTransform()->SetLocalEulerAngles(GetLocalEuler(MainWeaponId));
    }
    // Eight rays at a quarter of the damage add up to twice the computed value if all hit. This
    // must follow the BodyDamage formula, and weaponType must already be set because GetRandomVec
    // picks the spread by it.
    if (IsShotgunGroup(weaponType)) {
        RayBulletNum = 8;
        GetRandomVec();
        BodyDamage *= 0.25f;
    } else {
        // Set explicitly, or a gun taken after a shotgun would keep its eight rays.
        RayBulletNum = 1;
    }
    mousepos = glm::vec3(0.f);
    LoadRecoilProfile(weaponType);
}

void CharacterControllerr::LoadRecoilProfile(WeaponType type) {
    const int t = static_cast<int>(type);
    // Types start at 1 and rows at 0, so type 27 reads kRecoil[26]. A type outside the table
    // leaves the current profile unchanged.
    if (t < 1 || t > 27) return;
    const RecoilRow& r = kRecoil[t - 1];
    SetGunProp(r.shakeTime, r.xcode, r.ycode, r.weaponShake, r.targetA, r.targetB, r.targetC, r.ymove,
               r.targetMove);
}

// The three target values are each stored twice, so both copies agree after a gun change; the ones
// given at construction last only until the first profile is loaded.
void CharacterControllerr::SetGunProp(float shakeTime, float xc, float yc, float weaponShake, float ta,
                                      float tb, float tc, float ymove, float targetMove) {
    ShakeTime = shakeTime;
    xcode = xc;
    ycode = yc;
    WeaponShakeIndex = weaponShake;
    targetA = a = ta;
    targetB = b = tb;
    targetC = c = tc;
    Ymove = ymove;
    TargetMoveIndex = targetMove;
}

// Ids start at 1, so gun 26 reads kLocalPos[25], the same pose as gun 7. An id outside the table
// gets a fixed fallback instead of reading past the array.
glm::vec3 CharacterControllerr::GetLocalPos(int id) {
    if (id < 1 || id > 27) return {0.f, -0.005f, -0.35f};
    return kLocalPos[id - 1];
}

// Some models need a half turn about the vertical axis to point forward and others do not; the
// small first angles tilt single guns up or down.
glm::vec3 CharacterControllerr::GetLocalEuler(int id) {
    switch (id) {
        case 2:
        case 25:
            return {-0.9f, 180, 0};
        case 4:
            return {0.8f, 180, 0};
        case 7:
        case 26:
            return {-0.4f, 0, 0};
        case 13:
            return {-1.4f, 0, 0};
        case 15:
            return {0.4f, 0, 0};
        case 18:
            return {1, 0, 0};
        case 19:
            return {-2.2f, 0, 0};
        case 20:
        case 24:
            return {-1, 0, 0};
        case 8:
        case 9:
        case 10:
        case 11:
        case 12:
        case 14:
        case 16:
        case 17:
        case 21:
        case 23:
            return {0, 0, 0};
        // Guns 1, 3, 5, 6, 22 and 27 land here, as does any unknown id. That is why guns needing
        // no turn must be listed above: a new one left out would be turned by 180 degrees.
        default:
            return {0, 180, 0};
    }
}

// Rolls the eight pellet offsets within a half-width and half-height chosen by type: 0.03 both
// ways for Shotgun, 0.025 by 0.035 for the two M3S90 types, and the starting 0.025 both ways for
// the rest.
void CharacterControllerr::GetRandomVec() {
    float h = 0.025f, v = 0.025f;
    if (weaponType == WeaponType::Shotgun) {
        h = v = 0.03f;
    } else if (weaponType == WeaponType::M3S90 || weaponType == WeaponType::M3S90PRO) {
        h = 0.025f;
        v = 0.035f;
    }
    // Each offset is drawn on its own, so pellets scatter over a rectangle and may land close
    // together. The array's eight entries match RayBulletNum for shotguns.
    for (auto& vec : ShotGunBulletVectors)
        vec = {engine::Random::RangeFloat(-h, h), engine::Random::RangeFloat(-v, v), 0.f};
}

// Picks a brightness from digits in the scene's name and hands it to the first plank's material. A
// name that matches no rule keeps the value tietuliangdu already has, 0.5 from construction.
void CharacterControllerr::SetShootPointModelLight() {
    const std::string name = engine::SceneManager::ActiveSceneName();
    auto has = [&](const char* part) { return name.find(part) != std::string::npos; };
    struct Rule {
        const char* part;
        float value;
    };
    // These are substring tests and the first match wins, so a Hero scene whose name contains 12
    // would take the rule for 1.
    static constexpr Rule kHero[] = {{"1", 0.9f}, {"2", 0.45f}, {"3", 0.65f}, {"4", 0.4f}, {"5", 0.5f}};
    // The single 7 stands last, so the two-digit rules are tried before it. A name with 17 matches
    // none of those and takes 1.0 from the 7.
    static constexpr Rule kMission[] = {{"11", 0.7f},  {"12", 0.8f},  {"13", 0.65f}, {"14", 0.9f},
                                        {"15", 1.22f}, {"16", 0.67f}, {"7", 1.f}};
    // Generic because the two rule arrays have different lengths and therefore different types.
    auto apply = [&](const auto& rules) {
        for (const Rule& r : rules)
            if (has(r.part)) {
                tietuliangdu = r.value;
                return;
            }
    };
    if (Mode == GameEnum::ModeType::Hero)
        apply(kHero);
    else
        apply(kMission);
    // tietuliangdu is already stored by now, so the choice is kept even when there is no plank to
    // show it.
    if (!BeHitObj[0]) return;
    if (auto* r = BeHitObj[0]->GetComponent<engine::MeshRenderer>())
        if (r->GetMaterial()) r->GetMaterial()->SetFloat("_tietuliangdu", tietuliangdu);
}
