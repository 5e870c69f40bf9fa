// Device and service helpers: vibration, the clock reading, app events, the network check,
// the display language, random names, owned four-star guns, particle copies and equipment.
#include <map>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/sdk/Device.h"
#include "engine/sdk/SocialSdk.h"
#include "foundation/EquipData.h"
#include "foundation/EquipskillData.h"
#include "foundation/GunData.h"
#include "foundation/MediumManager.h"
#include "foundation/MyGame.h"
#include "foundation/SaveData.h"
#include "foundation/TableLookup.h"

namespace {
// GetEquipData reads at most this many cells from the front; AddNewEquip may fill a cell at any
// index.
constexpr int kEquipSlots = 8;
constexpr double kClockDelay = 0.1;
}  // namespace

// Asked once and kept; until Start has run this, Vibrate does nothing.
void MediumManager::SetUpVibrator() { hasVibrator_ = engine::Device::Get().HasVibrator(); }

void MediumManager::Vibrate(int64_t milliseconds) {
    if (SaveData::Instance()->ShockOff || !hasVibrator_) return;
    // The pattern alternates pauses and pulses: no pause, one pulse of the given length, then two
    // empty entries; -1 means no repeat.
    engine::Device::Get().Vibrate({0, milliseconds, 0, 0}, -1);
}

// Runs at start and whenever the app resumes. An SDK not yet initialised is activated from the
// init callback; one already up is activated at once.
void MediumManager::InitSDK() {
    auto& sdk = engine::SocialSdk::Get();
    if (sdk.IsInitialized())
        sdk.ActivateApp();
    else
        sdk.Init([] { engine::SocialSdk::Get().ActivateApp(); });
}

// Both flags are reset before the routine starts, so a caller polling HaveGetTime does not take an
// earlier reading for the new one.
void MediumManager::GetRealTime() {
    HaveGetTime = false;
    NoContent = true;
    StartRoutine(RealTimeRoutine());
}

engine::Routine MediumManager::RealTimeRoutine() {
    co_await engine::WaitSeconds(kClockDelay);
    // NowTime is written before the flags change, so whoever sees HaveGetTime true finds the time
    // in place.
    NowTime = engine::DateTime::Now();
    NoContent = false;
    HaveGetTime = true;
}

std::string MediumManager::GetRandomName() {
    std::string name = "PLAYER ";
    for (int i = 0; i < 2; ++i) name += static_cast<char>('A' + engine::Random::RangeExclusive(0, 25));
    for (int i = 0; i < 3; ++i) name += static_cast<char>('0' + engine::Random::RangeExclusive(0, 9));
    return name;
}

bool MediumManager::ComputeNetwork() const { return engine::Device::Get().InternetReachable(); }

void MediumManager::GetSystemLanguage() {
    (void)engine::Device::Get().SystemLanguage();  // read, but the game always shows English
    GameLanguage = LanguageType::English;
}

// Collects owned guns with Star 4 into Fourgun; a gun counts as owned with a nonzero weapon level
// or a nonzero card count. The list is not emptied here, so true can also rest on an earlier call.
bool MediumManager::ComputeStar() {
    const SaveData* s = SaveData::Instance();
    for (const auto& gun : MyGame::Instance()->m_gunData) {
        if (gun->Star != 4 || gun->ID < 1) continue;
        // Gun IDs start at 1 and the save lists at 0: gun 5 uses index 4. The size checks below
        // cover save lists shorter than the gun table.
        size_t i = static_cast<size_t>(gun->ID - 1);
        bool owned = (i < s->WeaponLevelList.size() && s->WeaponLevelList[i] != 0) ||
                     (i < s->WeaponCardNumList.size() && s->WeaponCardNumList[i] != 0);
        if (owned && std::find(Fourgun.begin(), Fourgun.end(), gun) == Fourgun.end()) Fourgun.push_back(gun);
    }
    return !Fourgun.empty();
}

// Returns null when the clone fails. Position, scale and angles are set after parenting, relative
// to the parent.
engine::GameObject* MediumManager::CloneParticle(const engine::GameObject* particle,
                                                 engine::Transform* parent, const glm::vec3& localPosition,
                                                 const glm::vec3& localScale,
                                                 const glm::vec3& localEulerAngles) {
    engine::GameObject* copy = engine::Templates::Clone(particle, parent);
    if (!copy) return nullptr;
    engine::Transform* t = copy->GetTransform();
    t->SetLocalPosition(localPosition);
    t->SetLocalScale(localScale);
    t->SetLocalEulerAngles(localEulerAngles);
    return copy;
}

