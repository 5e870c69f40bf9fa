// The start-up repair of the save record: every list brought to its fixed length, the first
// start stamped, and every id or level that indexes a list bounded to its range.
#include <algorithm>

#include "engine/core/Log.h"
#include "foundation/MediumManager.h"
#include "foundation/SaveData.h"

namespace {
constexpr size_t kLevels = 495;
constexpr size_t kGuns = 27;
constexpr size_t kSkills = 11;
constexpr size_t kBoxSlots = 3;
constexpr size_t kSignInCells = 30;
constexpr size_t kEquipCells = 44;
constexpr size_t kAttributes = 5;
constexpr size_t kMissions = 5;
constexpr int kMaxGunLevel = 10;
constexpr int kMaxSkillLevel = 10;
constexpr int kMaxPropLevel = 20;
constexpr int kMaxStrengthenLevel = 50;
constexpr int kMaxPlayerLevel = 101;  // the last ExpData row

template <class T>
void Pad(std::vector<T>& list, size_t n, const T& value) {
    if (list.size() < n) list.resize(n, value);
}

// Pads by position: `valueAt(i)` gives the entry appended at position i.
template <class T, class F>
void PadBy(std::vector<T>& list, size_t n, F valueAt) {
    while (list.size() < n) list.push_back(valueAt(list.size()));
}

void Bound(int& value, int lo, int hi, int fallback, const char* field) {
    if (value >= lo && value <= hi) return;
    engine::Log::Error(std::string("save record: ") + field + " " + std::to_string(value) + " out of range");
    value = fallback;
}

void BoundAll(std::vector<int>& list, int lo, int hi, const char* field) {
    for (int& v : list) Bound(v, lo, hi, std::clamp(v, lo, hi), field);
}
}  // namespace

void MediumManager::RepairSave(SaveData& s) {
    const auto now = engine::DateTime::Now();
    Pad(s.MissionSNumList, kLevels, 0);
    Pad(s.HeroSNumList, kLevels, 0);
    Pad(s.SkillLevelList, kSkills, 0);
    PadBy(s.SkillPool, 3, [](size_t i) { return i == 0 ? 7 : i == 1 ? 9 : 0; });
    Pad(s.WeaponLevelList, kGuns, 0);
    for (int& level : s.WeaponLevelList) level = std::min(level, kMaxGunLevel);
    if (s.FirstEnterGame) {
        s.LastGainRewardTime = now;
        s.LastDailyRewardGainTime = now;
        s.LastOpenGiftTime = now;
        s.FirstEnterGame = false;
    }
    Pad(s.SignInStatus, kSignInCells, -1);
    Pad(s.PlayerWeaponList, kGuns, 0);
    PadBy(s.WeaponCardNumList, kGuns, [](size_t i) { return i == 0 ? 1 : 0; });
    PadBy(s.SkillCardNumList, kSkills, [](size_t i) { return i == 2 ? 0 : 1; });
    Pad(s.BoxList, kBoxSlots, 0);
    Pad(s.LastGetBoxTime, kBoxSlots, now);
    SkillNeed.insert(SkillNeed.end(), 10, 0);
    PropNeed.insert(PropNeed.end(), 20, 0);
    Pad(s.NewNewSkill, kSkills, 0);
    Pad(s.NewNewWeapon, kGuns, 0);
    Pad(s.AddWeaponPowerLevel, kGuns, 0);
    Pad(s.HaveGet3SReward, kLevels, 0);
    Pad(s.HaveGet3SReward_hero, kLevels, 0);
    Pad(s.BoxReduceTime, kBoxSlots, 0.f);
    if (s.PlayerName.empty()) s.PlayerName = GetRandomName();
    // Padded like the other lists (not only filled when empty), so a short list cannot be
    // indexed past its end by gun or skill position.
    Pad(s.EquipSaveDatas, kEquipCells, OneEquipData{});
    PadBy(s.HeroSkills, Change.size(), [this](size_t j) { return HeroSkill(Change[j], 0); });
    PadBy(s.HeroGuns, kGuns, [](size_t i) { return HeroGun(static_cast<int>(i) + 1, i == 0 ? 1 : 0); });
    Pad(s.GunsKillNumList, kGuns, 0);
    if (s.HeroNowEquipGunID == 0) s.HeroNowEquipGunID = 1;
    if (s.wave_Hero == 0) s.wave_Hero = 1;
    if (s.WaveDiff == 0) s.WaveDiff = 1;
    if (s.WaveDiffNormal == 0) s.WaveDiffNormal = 1;
    Pad(s.PropLevel, kAttributes, 0);
    Pad(s.NowMissionTarget, kMissions, 0);
    Pad(s.NextMissionTarget, kMissions, 1);
    if (s.LastGetTimeMoney.Year() < 2000) s.LastGetTimeMoney = now;
    if (s.LastGetTimeCoins.Year() < 2000) s.LastGetTimeCoins = now;
    if (s.SaveChangePos == 0) s.SaveChangePos = 1;

    // Ids and levels from the file index lists; out of range they would read past an end.
    const int guns = static_cast<int>(kGuns), levels = static_cast<int>(kLevels);
    Bound(s.mainWeaponID, 1, guns, 1, "mainWeaponID");
    Bound(s.subWeaponID, 0, guns, 1, "subWeaponID");  // 0: no sub gun
    Bound(s.HeroNowEquipGunID, 1, guns, 1, "HeroNowEquipGunID");
    Bound(s.wave, 1, levels, std::clamp(s.wave, 1, levels), "wave");
    Bound(s.wave_Hero, 1, levels, std::clamp(s.wave_Hero, 1, levels), "wave_Hero");
    Bound(s.PlayerLevel, 1, kMaxPlayerLevel, std::clamp(s.PlayerLevel, 1, kMaxPlayerLevel), "PlayerLevel");
    Bound(s.PlayerAvatar, 0, 10, 0, "PlayerAvatar");
    Bound(s.QualityLevel, 0, 3, 0, "QualityLevel");
    for (int& id : s.SkillPool) Bound(id, 0, static_cast<int>(kSkills), 0, "SkillPool");
    BoundAll(s.BoxList, 0, 3, "BoxList");
    BoundAll(s.WeaponLevelList, 0, kMaxGunLevel, "WeaponLevelList");
    BoundAll(s.SkillLevelList, 0, kMaxSkillLevel, "SkillLevelList");
    BoundAll(s.PropLevel, 0, kMaxPropLevel, "PropLevel");
    BoundAll(s.AddWeaponPowerLevel, 0, kMaxStrengthenLevel, "AddWeaponPowerLevel");
}
