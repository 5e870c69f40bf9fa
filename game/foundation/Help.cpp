/*
 * Loads and checks the wave table that battles use, and generates that table from zombie and stage
 * rows. A generator run sorts zombie ids into pools, draws bosses and common zombies for each
 * wave, corrects the common draw by one zombie and writes the result as text. The steps pass their
 * results on through static members, so their order matters and two runs must not overlap. A fault
 * in a step travels as std::runtime_error up to WaveDataLoad, which logs it and returns false. The
 * remaining functions fill in enemy ids, animate counters and draw random ids.
 */
#include "foundation/Help.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/io/Files.h"
#include "engine/resources/Resources.h"
#include "engine/tween/Tweens.h"
#include "foundation/MyGame.h"

std::optional<Help::Pools> Help::zombiesdata;
std::vector<int> Help::bossIdList;
std::vector<int> Help::crittersList;
std::vector<int> Help::zombiesId;
std::vector<int> Help::zombiesDataL;
int Help::count = 0;
// Points at the caller's rows without owning them, so it may be used only while those rows live;
// WaveDataLoad clears it at the end of a run.
const Help::ZombieRows* Help::rows_ = nullptr;
int Help::stageId_ = 0;

namespace {
constexpr const char* kWaveAsset = "AssetsBundle/zombies";

// A tier letter by name, a digit by number; anything else reads as 0, which names no tier.
ZombiesLevel TierOf(char c) {
    // A digit is cast without a range check, so the result may name no tier. The callers look it
    // up in the pools and throw when it is absent.
    if (c >= '0' && c <= '9') return static_cast<ZombiesLevel>(c - '0');
    return EnumFromText<ZombiesLevel>(std::string_view(&c, 1)).value_or(static_cast<ZombiesLevel>(0));
}

std::string Letter(char c) { return std::string(1, c); }
}  // namespace

// Problems found by the check are only logged, and the table is still returned. A missing or
// unreadable file returns before the kept text and table change, so the last good pair stays ready
// for a later call.
std::shared_ptr<const Class::LevelData> Help::GetWaveDataJsonToObject() {
    // Every battle load reads the file again (the engine may have been reset in between); the
    // last text and its table are kept for the process, so unchanged text is parsed once.
    static std::string lastText;
    // Shared ownership lets a caller go on using an older table after a changed file has replaced
    // it here.
    static std::shared_ptr<const Class::LevelData> lastTable;
    // The check of the last table, and the zombie and stage ids it was checked against.
    static const Class::LevelData* checked = nullptr;
    static std::vector<int> checkedZombies, checkedStages;
    static std::vector<std::string> problems;
    auto text = engine::Resources::LoadText(kWaveAsset);
    if (!text) {
        engine::Log::Error(std::string("level wave file missing: ") + kWaveAsset);
        return nullptr;
    }
    if (!lastTable || *text != lastText) {
        auto parsed = std::make_shared<Class::LevelData>();
        std::string error;
        if (!Class::LevelData::FromText(*text, *parsed, &error)) {
            engine::Log::Error(std::string("level wave file unreadable: ") + kWaveAsset + ": " + error);
            return nullptr;
        }
        // Text and table are replaced together, and only after parsing succeeded, so the kept text
        // belongs to the kept table.
        lastText = std::move(*text);
        lastTable = std::move(parsed);
        // Once an old table is freed, a later one may get the same address and would pass for
        // already checked, so the mark is cleared with each new table.
        checked = nullptr;
    }
    std::shared_ptr<const Class::LevelData> table = lastTable;
    // The check needs the game's loaded tables, so it is left out when there is a boot fault.
    if (MyGame::BootFault().empty()) {
        const MyGame* game = MyGame::Instance();
        std::vector<int> zombies, stages;
        for (const auto& z : game->m_zombieDatas) zombies.push_back(z->ID);
        for (const auto& s : game->m_waveDatas) stages.push_back(s->ID);
        // The ids are compared in row order, so added, removed or reordered rows cause a new
        // check. Otherwise the stored problems are logged again without being worked out anew.
        if (checked != table.get() || zombies != checkedZombies || stages != checkedStages) {
            problems = CheckWaveData(*table, game->m_waveDatas, game->m_zombieDatas);
            checked = table.get();
            checkedZombies = std::move(zombies);
            checkedStages = std::move(stages);
        }
        for (const std::string& problem : problems)
            engine::Log::Error(std::string("level wave file ") + kWaveAsset + ": " + problem);
    }
    return table;
}

