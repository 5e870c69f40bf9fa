// One save of a full record (serialise, encrypt, Base64, atomic write) and one load back.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/core/Application.h"
#include "foundation/IOHelper.h"
#include "foundation/SaveData.h"

namespace {
// A record as it stands after the start-up repair, with every list at its full length.
SaveData FullRecord() {
    // Starts from the defaults, so a field not set below keeps its default value.
    SaveData s = SaveData::GetDefaultSaveData();
    s.MissionSNumList.assign(495, 3);
    s.HeroSNumList.assign(495, 1);
    s.HaveGet3SReward.assign(495, 1);
    s.HaveGet3SReward_hero.assign(495, 0);
    // These six lists hold one entry for each of 27 weapons, the same count as HeroGuns below.
    for (auto* l : {&s.PlayerWeaponList, &s.WeaponLevelList, &s.WeaponCardNumList, &s.NewNewWeapon,
                    &s.AddWeaponPowerLevel, &s.GunsKillNumList})
        l->assign(27, 7);
    s.SkillLevelList.assign(11, 4);
    s.SkillCardNumList.assign(11, 2);
    s.NewNewSkill.assign(11, 0);
    s.SkillPool = {7, 9, 0};
    s.SignInStatus.assign(30, -1);
    // The three box lists run in parallel, so they're given three entries each.
    s.BoxList = {1, 2, 3};
    s.BoxReduceTime = {0.5f, 10.f, 0.f};
    s.LastGetBoxTime.assign(3, engine::DateTime::Now());
    OneEquipData cell;
    cell.ID = 1013;
    cell.Property1 = 12.3f;
    // assign copies the cell 44 times, so its fields must be filled in before this line.
    s.EquipSaveDatas.assign(44, cell);
    // Pairs run from (1, 10) to (27, 270).
    for (int i = 1; i <= 27; ++i) s.HeroGuns.emplace_back(i, i * 10);
    for (int id : {1, 2, 6, 7, 8, 9, 10, 11}) s.HeroSkills.emplace_back(id, 1);
    s.PropLevel.assign(5, 3);
    s.PlayerName = "PLAYER AB123";
    return s;
}

// Both benchmarks use this one path. create_directories accepts a folder that already exists and
// throws if it can't make one.
std::string BenchFile() {
    auto dir = std::filesystem::temp_directory_path() / "barricade-save-bench";
    std::filesystem::create_directories(dir);
    return (dir / "Save").string();
}
}  // namespace

static void BM_SaveOnce(benchmark::State& state) {
    // The record and the path are built once, outside the timing; each iteration writes the same
    // record to the same file.
    const SaveData record = FullRecord();
    const std::string file = BenchFile();
    for (auto _ : state) benchmark::DoNotOptimize(IOHelper::SetData(file, record));
    // Reads the size of the file the loop left behind, so it has to come after the loop.
    state.SetLabel(std::to_string(std::filesystem::file_size(file)) + " bytes");
}
BENCHMARK(BM_SaveOnce)->Unit(benchmark::kMicrosecond);

static void BM_LoadOnce(benchmark::State& state) {
    const std::string file = BenchFile();
    // Writes its own file first, so this benchmark also works when it's run alone through a
    // filter.
    IOHelper::SetData(file, FullRecord());
    for (auto _ : state) benchmark::DoNotOptimize(IOHelper::GetData<SaveData>(file));
}
BENCHMARK(BM_LoadOnce)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
