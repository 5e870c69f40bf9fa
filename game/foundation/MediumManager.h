// MediumManager: the one component that carries state from scene to scene: the next battle's
// level and mode, the battle's results, the pending rewarded-video reward, screen-to-screen
// requests, lobby flags, the cost curves, the video and interstitial gating and the device and
// service helpers. It repairs the save record when it wakes and survives every scene load.
#pragma once
#include <array>
#include <cstdint>
#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/io/DateTime.h"
#include "engine/routine/Routine.h"
#include "foundation/LanguageType.h"
#include "foundation/ModeType.h"
#include "foundation/MonoSingleton.h"
#include "foundation/TaggleEnum.h"

class SaveData;
class GunData;
class LanguageData;
class BoxPoolItem;
namespace Class {
class LevelData;
}
namespace engine {
class GameObject;
class Transform;
class Material;
struct Sprite;
}  // namespace engine

class MediumManager : public MonoSingleton<MediumManager> {
public:
    MediumManager();
    ~MediumManager() override;

    // Battle set-up and control.
    int SelectWave = 0;
    GameEnum::ModeType now_Mode = GameEnum::ModeType::Mission;
    bool HaveSelectSkill = false;
    bool isSetting = false;
    bool IsSlowCamera = false;
    engine::DateTime _gamestarttime;
    engine::DateTime LastEnterTime;

    // Battle results, from the hero's hand-over to RecoverAward.
    int shotAwared = 0;
    int shotDieCount = 0;
    int headCount = 0;
    int ZombieMoney = 0;
    int DoubleMoney = 0;
    float FinalHp = 0;
    bool IAmWinner = false;
    bool IsDoubleMoney = false;
    int BoxNumLevel = 0;
    int lastMissionStarCount = 0;
    bool needShowStageReward = false;

    // Screen-to-screen requests.
    int WhitchAds = 0;
    int OpenWhitchBox = 0;
    int OpenWhitchLevelBox = 0;
    int BuyManyBox = -1;
    int ShowWhitchBuyBox = 0;
    int TimeMoney = 0;
    int TimeCoins = 0;
    engine::DateTime CNowTime;
    int NowStage = 0;
    int ChapterMoney = 0;
    int ChapterGold = 0;
    std::string TipsString;
    std::vector<std::shared_ptr<GunData>> Fourgun;

    // Lobby and tutorial state.
    TaggleEnum Taggle = TaggleEnum::MainContent;
    bool CouldToStart = false;
    std::array<bool, 3> OpenFirstPanel{};
    bool isOpenBoxPanel = false;
    std::array<bool, 4> RedPoint{};
    bool NeedAddItemNum = false;
    bool NeedShowAd = true;
    int now_Step = 0;
    bool ReturnMain = false;
    bool FailedTips = false;  // asks the lobby for the failure hint; nothing sets it yet
    int lastWave = 0;
    int lastHeroWave = 0;
    int LastFightPower = 0;
    int scWidth = 0;
    int scHeight = 0;
    engine::Ref<BoxPoolItem> BoxPoolItem_;  // the lobby's box-slot component registers itself
    std::map<int, engine::Ref<engine::GameObject>> SkillDic;
    int SkillFill = 0;
    std::array<std::shared_ptr<engine::Sprite>, 2> SkillSprite{};
    bool CanUpdateSkill = true;

    // Data held for others.
    SaveData* save = nullptr;
    std::shared_ptr<const Class::LevelData> LevelData;
    std::vector<std::shared_ptr<::LanguageData>> languageDatasTips;
    LanguageType GameLanguage = LanguageType::English;
    LanguageManager language = LanguageManager::IsForeigner;
    bool IsResource = true;
    std::string PowerFightPanel;  // template path of the fight-power toast, set by the scene
    std::shared_ptr<engine::Material> Zombie_Shadow;      // set by the scene
    std::array<int, 8> Change{1, 2, 6, 7, 8, 9, 10, 11};  // skill ids of the Hero-mode skills

    // Cost curves: money per gun level (weaponNeed[gun − 1][level]), per skill level, per
    // attribute level, and gold per strengthen level.
    std::vector<std::vector<int>> weaponNeed;
    std::vector<int> SkillNeed;
    std::vector<int> PropNeed;
    std::vector<int> AddPowerPostList;
    int a = 0;  // working value of the curve rule

    // Video and interstitial gating.
    bool CanAsk = true;
    float AskTime = 1;
    float reduceTime = 0;
    int interTime = 0;

    // Clock reading.
    bool HaveGetTime = false;
    bool NoContent = true;
    engine::DateTime NowTime;
    std::string url;  // the country check's address; nothing starts that check

    struct IpAndCountry {
        std::string ip;
        std::string country;
    };

    // The level wave table, parsed on first use and cached.
    std::shared_ptr<const Class::LevelData> Get();
    // The transform of the scene object "UICanvas", cached.
    engine::Transform* CanvasTransform();
    std::string NeedShowString(const ::LanguageData& row) const;
    void RecoverAward();
    // The start-up repair of the save record, and the holder's own lists.
    void InitFirstData();

    // Cost curves and currencies.
    void GetNeed(int total, std::vector<int>& list, float chu, float ss);
    void AddPowerPost();
    void AddPlayerMoney(int money, bool needFresh, bool needAddFight);
    void AddPlayerGold(int gold, bool needFresh, bool needAddPower);
    void ShowPowerFight();
    int GetRankNum() const;

    // Rewarded videos and interstitials.
    void ShowVideo();
    void ShowInterstitial();

    // Device and service helpers.
    void Vibrate(int64_t milliseconds);
    void InitSDK();
    void GetRealTime();
    static std::string GetRandomName();
    bool ComputeNetwork() const;
    void GetSystemLanguage();
    bool ComputeStar();
    engine::GameObject* CloneParticle(const engine::GameObject* particle, engine::Transform* parent,
                                      const glm::vec3& localPosition, const glm::vec3& localScale,
                                      const glm::vec3& localEulerAngles);
    void logLevel(int level);
    void LogChoiceSkill(const std::string& skillName);
    void LogvideoRevive();
    void LogCoinsRevive();
    void LogVideoReward();
    void LogFreeReward();
    void LogDailyReward();
    void LogEnterLevel();
    void LogHelpSkill();
    void LogThirdReward();
    void LogLockGun(const std::string& gunName);
    void AddNewEquip(int equipId, int star);
    void GetEquipData();
    void ComputeIpp();
    static bool IsInChina(const std::string& country) { return country == "CN"; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnAppPause(bool paused) override;

private:
    void BuildCostCurves();
    void RepairSave(SaveData& s);
    void SetUpVibrator();
    engine::Routine RealTimeRoutine();
    static void LogAppEvent(const std::string& name, const std::string& key, const std::string& value);

    engine::Ref<engine::Transform> canvasTransform_;
    bool hasVibrator_ = false;
};
