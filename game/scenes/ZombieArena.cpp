/*
 * Builds a test level for zombies and, in its full form, plays it without a player. BuildArena
 * creates the ground, attack points, wave reader, portal, camera and gun, and adds the driver on
 * request. The driver turns the zombie templates into waves, has the reader release them on a
 * timer and follows each zombie from birth to its return to the pool. The gun picks targets from
 * the reader's visible list and shoots them zone by zone. Strikes on the fortification and deaths
 * arrive as events, and the driver prints the totals at quit.
 */
#include "scenes/ZombieArena.h"

#include <cstdio>
#include <string>

#include "battle/flow/ReadWave.h"
#include "battle/zombies/ColliderTriggle.h"
#include "battle/zombies/CreateParticleManager.h"
#include "battle/zombies/DamaHpManager.h"
#include "battle/zombies/FortStrikes.h"
#include "battle/zombies/HeroMananger.h"
#include "battle/zombies/ZombieTemplates.h"
#include "battle/zombies/ZombiesBasic.h"
#include "battle/zombies/ZombiesResourcesPool.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshSource.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Primitives.h"
#include "foundation/EventCenter.h"
#include "foundation/GameLayers.h"
#include "foundation/MediumManager.h"
#include "foundation/Tag.h"
#include "foundation/ZombiesData.h"
#include "foundation/ZombiesDataMananger.h"
#include "scenes/GameScenes.h"

using engine::GameObject;
using engine::PrimitiveType;