void MediumManager::LogAppEvent(const std::string& name, const std::string& key, const std::string& value) {
    engine::SocialSdk::Get().LogAppEvent(name, std::nullopt, {{key, value}});
}

// Level 5 sends the event Level5 with LevelPass set to Level 5.
void MediumManager::logLevel(int level) {
    LogAppEvent("Level" + std::to_string(level), "LevelPass", "Level " + std::to_string(level));
}
void MediumManager::LogChoiceSkill(const std::string& skillName) {
    LogAppEvent(skillName, "ChoiceSkill", skillName);
}
void MediumManager::LogvideoRevive() { LogAppEvent("Revivevideo", "Revivevideo", "ReviveVideo"); }
void MediumManager::LogCoinsRevive() { LogAppEvent("ReviveCoins", "coinsRevive", "ReviveCoins"); }
void MediumManager::LogVideoReward() { LogAppEvent("VideoReward", "VideoReward", "VideoReward"); }
void MediumManager::LogFreeReward() { LogAppEvent("FreeReward", "FreeReward", "FreeReward"); }
void MediumManager::LogDailyReward() { LogAppEvent("DailyReward", "DailyReward", "DailyReward"); }
void MediumManager::LogEnterLevel() { LogAppEvent("EnterLevel", "EnterLevel", "EnterLevel"); }
void MediumManager::LogHelpSkill() { LogAppEvent("HelpSkill", "HelpSkill", "HelpSkill"); }
void MediumManager::LogThirdReward() { LogAppEvent("ThirdReward", "ThirdReward", "ThirdReward"); }
void MediumManager::LogLockGun(const std::string& gunName) { LogAppEvent(gunName, "LockGun", gunName); }

// Fills the first cell whose ID is 0, which marks it free, and stops there; with no free cell it
// logs and changes nothing.
void MediumManager::AddNewEquip(int equipId, int star) {
    auto& cells = SaveData::Instance()->EquipSaveDatas;
    if (cells.empty()) return;
    for (OneEquipData& cell : cells) {
        if (cell.ID != 0) continue;
        // Star takes the last decimal digit: equipment 12 with star 3 becomes 123, and
        // GetEquipData divides by 10 to get 12 back. This holds for stars 0 to 9.
        cell.ID = equipId * 10 + star;
        auto row = TableLookup::First(MyGame::Instance()->m_equipDatas,
                                      [&](const EquipData& e) { return e.ID == equipId; });
        if (!row) {
            engine::Log::Error("添加装备ID:" + std::to_string(equipId) + ",未匹配到该ID的信息！");
            return;
        }
        cell.Property1 = static_cast<float>(row->Damage);
        cell.Property2 = static_cast<float>(row->Hp);
        cell.Property3 = static_cast<float>(row->Clipsize);
        cell.Property4 = static_cast<float>(row->Double);
        return;
    }
    engine::Log::Info("物品栏已满，无法添加新物品！");
}

// Follows each equipped cell to its equipment row, then to its skill row; a broken link is logged
// and skipped, so the remaining cells still count.
void MediumManager::GetEquipData() {
    const auto& cells = SaveData::Instance()->EquipSaveDatas;
    MyGame* game = MyGame::Instance();
    std::map<std::string, EquipskillData> gathered;  // summed by skill name; not kept
    for (size_t i = 0; i < cells.size() && i < kEquipSlots; ++i) {
        if (cells[i].ID == 0) continue;
        int id = cells[i].ID / 10;
        auto equip = TableLookup::First(game->m_equipDatas, [&](const EquipData& e) { return e.ID == id; });
        if (!equip) {
            engine::Log::Error("当前装备ID:" + std::to_string(id) + ",匹配装备信息失败!");
            continue;
        }
        if (equip->SkillID < 1) {
            engine::Log::Error("当前装备的装备中，装备:" + equip->Name + ",没有装备技能!");
            continue;
        }
        auto skill = TableLookup::First(game->m_equipskillDatas,
                                        [&](const EquipskillData& e) { return e.ID == equip->SkillID; });
        if (!skill) {
            engine::Log::Error("当前装备:" + equip->Name + ",技能ID:" + std::to_string(equip->SkillID) +
                               ",匹配技能信息失败!");
            continue;
        }
        // The first row of a name is copied whole; later ones add only Damage and Hp, so 5 and 7
        // Damage give 12 and other fields stay from the first.
        auto [it, fresh] = gathered.try_emplace(skill->Name, *skill);
        if (!fresh) {
            it->second.Damage += skill->Damage;
            it->second.Hp += skill->Hp;
        }
    }
}

void MediumManager::ComputeIpp() { language = LanguageManager::IsForeigner; }
