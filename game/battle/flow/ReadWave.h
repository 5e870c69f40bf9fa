// ReadWave: the battle scene's spawner and zombie clock. It builds every zombie of the selected
// level from the pool when it wakes, parks them, releases a wave on request, ticks the released
// zombies every 0.03 s of scaled fixed-step time, and answers area effects and summons.
#pragma once
#include <glm/vec3.hpp>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"

namespace engine {
class Transform;
}
class WaveDataStage;
class ZombiesBasic;
class ZombiesData;

class ReadWave : public engine::Component {
public:
    // Without `buildLevel` the reader builds no waves when it wakes (the zombie arena's own).
    explicit ReadWave(bool buildLevel = true) : buildLevel_(buildLevel) {}

    static inline engine::Ref<ReadWave> _readWave;  // the current battle's reader

    float coefficientMIn = 0.9f;  // bounds of a zombie's random speed factor
    float coefficientMax = 1.1f;
    std::map<int, std::vector<engine::Ref<ZombiesBasic>>> EenemyDic;  // wave index -> its zombies
    std::vector<engine::Ref<ZombiesBasic>> UpdatezombiesBasics;       // the ticked zombies
    std::vector<engine::Ref<ZombiesBasic>> camearvisibleList;         // born and not yet recycled
    int index = 0;                                                    // waves released so far
    std::vector<engine::Ref<engine::Transform>> hatchTran;            // the spawn points
    float ResetWaitTime = 0.f;
    std::shared_ptr<::WaveDataStage> WaveDataStage;  // the selected level's shared stage row
    bool CanDepenTime = false;                       // the wave timer is running
    bool CanUseTime = false;                         // the wave timer has run out
    float waitUseTime = 13.f;                        // length of the wave timer, seconds
    float reduceUseTime = 0.f;                       // time left on it

    std::shared_ptr<::WaveDataStage> GetSetWaveDataStage() const { return WaveDataStage; }
    void SetWaveDataStage(std::shared_ptr<::WaveDataStage> row) { WaveDataStage = std::move(row); }
    int GetEenemyCount() const;
    int WaveCount() const { return static_cast<int>(EenemyDic.size()); }

    // Starts the wave releases: the first 2 s later, each next one when the current is dead or
    // its timer has run out. Called once per battle when the skill pick is over.
    void ZombiesActive();
    // The release routine, one run per wave; each run starts the next by name.
    engine::Routine InsatnceWave();
    // No zombie of the current wave is alive (an empty wave, or none released, counts as dead).
    bool IsAllDie() const;

    void AddCamearviewZombies(ZombiesBasic* zombie);
    void RemoCamearZombies(ZombiesBasic* zombie);
    void RemoveBasic(ZombiesBasic* zombie);
    // After each death: the battle's end once every wave is out and the last one is dead.
    void ResetGameState();
    // Area effect of radius `dir` around `pos` on the current wave; a negative damage heals.
    void SetAddHp(float dir, const glm::vec3& pos, float damage);
    void IntanceCommonObj(int ID, int count, engine::Transform* startpos);
    void ActiveCommonObj(int id, int count, engine::Transform* BornPoint, bool IsUsePos);
    // ZomAllDamage: the air raid's damage to every zombie in view.
    void AllDamage(float damge, bool isAwared);
    void SetAllIdel();
    // Releases the wave at `index`; the caller advances `index`.
    void ReleaseEnemyObj();
    // Releases the next wave at once, if any remains.
    void OutReleaseEnemy();

    void m_Start();
    void LoadHatchData();
    void InstanceEnemy();
    // Takes, fills and parks one zombie of the id; none when the pool cannot make it.
    ZombiesBasic* InatanceEnemyObj(int M_ID);
    // The table's metre-like lengths and speeds in the world's centimetres.
    static void ScaleToWorld(ZombiesData& row);

protected:
    void Awake() override;
    void Update() override;
    void FixedUpdate() override;
    void OnDestroy() override;

private:
    bool buildLevel_ = true;
    std::vector<engine::Ref<ZombiesBasic>>* CurrentWave();
    // Gives a released zombie its slot and puts it on the tick list.
    void TakeSlot(ZombiesBasic* zombie);
    // Releases the wave at `index`, advances `index` and traces it with its cause.
    void Release(const char* cause);
};