std::vector<std::string> Help::CheckWaveData(const Class::LevelData& data, const StageRows& stages,
                                             const ZombieRows& zombies) {
    std::vector<std::string> problems;
    // Returns at once, since otherwise each stage would also be reported as missing.
    if (data.listLevelDatas.empty()) return {"lists no levels"};
    // Sorted once and searched: every zombie of every wave of every level is looked up here.
    std::vector<int> known;
    known.reserve(zombies.size());
    for (const auto& z : zombies) known.push_back(z->ID);
    std::sort(known.begin(), known.end());
    // Holds the number of times each level occurs, and later -1 for a level whose zombies were
    // checked.
    std::map<int, int> seen;
    for (const auto& level : data.listLevelDatas) {
        // Reports at exactly the second occurrence, so a level listed three times, counted 1, 2,
        // 3, gives one message.
        if (++seen[level.Level] != 2) continue;
        problems.push_back("level " + std::to_string(level.Level) + " is listed more than once");
    }
    for (const auto& level : data.listLevelDatas) {
        if (seen[level.Level] < 0) continue;  // the first of its number was checked already
        // The key stays in the map, so the stage check at the end still finds this level. Of
        // several entries with the same number only the first has its zombies checked.
        seen[level.Level] = -1;
        const std::string name = "level " + std::to_string(level.Level);
        size_t zombieCount = 0;
        // A set names each unknown id once and in rising order, however many waves use it.
        std::set<int> unknown;
        for (const auto& wave : level.waveDatas) {
            zombieCount += wave.zombiesIdList.size();
            for (int id : wave.zombiesIdList)
                if (!std::binary_search(known.begin(), known.end(), id)) unknown.insert(id);
        }
        if (zombieCount == 0) problems.push_back(name + " has no zombies in any wave");
        if (!unknown.empty()) {
            std::string ids;
            for (int id : unknown) ids += (ids.empty() ? "" : ", ") + std::to_string(id);
            problems.push_back(name + " names zombie ids the zombie table does not hold: " + ids);
        }
    }
    for (const auto& stage : stages)
        if (!seen.count(stage->ID)) problems.push_back("level " + std::to_string(stage->ID) + " is missing");
    return problems;
}

bool Help::WaveDataLoad(const std::string& outputPath, std::string* error) {
    MyGame* game = MyGame::Instance();
    return WaveDataLoad(game->m_zombieDatas, game->m_waveDatas, outputPath, error);
}

// Pools are built first, then all stages are drawn, then the file is written. Only
// std::runtime_error is caught, so a step has to report its faults with that type for the cleanup
// below to run.
bool Help::WaveDataLoad(const ZombieRows& zombies, const StageRows& stages, const std::string& outputPath,
                        std::string* error) {
    // Classifying appends to the pools it finds, so a run starts with empty ones; otherwise ids
    // from an earlier call could be drawn too.
    zombiesdata = Pools{};
    bool ok = false;
    try {
        ZpmbiesDatacClassify(zombies);
        Class::LevelData root = LoadData(stages);
        // Reached only when every stage was generated, so a fault in any stage leaves an existing
        // output file as it was.
        if (!ToJson(root, outputPath)) throw std::runtime_error("cannot write " + outputPath);
        engine::Log::Info("关卡数据导入完成");
        ok = true;
    } catch (const std::runtime_error& e) {
        engine::Log::Error(e.what());
        if (error) *error = e.what();
    }
    // Runs after success and after a reported fault, so no pools and no pointer to the caller's
    // rows outlast the run.
    zombiesdata.reset();
    rows_ = nullptr;
    return ok;
}

void Help::ZpmbiesDatacClassify(const ZombieRows& zombies) {
    if (!zombiesdata) zombiesdata = Pools{};
    rows_ = &zombies;
    Pools& pools = *zombiesdata;
    // Gives both kinds an empty list for each named tier. Later a failed lookup means that the
    // tier has no name, while an empty list means that no zombie belongs to it.
    for (auto kind : {GameEnum::Boos_Critters::Boss, GameEnum::Boos_Critters::Critters})
        for (const auto& tier : EnumNames<ZombiesLevel>::Entries()) pools[kind][tier.value];
    for (const auto& row : zombies) {
        // Rows outside A to F are never drawn, though the id lookup can still find them.
        if (row->Level < ZombiesLevel::A || row->Level > ZombiesLevel::F) continue;
        // Any kind other than Boss counts as common.
        auto kind = row->Boos_Critters == GameEnum::Boos_Critters::Boss ? GameEnum::Boos_Critters::Boss
                                                                        : GameEnum::Boos_Critters::Critters;
        // Table order is kept, and it matters: the first id of a common pool supplies the ATK that
        // stands for its tier in GetZOmbiesSumAtk.
        pools[kind][row->Level].push_back(row->ID);
    }
}

