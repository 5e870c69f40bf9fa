/*
 * Searches the zombie and stage tables held by MyGame, so those must be loaded before a call here
 * can find a row. The lookups hand back a shared pointer that may be empty, which callers must
 * check.
 */
#include "foundation/ZombiesDataMananger.h"

#include "foundation/MyGame.h"
#include "foundation/TableLookup.h"

std::shared_ptr<ZombiesData> ZombiesDataMananger::GetHerdData(int id) {
    return TableLookup::FirstOrLog(
        MyGame::Instance()->m_zombieDatas, [&](const ZombiesData& r) { return r.ID == id; },
        " 僵尸数据获取错误,表格暂未有次id~~~~~~~~~~~~~~~ ", std::to_string(id));
}

std::shared_ptr<ZombiesData> ZombiesDataMananger::GetHerdData(::DBEnemy kind) {
    return TableLookup::FirstOrLog(
        MyGame::Instance()->m_zombieDatas, [&](const ZombiesData& r) { return r.DBEnemy == kind; },
        "僵尸数据获取错误,表格暂未有次id~~~~~~~~~~~~~~~ ", EnumName(kind));
}

std::shared_ptr<WaveDataStage> ZombiesDataMananger::GetWaveData(int level) {
    return TableLookup::First(MyGame::Instance()->m_waveDatas,
                              [&](const WaveDataStage& r) { return r.ID == level; });
}

int ZombiesDataMananger::GetWaveTYpe(int level) {
    auto row = GetWaveData(level);
    return row ? row->WaveType : 1;
}

void ZombiesDataMananger::WaveDataStageInstance() {
    // The const covers the pointer, not the row, so this writes into the table itself: a row with
    // Wave 10 and WaveB 14 reads 14 afterwards. WaveB stays as it was, so a second run changes
    // nothing.
    for (const auto& row : MyGame::Instance()->m_waveDatas) row->Wave = row->WaveB;
}