namespace {
constexpr int kNearSlots = 20;
constexpr float kSpawnZ = 2000.f;
// Zone objects the gun aims at, with the tag the hero passes on (legs as "L", "R").
struct GunZone {
    const char* path;
    const char* tag;
};
// ShootAt walks this table in order and wraps around. The paths are looked up from the zombie's
// root, so they must match the names in its hierarchy.
constexpr GunZone kZones[] = {{"jiangshi/body/head", Tag::Head},    {"jiangshi/body/torso", Tag::middle},
                              {"jiangshi/body/Leg_L", Tag::ArmL},   {"jiangshi/body/Leg_R", Tag::ArmR},
                              {"jiangshi/body/Thigh_L", Tag::left}, {"jiangshi/body/Thigh_R", Tag::right}};

engine::Transform* Point(GameObject* parent, const std::string& name, const glm::vec3& at) {
    GameObject* go = GameObject::Create(name, parent);
    go->GetTransform()->SetLocalPosition(at);
    return go->GetTransform();
}

// The effect is left inactive and does not play on awake, so nothing shows until other code
// switches it on.
engine::ParticleSystem* QuietEffect(const std::string& name, const glm::vec4& color) {
    GameObject* go = GameObject::Create(name);
    auto* fx = go->AddComponent<engine::ParticleSystem>();
    fx->playOnAwake = false;
    fx->startColor = color;
    fx->startSize = 30.f;
    fx->startSpeed = 100.f;
    go->SetActive(false);
    return fx;
}

// Shared by both public builders. Layers are registered first because the gun's ray mask and the
// zombies depend on them, and withDriver decides whether the gun fires and waves are released.
void BuildArena(bool withDriver) {
    GameLayers::Register();
    auto* medium = MediumManager::Instance();
    EnsureZombieShadow();
    medium->SelectWave = 1;

    engine::NavMeshBuildSettings& nav = engine::NavMesh::Get().Settings();
    nav.cellSize = 20.f;
    nav.cellHeight = 10.f;
    nav.agentHeight = 180.f;
    nav.agentRadius = 30.f;
    nav.agentMaxClimb = 40.f;
    // The settings are changed in place through a reference, so the mesh has to be marked for
    // rebuilding with the new values.
    engine::NavMesh::Get().MarkDirty();

    GameObject* ground = engine::CreatePrimitive(PrimitiveType::Box, "Ground", {0.35f, 0.4f, 0.3f, 1.f});
    ground->SetTag(Tag::Earth);
    // The centre lies 50 below zero and the box is 100 high, so the walkable top is at y 0, the
    // height of the slots and spawn points.
    ground->GetTransform()->SetPosition({0.f, -50.f, 1000.f});
    ground->GetTransform()->SetLocalScale({4000.f, 100.f, 4000.f});
    ground->AddComponent<engine::BoxCollider>();
    ground->AddComponent<engine::NavMeshSource>(engine::NavMeshSource::Kind::Walkable);

    GameObject* fortObj =
        engine::CreatePrimitive(PrimitiveType::Box, "Fortification", {0.5f, 0.35f, 0.2f, 1.f});
    fortObj->SetTag(Tag::Wooden);
    fortObj->GetTransform()->SetPosition({0.f, 60.f, -40.f});
    fortObj->GetTransform()->SetLocalScale({2200.f, 120.f, 40.f});
    auto* fort = fortObj->AddComponent<FortStandIn>();

    GameObject* sun = GameObject::Create("Sun");
    sun->AddComponent<engine::Light>();
    sun->GetTransform()->SetEulerAngles({50.f, -30.f, 0.f});

    // Slots, targets and the zombies' parent share the fortification's foot, unrotated.
    GameObject* slotsObj = GameObject::Create("HeroMananger");
    auto* slots = slotsObj->AddComponent<HeroMananger>();
    // Twenty slots 100 units apart run from x -950 to x 950, within the 2200 wide fortification
    // and 80 in front of its origin line.
    for (int i = 0; i < kNearSlots; ++i)
        slots->AttackPointDic.push_back(
            {Point(slotsObj, "near" + std::to_string(i), {-950.f + 100.f * i, 0.f, 80.f})});
    for (int i = 0; i < 3; ++i)
        slots->longAttackPoint.push_back(
            {Point(slotsObj, "long" + std::to_string(i), {-400.f + 400.f * i, 0.f, 700.f})});
    for (int i = 0; i < 3; ++i)
        slots->longAttackTarget.push_back(
            {Point(slotsObj, "target" + std::to_string(i), {-300.f + 300.f * i, 100.f, 0.f})});
    for (int i = 0; i < 2; ++i)
        slots->BornAttackPoint.push_back(
            {Point(slotsObj, "born" + std::to_string(i), {-500.f + 1000.f * i, 0.f, 450.f})});
    // Six points 300 apart, from x -750 to x 750, hang 300 above the ground.
    for (int i = 0; i < 6; ++i)
        slots->flightList.emplace_back(
            Point(slotsObj, "flight" + std::to_string(i), {-750.f + 300.f * i, 300.f, 250.f}));

    GameObject* zombies = GameObject::Create("Zombies");
    GameObject* readerObj = GameObject::Create("ReadWave", zombies);
    // Seven spawn points; the last three serve only after level 9.
    const char* names[] = {"Spawn0", "Du", "Spawn2", "Spawn3", "Spawn4", "Spawn5", "Spawn6"};
    // The spawn points run from x -600 to x 600 in steps of 200, so "Du" is at -400. They are made
    // before the reader component is added and are already its children by then.
    for (int i = 0; i < 7; ++i) Point(readerObj, names[i], {-600.f + 200.f * i, 0.f, kSpawnZ});
    readerObj->AddComponent<ReadWave>(false);

    GameObject* portalObj = GameObject::Create("CreateParticleManager");
    auto* portal = portalObj->AddComponent<CreateParticleManager>();
    portal->StartPos = Point(portalObj, "StartPos", {0.f, 900.f, 3200.f});
    portal->Fly_Particle = QuietEffect("Fly_Particle", {0.4f, 0.8f, 1.f, 1.f});
    portal->Boom_Particle = QuietEffect("Boom_Particle", {1.f, 0.8f, 0.4f, 1.f});

    // The hero stand-in is its camera alone: the zombies skip a missing hero.
    GameObject* hero = GameObject::Create("Hero");
    hero->GetTransform()->SetPosition({0.f, 260.f, -400.f});
    GameObject* camObj = GameObject::Create("FPCamera", hero);
    camObj->SetTag("MainCamera");
    auto* cam = camObj->AddComponent<engine::Camera>();
    cam->nearClipPlane = 1.f;
    cam->farClipPlane = 20000.f;
    camObj->GetTransform()->SetLocalEulerAngles({12.f, 0.f, 0.f});

    auto* gun = GameObject::Create("ArenaGun")->AddComponent<ArenaGun>();
    gun->camera = cam;
    BuildDamaHpOverlay(cam);
    // Tests that place their own zombies shoot them themselves.
    if (!withDriver) gun->SetEnabled(false);
    if (withDriver) {
        auto* driver = GameObject::Create("ArenaDriver")->AddComponent<ArenaDriver>();
        driver->fort = fort;
        driver->gun = gun;
    }
}
}  // namespace

// The listener is registered here and removed in OnDestroy with the same event and method; without
// the removal the event centre would keep a handler for a destroyed object.
void FortStandIn::Awake() { EventCenter::Listen<EventTypeEnum::FortBeHit>(this, &FortStandIn::OnFortBeHit); }
void FortStandIn::OnDestroy() {
    EventCenter::Unlisten<EventTypeEnum::FortBeHit>(this, &FortStandIn::OnFortBeHit);
}

