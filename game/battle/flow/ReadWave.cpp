/*
 * Builds a battle's waves as parked, inactive zombies, releases them one after another and ticks
 * those that are out. m_Start fills EenemyDic, keyed by wave number from 0; ZombiesActive then
 * starts a routine that waits, releases wave `index`, advances it and starts itself again. The
 * wave on the field is therefore index - 1, which CurrentWave, IsAllDie and the damage and spawn
 * methods rely on. Update runs the countdown that lets the next wave come before the current one
 * is dead, talking to the routine through CanDepenTime and CanUseTime. FixedUpdate ticks
 * UpdatezombiesBasics, which a zombie joins when it is activated.
 */
#include "battle/flow/ReadWave.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "battle/zombies/HeroMananger.h"
#include "battle/zombies/ZombieTemplates.h"
#include "battle/zombies/ZombiesBasic.h"
#include "battle/zombies/ZombiesResourcesPool.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "engine/core/Transform.h"
#include "foundation/Clone.h"
#include "foundation/EventCenter.h"
#include "foundation/LevelData.h"
#include "foundation/MediumManager.h"
#include "foundation/SaveData.h"
#include "foundation/UIBase.h"
#include "foundation/UIManager.h"
#include "foundation/WaveDataStage.h"
#include "foundation/ZombiesData.h"
#include "foundation/ZombiesDataMananger.h"

namespace {
constexpr float kTickSeconds = 0.03f;
constexpr int kJumpOutId = 100032;
// World units per unit of the zombie table's speeds and distances.
constexpr float kMetre = 100.f;
constexpr float kFirstWaveDelay = 2.f;
constexpr float kAfterWaveDelay = 0.5f;
constexpr float kAfterReleasePause = 1.f;
// Where built zombies wait until they are released.
const glm::vec3 kParking{-99999.f, -9999.f, -9999.f};

template <class List>
void Remove(List& list, const ZombiesBasic* z) {
    std::erase_if(list, [z](const engine::Ref<ZombiesBasic>& r) { return r == z; });
}
}  // namespace

void ReadWave::Awake() {
    _readWave = this;
    // Births install their kinds' row numbers on the shared clips: a new battle starts clean.
    ZombieTemplates::ClearClipEvents();
    m_Start();
}

// The Unlisten pairs with the Listen in m_Start, so no event is sent to a destroyed reader.
void ReadWave::OnDestroy() {
    UpdatezombiesBasics.clear();
    camearvisibleList.clear();
    EventCenter::Unlisten<EventTypeEnum::ZomAllDamage>(this, &ReadWave::AllDamage);
}

// The order matters: InstanceEnemy picks birth points from hatchTran and needs WaveDataStage for
// hit points, so both are loaded first.
void ReadWave::m_Start() {
    LoadHatchData();
    EenemyDic.clear();
    UpdatezombiesBasics.clear();
    camearvisibleList.clear();
    WaveDataStage = ZombiesDataMananger::GetWaveData(MediumManager::Instance()->SelectWave);
    if (buildLevel_) InstanceEnemy();
    EventCenter::Listen<EventTypeEnum::ZomAllDamage>(this, &ReadWave::AllDamage);
}

// The children's order counts, because early levels leave out the last three as birth points.
void ReadWave::LoadHatchData() {
    hatchTran.clear();
    for (engine::Transform* child : GetTransform()->Children()) hatchTran.emplace_back(child);
}

void ReadWave::InstanceEnemy() {
    auto* medium = MediumManager::Instance();
    const int level = medium->SelectWave;
    auto levels = medium->Get();
    const Class::ListLevelData* record = nullptr;
    if (levels)
        for (const auto& entry : levels->listLevelDatas)
            if (entry.Level == level) {
                record = &entry;
                break;
            }
    // Without both records the battle cannot be built; the battle flow returns to the lobby.
    if (!record || !WaveDataStage) {
        engine::Log::Error("level " + std::to_string(level) + ": " +
                           (!record ? "no wave record" : "no stage row") + ", no waves built");
        return;
    }
    std::vector<Class::waveData> waves = record->waveDatas;  // a copy: the cached table stays unchanged
    if (medium->now_Mode == GameEnum::ModeType::Hero && !waves.empty()) {
        std::vector<int> bosses;
        for (int id : waves.back().zombiesIdList)
            if (auto row = ZombiesDataMananger::GetHerdData(id);
                row && row->Boos_Critters == GameEnum::Boos_Critters::Boss)
                bosses.push_back(id);
        // In hero mode the last wave's bosses also appear in the waves before it, one fewer each
        // time. With bosses A, B and C at the end, the wave before gets A and B, the one before
        // that gets A, and then it stops. A single boss is not spread.
        int j = static_cast<int>(bosses.size());
        if (j >= 2)
            for (int w = static_cast<int>(waves.size()) - 2; w >= 0 && j - 1 >= 1; --w, --j)
                for (int k = 0; k < j - 1; ++k) waves[w].zombiesIdList.push_back(bosses[k]);
    }
    for (size_t w = 0; w < waves.size(); ++w) {
        // The entry is created even when none of the wave's zombies can be built, so the keys run
        // without gaps, as `index` expects.
        auto& list = EenemyDic[static_cast<int>(w)];
        for (int id : waves[w].zombiesIdList)
            if (ZombiesBasic* z = InatanceEnemyObj(id)) list.emplace_back(z);
    }
}

