// The zombie arena "ZombieTest": ground with a nav mesh, a fortification stand-in counting its
// strikes, the attack slots, a wave reader with spawn points (one the portal's "Du"), the portal,
// a hero stand-in with the camera, a test gun and a driver releasing six kinds every 10 s.
// Tests build it too.
#pragma once
#include <map>
#include <set>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Camera;
class Scene;
}  // namespace engine
class ReadWave;
class ZombiesBasic;

// Counts the fortification's strikes.
class FortStandIn : public engine::Component {
public:
    int hits = 0;
    float damage = 0.f;
    void OnFortBeHit(float d) {
        ++hits;
        damage += d;
    }

protected:
    void Awake() override;
    void OnDestroy() override;
};

// Every half second shoots a zone of one zombie that has been alive for 12 s (most are at the wall
// by then), the same one until it is dead: a ray from the camera to the zone, half the zombie's
// row Hp with that zone's tag (legs as "L", "R"). Every frame it shows the aimed zombie's bar.
class ArenaGun : public engine::Component {
public:
    engine::Ref<engine::Camera> camera;
    float interval = 0.5f;
    float aliveBeforeShot = 12.f;
    std::set<int> reachedIds;                        // zombie ids the gun hit
    std::vector<engine::Ref<ZombiesBasic>> reached;  // every zombie it hit
    int shots = 0;
    int ReachedCount() const;
    int ReachedDead() const;

protected:
    void Update() override;

private:
    bool ShootAt(ZombiesBasic* z, engine::Camera* cam);
    engine::Ref<ZombiesBasic> target_;
    float wait_ = 0.f;
    int zone_ = 0;
    std::map<uint32_t, double> bornAt_;  // by zombie object id: when the gun first saw it born
};

// Builds waves of six kinds over all the templates and releases one every 10 s; counts births
// and deaths and prints them at quit.
class ArenaDriver : public engine::Component {
public:
    static constexpr int kKindsPerWave = 6;
    float releaseEvery = 10.f;
    std::set<int> releasedIds, bornIds, diedIds, pooledIds;
    int released = 0, born = 0, died = 0, pooled = 0;
    engine::Ref<FortStandIn> fort;
    engine::Ref<ArenaGun> gun;

    // The waves the driver built: wave index -> ids, for tests.
    std::vector<std::vector<int>> waves;

    void OnShotAwared(int count, bool head, int money);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnAppQuit() override;

private:
    float wait_ = 0.f;
    std::set<uint32_t> seenBorn_;
    std::vector<engine::Ref<ZombiesBasic>> living_;  // born and not back in the pool yet
};

// The scene builder, registered as "ZombieTest".
void BuildZombieArena(engine::Scene& scene);
// The same without the driver's automatic waves and with the gun off, for tests that place their
// own zombies.
void BuildZombieArenaBare(engine::Scene& scene);