// Fires one ray at the next zone of z and returns true only when some zombie was hit. A missing or
// inactive zone, a miss, or an obstacle without a ColliderTriggle gives false and changes nothing
// but the zone counter.
bool ArenaGun::ShootAt(ZombiesBasic* z, engine::Camera* cam) {
    // The counter advances on failed attempts too, so a retry aims at another zone.
    const GunZone& zone = kZones[zone_++ % std::size(kZones)];
    engine::Transform* part = z->GetTransform()->Find(zone.path);
    if (!part || !part->GetGameObject()->ActiveInHierarchy()) return false;
    glm::vec3 from = cam->GetTransform()->Position();
    glm::vec3 to = part->Position();
    engine::RaycastHit hit;
    // Zombie roots are on "Enemy" and let shots through to the zones.
    engine::LayerMask mask = engine::kAllLayers & ~engine::Layers::Bit(GameLayers::Enemy);
    // The ray runs 200 units past the zone's centre, so it does not stop short of the collider
    // around it.
    if (!engine::Physics::Raycast(from, glm::normalize(to - from), &hit, glm::distance(from, to) + 200.f,
                                  mask))
        return false;
    auto* zoneHit = hit.collider ? hit.collider->GetGameObject()->GetComponent<ColliderTriggle>() : nullptr;
    ZombiesBasic* target = zoneHit ? zoneHit->GetReHit() : nullptr;
    if (!target) return false;
    std::string tag = hit.tag;
    // Leg and foot tags are folded into the two side tags the table uses, so a foot in the ray's
    // way counts as the left side.
    if (tag == Tag::LegL || tag == Tag::LeftFoot) tag = Tag::left;
    if (tag == Tag::LegR) tag = Tag::right;
    // Damage comes from the full row value, not from what is left: with a row Hp of 300 each shot
    // passes 150.
    target->Hit(tag, 0.5f * target->heroesData->Hp, hit.point, false, 0.f);
    target_ = target;  // the one in front, when it stood in the way
    // The same zombie is added once per hit, so the counting methods remove duplicates by instance
    // id.
    reached.emplace_back(target);
    reachedIds.insert(target->EnemyId);
    ++shots;
    return true;
}

void ArenaGun::Update() {
    ReadWave* reader = ReadWave::_readWave.Get();
    engine::Camera* cam = camera.Get();
    if (!reader || !cam) return;
    const double now = engine::Time::TimeSinceStart();
    // emplace keeps the time already stored for an id, so later frames do not reset the age that
    // aliveBeforeShot is compared with.
    for (const auto& ref : reader->camearvisibleList)
        if (ZombiesBasic* z = ref.Get(); z && !z->m_Stop) bornAt_.emplace(z->InstanceId(), now);
    // The aimed zombie's bar, every frame, as the hero's aim shows it.
    if (ZombiesBasic* aimed = target_.Get(); aimed && aimed->m_Hp > 0.f && !aimed->IsDie)
        aimed->ShowHp(glm::distance(cam->GetTransform()->Position(), aimed->GetTransform()->Position()),
                      true);
    else
        EventCenter::Send<EventTypeEnum::ShowZombiesHp>(nullptr, glm::vec3(0.f), 0.f);
    // Everything above runs each frame; the code below runs once per interval. The wait restarts
    // even if no shot lands.
    wait_ += engine::Time::DeltaTime();
    if (wait_ < interval) return;
    wait_ = 0.f;
    // One target at a time, until it is dead.
    if (ZombiesBasic* current = target_.Get(); current && current->m_Hp > 0.f && !current->IsDie)
        for (size_t tries = 0; tries < std::size(kZones); ++tries)
            if (ShootAt(current, cam)) return;
    target_.Reset();
    // Those it hit before (another may have stood in the way) first, then a fresh one.
    for (const auto& ref : reached)
        if (ZombiesBasic* z = ref.Get(); z && z->m_Hp > 0.f && !z->IsDie && ShootAt(z, cam)) return;
    for (const auto& ref : reader->camearvisibleList) {
        ZombiesBasic* z = ref.Get();
        if (!z || z->m_Hp <= 0.f || z->IsDie) continue;
        auto it = bornAt_.find(z->InstanceId());
        // Zombies not yet recorded as born, or younger than aliveBeforeShot, are passed over.
        if (it == bornAt_.end() || now - it->second < aliveBeforeShot) continue;
        if (ShootAt(z, cam)) return;
    }
}

// Judged by the hit points at the time of the call, so a zombie that has points again, or whose
// object is gone, does not count.
int ArenaGun::ReachedDead() const {
    std::set<uint32_t> dead;
    for (const auto& ref : reached)
        if (ZombiesBasic* z = ref.Get(); z && z->m_Hp <= 0.f) dead.insert(z->InstanceId());
    return static_cast<int>(dead.size());
}