Class::LevelData Help::LoadData(const StageRows& stages) {
    Class::LevelData root;
    for (const auto& stage : stages) {
        Class::ListLevelData level;
        // The stage ID becomes the level number, the link by which CheckWaveData later matches
        // levels to stages.
        level.Level = stage->ID;
        AnalysisWaveData(*stage, level);
        root.listLevelDatas.push_back(std::move(level));
    }
    return root;
}

// Adds WaveCount waves to the level, numbered from 0; a count of zero or less adds none. Each pass
// redraws both static lists before RnadomZombiesData reads them.
void Help::AnalysisWaveData(const WaveDataStage& stage, Class::ListLevelData& level) {
    stageId_ = stage.ID;
    for (int index = 0; index < stage.WaveCount; ++index) {
        // Bosses are drawn for every wave though only the last one receives them. These draws use
        // up random numbers too, so leaving them out would change what a given seed produces.
        GetZombiesData(stage.BossLevel, stage.BossCount, GameEnum::Boos_Critters::Boss);
        int n = static_cast<int>(std::trunc(GetZOmbiesSumAtk(stage.Level, stage.Wave)));
        GetZombiesData(stage.Level, n, GameEnum::Boos_Critters::Critters);
        Class::waveData wave;
        wave.wave = index;
        RnadomZombiesData(stage, wave, index == stage.WaveCount - 1, index);
        level.waveDatas.push_back(std::move(wave));
    }
}

// Returns how many common zombies the budget pays for, not a sum: the budget divided by the
// average ATK of the first zombie in each letter's pool. With letters "AB", first ATKs of 10 and
// 30 and a budget of 110, the average is 20 and the result 5.5, which the caller cuts to 5. A
// repeated letter weighs twice.
float Help::GetZOmbiesSumAtk(const std::string& letters, int budget) {
    if (letters.empty())
        throw std::runtime_error("stage " + std::to_string(stageId_) +
                                 ": no tier letters for common zombies");
    const auto& pools = zombiesdata->at(GameEnum::Boos_Critters::Critters);
    float sum = 0;
    for (char c : letters) {
        auto it = pools.find(TierOf(c));
        if (it == pools.end() || it->second.empty()) {
            engine::Log::Error("89899");
            throw std::runtime_error("stage " + std::to_string(stageId_) + ": tier " + Letter(c) +
                                     " has no common zombie");
        }
        float atk = GetZombiesData(it->second.front())->ATK;
        // An ATK of zero or less could make the average zero or negative, and the division would
        // then give no usable count.
        if (atk <= 0)
            throw std::runtime_error("stage " + std::to_string(stageId_) + ": tier " + Letter(c) +
                                     " starts with a zombie of ATK " + std::to_string(atk));
        sum += atk;
    }
    return static_cast<float>(budget) / (sum / static_cast<float>(letters.size()));
}

// Chooses `count` tiers, then draws one random id from the pool of each. When the count reaches
// the number of letters, each letter is used once and the rest are random: "ABC" with 5 gives A,
// B, C and two random letters. With 2, both are random and may be the same. A count of zero or
// less empties the list.
void Help::GetZombiesData(const std::string& letters, int count, GameEnum::Boos_Critters kind) {
    std::vector<ZombiesLevel> tiers;
    for (char c : letters) tiers.push_back(TierOf(c));
    const int len = static_cast<int>(tiers.size());
    // Having no letters is fine when nothing is to be drawn, as for a stage without bosses;
    // otherwise the random index would come from an empty range.
    if (len == 0 && count > 0)
        throw std::runtime_error("stage " + std::to_string(stageId_) + ": no tier letters to draw " +
                                 std::to_string(count) + " from");
    std::vector<ZombiesLevel> picks;
    if (count < len) {
        for (int i = 0; i < count; ++i) picks.push_back(tiers[engine::Random::RangeExclusive(0, len)]);
    } else {
        picks = tiers;
        for (int i = len; i < count; ++i) picks.push_back(tiers[engine::Random::RangeExclusive(0, len)]);
    }
    std::vector<int>& out = kind == GameEnum::Boos_Critters::Boss ? bossIdList : crittersList;
    out.clear();
    const auto& pools = zombiesdata->at(kind);
    for (ZombiesLevel tier : picks) {
        auto it = pools.find(tier);
        if (it == pools.end())
            throw std::runtime_error("stage " + std::to_string(stageId_) + ": tier value " +
                                     std::to_string(static_cast<int>(tier)) + " names no tier");
        const auto& pool = it->second;
        // A named tier without zombies is skipped, so the list can be shorter than `count`. For
        // common zombies GetZOmbiesSumAtk has already thrown in that case.
        if (!pool.empty())
            out.push_back(pool[engine::Random::RangeExclusive(0, static_cast<int>(pool.size()))]);
    }
}