// Changes the row in place, so it must be applied once and to a copy: a Speed of 1.5 becomes 150,
// and a second call would make it 15000.
void ReadWave::ScaleToWorld(ZombiesData& row) {
    row.Speed *= kMetre;
    row.RunSpeed *= kMetre;
    row.CrawlSpeed *= kMetre;
    row.Dir *= kMetre;
}

// Takes a zombie from the pool, gives it a row of its own and leaves it parked and inactive.
// Returns null when the pool has no object or the table has no row for the id; callers skip those.
ZombiesBasic* ReadWave::InatanceEnemyObj(int M_ID) {
    ZombiesBasic* zombie = ZombiesResourcesPool::Get()->GetZombiesObj(M_ID);
    auto source = zombie ? ZombiesDataMananger::GetHerdData(M_ID) : nullptr;
    if (!zombie || !source) {
        // A pooled object without a table row goes back, so that it is not lost to the pool.
        if (zombie) ZombiesResourcesPool::Get()->AddZombiesObj(M_ID, zombie);
        engine::Log::Error(std::to_string(M_ID) + "     资源不存在");
        return nullptr;
    }
    // The source row serves every zombie of this id. Scaling it directly would multiply its speeds
    // again with each birth.
    auto row = Clone::DeepCopyNew(source);
    ScaleToWorld(*row);
    auto* save = SaveData::Instance();
    const bool hero = MediumManager::Instance()->now_Mode == GameEnum::ModeType::Hero;
    const float a = hero ? save->WaveDiff : save->WaveDiffNormal;
    engine::Transform* t = zombie->GetTransform();
    t->SetParent(GetTransform()->Parent(), false);
    t->SetLocalScale(glm::vec3(static_cast<float>(row->Scale)));
    t->SetPosition(kParking);
    zombie->GetGameObject()->SetActive(false);
    zombie->heroesData = row;
    int count = static_cast<int>(hatchTran.size());
    // Up to level 9 the last three birth points are left out: of 8 points, indices 0 to 4 are
    // drawn. With three or fewer the first is used, and with none the zombie gets no birth point.
    if (save->wave > 9 || MediumManager::Instance()->SelectWave > 9)
        zombie->BornAtpoint = count > 0 ? hatchTran[engine::Random::RangeExclusive(0, count)].Get() : nullptr;
    else
        zombie->BornAtpoint =
            count > 0 ? hatchTran[engine::Random::RangeExclusive(0, std::max(1, count - 3))].Get() : nullptr;
    // One kind always runs; the others run or walk with equal chance.
    zombie->MovezombieState = M_ID == kJumpOutId || engine::Random::RangeExclusive(0, 2) == 0
                                  ? GameEnum::ZombieState::Run
                                  : GameEnum::ZombieState::Walk;
    zombie->EnemyId = M_ID;
    row->Damage = a * source->Damage;
    // Computed from the source row: 200 points with a difficulty of 1.5 and an HpTest of 2 give
    // 600. Damage takes the difficulty factor alone.
    row->Hp = a * source->Hp * (WaveDataStage ? WaveDataStage->HpTest : 1.f);
    zombie->m_Hp = row->Hp;
    if (auto* b = zombie->body.Get()) b->SetActive(false);
    if (auto* m = zombie->MeshBody.Get()) m->SetActive(false);
    return zombie;
}

int ReadWave::GetEenemyCount() const {
    int n = 0;
    for (const auto& [w, list] : EenemyDic) n += static_cast<int>(list.size());
    return n;
}

// Null before the first release. After it `index` is 1 and the wave on the field has key 0. The
// pointer leads into EenemyDic itself, so changes through it are lasting.
std::vector<engine::Ref<ZombiesBasic>>* ReadWave::CurrentWave() {
    if (index <= 0) return nullptr;
    auto it = EenemyDic.find(index - 1);
    return it == EenemyDic.end() ? nullptr : &it->second;
}