int ArenaGun::ReachedCount() const {
    std::set<uint32_t> all;
    for (const auto& ref : reached)
        if (ZombiesBasic* z = ref.Get()) all.insert(z->InstanceId());
    return static_cast<int>(all.size());
}

void ArenaDriver::Awake() {
    EventCenter::Listen<EventTypeEnum::ShotAwared>(this, &ArenaDriver::OnShotAwared);
}

void ArenaDriver::Start() {
    ReadWave* reader = ReadWave::_readWave.Get();
    if (!reader) return;
    reader->SetWaveDataStage(ZombiesDataMananger::GetWaveData(1));
    std::vector<int> ids = ZombieTemplates::Ids();
    // Cuts the ids into groups of six, the last one possibly shorter: 14 ids give waves of 6, 6
    // and 2.
    for (size_t i = 0; i < ids.size(); i += kKindsPerWave) {
        std::vector<int> wave(ids.begin() + i, ids.begin() + std::min(ids.size(), i + kKindsPerWave));
        // waves.size() is the index of the wave being built, so the wave may be pushed only after
        // its list is filled. An id without an object stays in waves but adds nothing to the list.
        auto& list = reader->EenemyDic[static_cast<int>(waves.size())];
        for (int id : wave)
            if (ZombiesBasic* z = reader->InatanceEnemyObj(id)) list.emplace_back(z);
        waves.push_back(wave);
    }
    wait_ = releaseEvery;  // the first wave at once
}

void ArenaDriver::Update() {
    ReadWave* reader = ReadWave::_readWave.Get();
    if (!reader) return;
    for (const auto& ref : reader->camearvisibleList)
        if (ZombiesBasic* z = ref.Get(); z && seenBorn_.insert(z->InstanceId()).second) {
            ++born;
            bornIds.insert(z->EnemyId);
            living_.emplace_back(z);
        }
    // A born zombie parked under the pool again has come back to it.
    auto* pool = ZombiesResourcesPool::Get();
    // Drops zombies whose object is gone without counting them. One that is inactive and parented
    // to the pool counts as returned; the rest stay in the list.
    std::erase_if(living_, [&](const engine::Ref<ZombiesBasic>& ref) {
        ZombiesBasic* z = ref.Get();
        if (!z) return true;
        if (z->GetGameObject()->ActiveSelf() || !pool || z->GetTransform()->Parent() != pool->GetTransform())
            return false;
        ++pooled;
        pooledIds.insert(z->EnemyId);
        seenBorn_.erase(z->InstanceId());  // a later birth counts again
        return true;
    });
    wait_ += engine::Time::DeltaTime();
    // Stops once the reader has gone through its waves; until then a release needs a full
    // releaseEvery.
    if (wait_ < releaseEvery || reader->index >= reader->WaveCount()) return;
    wait_ = 0.f;
    // The wave is tallied before OutReleaseEnemy, while index is still the one tested above.
    for (const auto& ref : reader->EenemyDic[reader->index])
        if (ZombiesBasic* z = ref.Get()) {
            releasedIds.insert(z->EnemyId);
            ++released;
        }
    reader->OutReleaseEnemy();
}

// Adds one per event and ignores its arguments, so died is the number of ShotAwared events.
void ArenaDriver::OnShotAwared(int, bool, int) { ++died; }

void ArenaDriver::OnDestroy() {
    EventCenter::Unlisten<EventTypeEnum::ShotAwared>(this, &ArenaDriver::OnShotAwared);
}

void ArenaDriver::OnAppQuit() {
    // The gun or the fortification may already be gone at quit; their figures then print as 0.
    ArenaGun* g = gun.Get();
    std::printf(
        "zombies: released %d (%zu kinds), born %d (%zu kinds), shot %d (%zu kinds), shot dead %d, died %d, "
        "fort hits %d, back in the pool %d (%zu kinds), strikes by clips %d, projectiles %d, flyers %d\n",
        released, releasedIds.size(), born, bornIds.size(), g ? g->ReachedCount() : 0,
        g ? g->reachedIds.size() : 0, g ? g->ReachedDead() : 0, died, fort ? fort->hits : 0, pooled,
        pooledIds.size(), FortStrikes::Get(FortStrikes::Source::Clip),
        FortStrikes::Get(FortStrikes::Source::Projectile), FortStrikes::Get(FortStrikes::Source::Flyer));
    std::fflush(stdout);
}

void BuildZombieArena(engine::Scene&) { BuildArena(true); }
void BuildZombieArenaBare(engine::Scene&) { BuildArena(false); }