// Moves the strength of the common draw towards the budget by one zombie, then stores the wave's
// ids with the common ones first. With a budget of 100, ATKs of 30, 30 and 50 add up to 110, so
// one 30 goes and 80 remain. The sum need not equal the budget afterwards.
void Help::RnadomZombiesData(const WaveDataStage& stage, Class::waveData& wave, bool isEndWave, int index) {
    zombiesId.clear();
    float sum = 0;
    for (int id : crittersList) sum += GetZombiesData(id)->ATK;
    if (sum != static_cast<float>(stage.Wave)) {
        // The weakest drawn zombie (the last of equals) is removed once or added once.
        const float gap = std::fabs(sum - static_cast<float>(stage.Wave));
        float best = 100000;
        int x = 0;
        for (int id : crittersList) {
            // The gap is the same for each zombie, so subtracting it does not change which one is
            // weakest.
            float value = GetZombiesData(id)->ATK - gap;
            if (value <= best) {
                best = value;
                x = id;
            }
        }
        // x is still 0 when no common zombie was drawn, and the wave then gets no correction. An
        // id of 0 would be taken for the same case.
        if (x != 0) {
            if (sum > static_cast<float>(stage.Wave))
                crittersList.erase(std::find(crittersList.begin(), crittersList.end(), x));
            else
                crittersList.push_back(x);
        }
    }
    zombiesId.insert(zombiesId.end(), crittersList.begin(), crittersList.end());
    if (isEndWave) zombiesId.insert(zombiesId.end(), bossIdList.begin(), bossIdList.end());
    wave.zombiesIdList = zombiesId;
}

// Searches the rows of the current run one by one. Without a run, or for an unknown id, it logs
// and throws, so callers can use the result without a null test.
std::shared_ptr<ZombiesData> Help::GetZombiesData(int id) {
    if (rows_)
        for (const auto& row : *rows_)
            if (row->ID == id) return row;
    engine::Log::Error("未找到此id== " + std::to_string(id));
    throw std::runtime_error("zombie id " + std::to_string(id) + " has no row");
}

bool Help::ToJson(const Class::LevelData& root, const std::string& outputPath) {
    return engine::Files::WriteAtomic(outputPath, root.ToText());
}

int Help::GetId(DBEnemy kind) {
    for (const auto& row : MyGame::Instance()->m_zombieDatas)
        if (row->DBEnemy == kind) return row->ID;
    return 0;
}

void Help::WaveSave(std::vector<Class::WaveData>* waveDatas, engine::GameObject* target, int wave) {
    // Either pointer may be null; its half of the work is then left out.
    if (waveDatas)
        for (auto& layout : *waveDatas)
            for (auto& group : layout.dBEnemies)
                for (auto& entry : group.dBEnemies) {
                    int id = GetId(entry.dBEnemy);
                    if (id == 0)
                        engine::Log::Error("Class.DbEnemyId " + EnumName(entry.dBEnemy) + "该怪物不存在！");
                    else
                        entry.id = id;
                }
    if (target) target->SetName(std::to_string(wave));
}

void Help::TextRollShow(TextSetter setText, int s, int e) {
    // The counter is shared by the callbacks and lives on the heap, because the tween goes on
    // after this function has returned.
    auto count = std::make_shared<int>(0);
    auto show = [setText, s, count] { setText(std::to_string(s) + " + " + std::to_string(*count)); };
    engine::Tweens::Int([count] { return *count; }, [count](int v) { *count = v; }, e, 0.5f)
        .SetEase(engine::Ease::Linear)
        .OnUpdate(show)
        .OnComplete(show);
}

void Help::TextRollShow(TextSetter setText, int start, int final, float time, float delay) {
    auto count = std::make_shared<int>(0);
    // The completion text is made from `final` itself and not from the counter, so the last number
    // shown is exact.
    engine::Tweens::Int([count] { return *count; }, [count](int v) { *count = v; }, final, time)
        .SetEase(engine::Ease::Linear)
        .SetDelay(delay)
        .OnUpdate([setText, count] { setText(std::to_string(*count)); })
        .OnComplete([setText, final] { setText(std::to_string(final)); });
}

void Help::LoadZombies() {
    // An empty list offers no index to draw.
    if (zombiesDataL.empty()) return;
    for (int i = 0; i < count; ++i)
        zombiesId.push_back(
            zombiesDataL[engine::Random::RangeExclusive(0, static_cast<int>(zombiesDataL.size()))]);
}