// Chooses a long-range or an ordinary slot by attack type and adds the zombie to the tick list.
// The list is not checked for duplicates, so call this once per activation, or the zombie ticks
// twice.
void ReadWave::TakeSlot(ZombiesBasic* zombie) {
    if (auto* slots = HeroMananger::_HeroMananger.Get())
        zombie->point = zombie->heroesData->AttackType == ::AttackType::Long ? slots->LoadLongActionPoint()
                                                                             : slots->LoadActionPoint();
    UpdatezombiesBasics.emplace_back(zombie);
}

// Activates the wave at `index` without advancing it; Release does that. Emptied references are
// skipped but still count in W_WaitTime, which is the zombie's place in the list.
void ReadWave::ReleaseEnemyObj() {
    if (index >= WaveCount()) return;
    auto& list = EenemyDic[index];
    for (size_t i = 0; i < list.size(); ++i) {
        ZombiesBasic* z = list[i].Get();
        if (!z) continue;
        z->W_WaitTime = static_cast<int>(i);
        z->GetGameObject()->SetActive(true);
        TakeSlot(z);
    }
}

// Releases the next wave at once. A routine that is already waiting carries on and judges the
// newly released wave, because IsAllDie reads `index` at each check.
void ReadWave::OutReleaseEnemy() { Release("early"); }

// Does nothing past the last wave. `index` advances after the trace, so the line names the wave
// just released.
void ReadWave::Release(const char* cause) {
    if (index >= WaveCount()) return;
    ReleaseEnemyObj();
    engine::Trace("wave " + std::to_string(index) + " released (" + cause + ", " +
                  std::to_string(EenemyDic[index].size()) + ")");
    ++index;
}

void ReadWave::ZombiesActive() { StartRoutine("InsatnceWave", InsatnceWave()); }

// One run releases one wave. The first comes after a fixed delay; later ones wait until the
// previous wave is dead or the countdown ends.
engine::Routine ReadWave::InsatnceWave() {
    const char* cause = "start";
    if (index == 0) {
        co_await engine::WaitSeconds(kFirstWaveDelay);
    } else {
        reduceUseTime = waitUseTime;
        CanDepenTime = true;
        co_await engine::WaitUntil([this] { return IsAllDie() || CanUseTime; });
        // If both conditions hold at once, the wave counts as dead, not as timed out.
        if (IsAllDie()) {
            cause = "all dead";
            engine::Trace("wave " + std::to_string(index - 1) + " all dead");
        } else {
            cause = "timer";
        }
        CanUseTime = false;
        // After a wave has died CanDepenTime is still set and Update goes on counting. A full
        // countdown here keeps an almost expired one from raising CanUseTime during the delay.
        reduceUseTime = waitUseTime;
        co_await engine::WaitSeconds(kAfterWaveDelay);
    }
    Release(cause);
    co_await engine::WaitSeconds(kAfterReleasePause);
    if (index < WaveCount()) {
        StartRoutine("InsatnceWave", InsatnceWave());
    } else {
        CanDepenTime = false;
        CanUseTime = false;
    }
}

// Judges by hit points, so a zombie at zero counts as dead while its object is still in the list.
// True as well before the first release and for an empty wave.
bool ReadWave::IsAllDie() const {
    if (index <= 0) return true;
    auto it = EenemyDic.find(index - 1);
    if (it == EenemyDic.end()) return true;
    for (const auto& ref : it->second)
        if (const ZombiesBasic* z = ref.Get(); z && z->m_Hp > 0.f) return false;
    return true;
}

// The countdown stands still while isSetting is set. On reaching zero it switches itself off, so
// CanUseTime is raised once per countdown.
void ReadWave::Update() {
    if (!CanDepenTime || MediumManager::Instance()->isSetting) return;
    reduceUseTime -= engine::Time::DeltaTime();
    if (reduceUseTime <= 0.f) {
        CanDepenTime = false;
        CanUseTime = true;
    }
}

// Ticks at the first fixed step that reaches kTickSeconds: with steps of 0.02 at time scale 1, on
// every second one. The remainder is dropped, so the interval is a whole number of steps.
void ReadWave::FixedUpdate() {
    ResetWaitTime += engine::Time::FixedDeltaTime() * engine::Time::TimeScale();
    if (ResetWaitTime < kTickSeconds) return;
    // A zombie's tick may recycle zombies and so change the list: walk a copy, in a buffer kept
    // between ticks (it outlives this reader, should a tick end the battle).
    static std::vector<engine::Ref<ZombiesBasic>> ticked;
    ticked.assign(UpdatezombiesBasics.begin(), UpdatezombiesBasics.end());
    for (auto& ref : ticked)
        if (ZombiesBasic* z = ref.Get()) z->OnUpdate();
    ticked.clear();
    ResetWaitTime = 0.f;
}

// Keeps entries unique, otherwise AllDamage would hit the same zombie twice.
void ReadWave::AddCamearviewZombies(ZombiesBasic* zombie) {
    for (const auto& z : camearvisibleList)
        if (z == zombie) return;
    camearvisibleList.emplace_back(zombie);
}

