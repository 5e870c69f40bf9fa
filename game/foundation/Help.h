// The level wave file: reading it for the game, and the authoring generator that draws, for
// every stage row, waves of zombie ids whose summed strength meets the stage's budget.
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/DBEnemy.h"
#include "foundation/EnumNames.h"
#include "foundation/LevelData.h"
#include "foundation/WaveData.h"
#include "foundation/WaveDataStage.h"
#include "foundation/ZombiesData.h"

class Help {
public:
    using Pools = std::map<GameEnum::Boos_Critters, std::map<ZombiesLevel, std::vector<int>>>;
    using ZombieRows = std::vector<std::shared_ptr<ZombiesData>>;
    using StageRows = std::vector<std::shared_ptr<WaveDataStage>>;

    // The parsed "AssetsBundle/zombies"; nullptr with an error line when it is missing or not
    // a level wave table.
    // A file that reads is checked against the loaded tables (CheckWaveData), each problem
    // written once as an error line. The table is shared and never changed: the same text read
    // again gives the table parsed before, and the same tables the problems found before.
    static std::shared_ptr<const Class::LevelData> GetWaveDataJsonToObject();
    // What does not fit the tables: no levels at all, a stage level missing or listed twice, a
    // level without zombies, zombie ids the zombie table does not hold. One text per problem,
    // naming the level.
    static std::vector<std::string> CheckWaveData(const Class::LevelData& data, const StageRows& stages,
                                                  const ZombieRows& zombies);

    // Generator state of one run.
    static std::optional<Pools> zombiesdata;  // draw pools by kind and tier; absent outside a run
    static std::vector<int> bossIdList;       // bosses drawn for the current wave
    static std::vector<int> crittersList;     // common zombies drawn for the current wave
    static std::vector<int> zombiesId;        // id list of the wave being finished

    // Runs the whole generator on the game data holder's zombie and stage tables and writes
    // the file at `outputPath` (through a temporary file). False, with `error` filled and
    // nothing written, when a stage cannot be generated.
    static bool WaveDataLoad(const std::string& outputPath, std::string* error = nullptr);
    // The same on given tables. Draws come from engine::Random, so a seed repeats a run.
    static bool WaveDataLoad(const ZombieRows& zombies, const StageRows& stages,
                             const std::string& outputPath, std::string* error = nullptr);

    // The steps of a run (they throw std::runtime_error on a fault; WaveDataLoad reports it).
    // Classifying also makes `zombies` the table that the id lookup searches.
    static void ZpmbiesDatacClassify(const ZombieRows& zombies);
    static Class::LevelData LoadData(const StageRows& stages);
    static void AnalysisWaveData(const WaveDataStage& stage, Class::ListLevelData& level);
    static void GetZombiesData(const std::string& letters, int count, GameEnum::Boos_Critters kind);
    static float GetZOmbiesSumAtk(const std::string& letters, int budget);
    static void RnadomZombiesData(const WaveDataStage& stage, Class::waveData& wave, bool isEndWave,
                                  int index);
    static std::shared_ptr<ZombiesData> GetZombiesData(int id);
    static bool ToJson(const Class::LevelData& root, const std::string& outputPath);

    // The ID of the first zombie row of that model kind, 0 when none.
    static int GetId(DBEnemy kind);
    // Authoring: gives every enemy entry of the layouts the id of its model kind (an entry
    // without one keeps its id and is logged), then names `target` after the wave number.
    static void WaveSave(std::vector<Class::WaveData>* waveDatas, engine::GameObject* target, int wave);

    // Counts shown through `setText` (the caller's text widget): from 0 to e in 0.5 s as
    // "s + count"; or, after `delay`, from 0 to final in `time` seconds as the count alone.
    using TextSetter = std::function<void(const std::string&)>;
    static void TextRollShow(TextSetter setText, int s, int e);
    static void TextRollShow(TextSetter setText, int start, int final, float time, float delay);
    // The value of E named by the text (or given by its number).
    template <NamedEnum E>
    static std::optional<E> ToEnemy(const std::string& name) {
        return EnumFromText<E>(name);
    }
    static void BackUpData() {}
    // Appends `count` ids drawn from zombiesDataL to zombiesId (nothing fills either).
    static void LoadZombies();
    static std::vector<int> zombiesDataL;
    static int count;

    // Data holders nothing uses.
    struct Debuyg {
        int index = 0;
        std::vector<int> list;
    };
    struct Debuyg2 {
        std::vector<int> list;
    };

private:
    static const ZombieRows* rows_;  // the zombie table of the running generator
    static int stageId_;             // the stage being generated, for fault texts
};