void ReadWave::RemoCamearZombies(ZombiesBasic* zombie) { Remove(camearvisibleList, zombie); }

// Takes the zombie off the tick list and out of the wave on the field; the lists of other waves
// are not searched.
void ReadWave::RemoveBasic(ZombiesBasic* zombie) {
    Remove(UpdatezombiesBasics, zombie);
    if (auto* wave = CurrentWave()) Remove(*wave, zombie);
}

// Announces the end of the battle once every wave is released and each zombie left in the last one
// has IsDie set. Unlike IsAllDie, it does not go by hit points.
void ReadWave::ResetGameState() {
    if (index != WaveCount()) return;
    if (auto* last = CurrentWave())
        for (const auto& ref : *last)
            if (ZombiesBasic* z = ref.Get(); z && !z->IsDie) return;
    engine::Log::Info("游戏结束");
    EventCenter::Send<EventTypeEnum::SendCharactorInfo>();
}

// Deals damage to the zombies of the current wave within `dir` of `pos`, the edge included. They
// are collected first, so that one leaving the wave when hit cannot upset the walk.
void ReadWave::SetAddHp(float dir, const glm::vec3& pos, float damage) {
    auto* wave = CurrentWave();
    if (!wave) return;
    std::vector<ZombiesBasic*> reached;
    for (const auto& ref : *wave)
        if (ZombiesBasic* z = ref.Get())
            if (glm::distance(z->GetTransform()->Position(), pos) <= dir &&
                z->m_ZombieState != GameEnum::ZombieState::die)
                reached.push_back(z);
    for (ZombiesBasic* z : reached) z->Dmage(damage, false);
}

void ReadWave::AllDamage(float damge, bool isAwared) {
    // A copy, because damage may take zombies off the visible list during the loop.
    auto inView = camearvisibleList;
    for (auto& ref : inView)
        if (ZombiesBasic* z = ref.Get()) z->Dmage(damge, isAwared);
}

// Calls SetDie on the zombies of the current wave, walking a copy in case a death removes its
// entry.
void ReadWave::SetAllIdel() {
    if (auto* wave = CurrentWave()) {
        auto copy = *wave;
        for (auto& ref : copy)
            if (ZombiesBasic* z = ref.Get()) z->SetDie();
    }
}

// Adds inactive zombies to the current wave for ActiveCommonObj to wake later. They have hit
// points from the start, so IsAllDie stays false until they are dead too. The top panel is told
// the count even when it is zero.
void ReadWave::IntanceCommonObj(int ID, int count, engine::Transform* startpos) {
    if (UIBase* top = UIManager::Instance()->GetPeek()) top->ResetData(count);
    if (count <= 0) return;
    auto* wave = CurrentWave();
    for (int i = 0; i < count; ++i) {
        ZombiesBasic* z = InatanceEnemyObj(ID);
        if (!z) continue;
        if (startpos) z->GetTransform()->SetPosition(startpos->Position());
        if (wave) wave->emplace_back(z);
    }
}

// Wakes up to `count` zombies of this id that wait inactive in the current wave: a request for 5
// with 3 parked wakes 3.
void ReadWave::ActiveCommonObj(int id, int count, engine::Transform* BornPoint, bool IsUsePos) {
    auto* wave = CurrentWave();
    if (!wave) return;
    std::vector<ZombiesBasic*> parked;
    for (const auto& ref : *wave)
        if (ZombiesBasic* z = ref.Get())
            if (z->EnemyId == id && !z->GetGameObject()->ActiveSelf() &&
                z->m_ZombieState != GameEnum::ZombieState::die)
                parked.push_back(z);
    int n = std::min(count, static_cast<int>(parked.size()));
    for (int i = 0; i < n; ++i) {
        ZombiesBasic* z = parked[i];
        // Numbers the woken zombies from 0; those placed straight at the birth point get 0 below.
        z->W_WaitTime = i;
        z->BornAtpoint = BornPoint;
        if (IsUsePos && BornPoint) {
            z->GetTransform()->SetPosition(BornPoint->Position());
            z->W_WaitTime = 0;
            z->SetNewMethod(true);
        }
        if (auto* slots = HeroMananger::_HeroMananger.Get()) {
            engine::Transform* slot = z->heroesData->AttackType == ::AttackType::Long
                                          ? slots->LoadLongActionPoint()
                                          : slots->LoadActionPoint();
            // Comes after the birth position, so a slot, when there is one, decides where the
            // zombie stands.
            z->point = slot;
            if (slot) z->GetTransform()->SetLocalPosition(slot->LocalPosition());
        }
        z->GetGameObject()->SetActive(true);
        // Without this entry the zombie would be visible but never ticked.
        UpdatezombiesBasics.emplace_back(z);
    }
}
