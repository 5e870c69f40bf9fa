// UICharacterPanel: the battle HUD, placed in every battle scene and made the panel stack's base
// when it wakes. One header, sources by concern: the frame (waking, start, handshake, buttons,
// side switch, counters, leaving; UICharacterPanel.cpp), touch aiming and firing (…Aim.cpp), the
// skill bar's start pieces (…Skills.cpp), Hero mode (…Hero.cpp), the offers (…Offers.cpp),
// battle progress and victory (…Progress.cpp) and the fall, the revive page and the exits
// (…Revive.cpp).
#pragma once
#include <array>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Tween.h"
#include "foundation/ModeType.h"
#include "foundation/SkillType.h"
#include "foundation/UIBase.h"
#include "foundation/WeaponType.h"

namespace engine {
class GameObject;
class Image;
class Text;
class Slider;
class Camera;
class Transform;
class RectTransform;
class ParticleSystem;
class Sprite;
}  // namespace engine
class CharacterControllerr;
class SaveData;
class SkillData;
class GunData;
class LanguageData;

class UICharacterPanel : public UIBase {
public:
    using GO = engine::Ref<engine::GameObject>;
    using TextRef = engine::Ref<engine::Text>;
    using ImageRef = engine::Ref<engine::Image>;
    using SliderRef = engine::Ref<engine::Slider>;
    using Rows = std::vector<std::shared_ptr<LanguageData>>;

    static constexpr const char* TemplatePath = "Prefabs/Battle/UICharacterPanel";

    // --- Widgets (the template sets them; the start looks up the skill buttons' children) ---
    GO btn_Fire, btn_Reload, btn_Zoom, btn_Exchange, btn_Pause, btn_Back, btn_Change;
    std::array<GO, 3> btn_Skill;
    std::array<ImageRef, 3> image_Cd, image_Skill, image_CDOk;
    std::array<TextRef, 3> text_SkillCd;
    // The effect displays: 0 infinite bullets, 1 double money, 2 double fire.
    std::array<ImageRef, 3> Image_SkillShow;
    std::array<TextRef, 3> text_SkillShow;
    std::array<engine::Ref<engine::ParticleSystem>, 3> particleSystems;
    GO skill3Add;
    TextRef text_doubleMoney;
    ImageRef image_Cash;
    GO BuySkillPanel, btn_BuySkill, btn_DontBuyl;
    TextRef text_BuySkillTitle, text_BuySkillContent, text_BuySkillYes, text_BuySkillNo;
    GO Image_HpSkill, SkilIcon, SuperHelpImage, GetTryWeapon;
    std::vector<std::shared_ptr<engine::Sprite>> Skillsprites;
    TextRef text_TryWeaponTitle, text_TryWeaponTry, text_TryWeaponNo;
    ImageRef image_TryWeapon;
    GO HeroSkillPoll, HeroInfo, GetHeroInfo, HeroKuang;
    std::vector<GO> btn_HeroSkill;
    std::vector<ImageRef> hero_Image_Cd, hero_Image_Skill, hero_Image_CDOk;
    std::vector<TextRef> hero_Text_SkillCD, hero_Text_Num;
    std::vector<std::shared_ptr<engine::Sprite>> BoxColorSprite;
    TextRef text_HeroTotalBullet;
    TextRef text_NowBullet, text_Total;
    GO NoBulletBg;
    TextRef text_Nobullet;
    ImageRef Image_Start, Image_Last;
    engine::Ref<engine::Camera> UICamera;
    GO UICanvas;
    SliderRef HpSlider, HpSliderSlow, DefenceSlider, DefenceSliderSlow, MissionSlider, MissionSliderSlow;
    TextRef text_Percentage, text_NowMission, text_NowLevel;
    ImageRef image_NowLevel, Image_Avatar, Image_AddHp;
    engine::Ref<engine::ParticleSystem> AddHp_Particle;
    GO TaskTips, RedPoint;
    TextRef text_Task, text_NowTask, text_HeroTip, text_Defence, text_Tips;
    std::array<TextRef, 3> text_TeachTips;
    GO TeachPool, TeachSetting, LastHint;
    TextRef Text_TeachSetting;
    GO SupportTimeObj;
    TextRef text_SupportTitle, text_SupportTime;
    GO RevivePage, btn_WatchAds, btn_Coins, btn_CloseRevive, btn_UpSkill, btn_UpWeapon;
    TextRef CoinsText, text_ReviveTitle;
    ImageRef Image_WakeUp;
    engine::Ref<engine::Transform> _starParent;
    GO buttonPanel;

    // --- Links ---
    engine::Ref<CharacterControllerr> character;
    engine::Ref<engine::Camera> FpsCamera;
    engine::Ref<engine::RectTransform> rect;
    SaveData* save = nullptr;
    Rows languageDatasGame, languageDatasRevive, languageDatasBuyWeapon, languageDatasBuySkill,
        languageDatasMain, languageDatasWeapon;
    std::vector<GO> teachList;

    // --- State ---
    GameEnum::ModeType Mode = GameEnum::ModeType::Mission;
    std::array<bool, 3> canUse{true, true, false};
    std::array<float, 3> SkillCdtime{};
    std::shared_ptr<SkillData> MySkill;
    std::array<bool, 8> heroSkillCanUse{};
    bool CanHeroWuDi = true, CanHeroDoubleFire = true;
    float WaitHeroWuDiTime = 0, WaitHeroDoubleFireTime = 0;
    float limit = 20;
    glm::vec3 StartPos{0}, LastPos{0};
    int downTime = 0;
    float Xrotate = 0, Yrotate = 0;
    bool IsShooting = false;
    glm::vec3 NoBulletPos{0};
    engine::Tween NoBulletTween, nobulletImageTween, nobulletTextTween;
    int TotalZombieCount = 0;
    int DeadZombieCount = 0;
    int wave = 0;
    bool HaveFail = false;
    int BeiIndex = 1;
    int ReviveTime = 0;
    bool DidntShowSupport = true;
    float needwaitTime = 0;
    bool canSupportReduceTime = false;
    bool HaveToJump = false;  // never set: the earliest scheduled load changes the scene
    glm::vec4 addHpFade{1.f, 1.f, 1.f, 87.f / 255.f};
    engine::Tween colorTween;
    glm::vec4 mZero{1.f, 1.f, 1.f, 0.f}, zero{1.f, 1.f, 1.f, 0.f};
    int tipsNum = 0;
    int skillindex = 0;
    std::vector<std::shared_ptr<GunData>> TrygunDatas, LastgunDatas;
    int randomRealid = 0;
    bool canShowTryWeapon = false, HaveClickNo = false;
    glm::vec3 TryWeaponInitPos{0};
    glm::vec3 taskTipsPos{0}, SupportTimePos{0}, GetHeroInfoOriginalPos{0};
    engine::Tween startMoveTween, endMoveTween;
    std::array<float, 6> colorR{53, 81, 126, 60, 104, 101};
    std::array<float, 6> colorG{83, 84, 126, 68, 152, 78};
    std::array<float, 6> colorB{111, 90, 126, 7, 161, 46};

    void OnEnter() override;
    void OnResume() override;
    // Summoned zombies join the kill goal and the hero's total.
    void ResetData(int count) override;

    // --- Frame ---
    void SetContent();
    void SetFrogInfo();
    void Init();
    engine::Routine SetDelayToInit();
    engine::Routine WaitSetPos();
    engine::Routine waitToAddListener();
    void ChangePos(int times);
    void CloseButtonPanel(bool IsTrue);
    void SetNowBullet(int nowbullet);
    void SetNowBulletText(std::string content);
    void SetTotalBullet(int totalbullet);
    void LastHintMove();
    // btn_Back: leaves the battle for the lobby without a result.
    void BackToMain();

    // --- Touch aiming and firing ---
    void NewShooting(bool isClick);
    void SetRotation(glm::vec3 star, glm::vec3 last);
    engine::Routine Shot();
    void SetLimit();
    void M134SetWait();
    void SetNobulletOpen();
    void FirePress();
    void FireRelease();
    // Press-per-shot guns fire one shot per run of "Shot".
    static bool PressPerShot(WeaponType type);

    // --- Skill bar pieces ---
    engine::Routine WaitToShowCdOkImage(int i);
    void SetSkillImage(int i);
    void Skill(int i);
    bool CanThrowItem() const;
    engine::Routine waitSkillLength(int id, TextRef text, ImageRef image,
                                    engine::Ref<engine::ParticleSystem> particle);
    engine::Routine waitSkillCD(int id);
    engine::Routine waitToShowDoubleMoney();
    // A skill column at `level` (0 to 10), between its base and final values.
    static float SkillValue(float base, float final, int level);
    void ShowReduceFortHp(float value);
    void CallBackRevive(bool isCoins);
    void NewMethod();
    void OpenHpSkill();
    void GetThreeSkill();

    // --- Hero mode ---
    void ComputeGameMode();
    // A hero skill button's click; `pressed` is the button (named by its position).
    void HerSkill(engine::GameObject* pressed);
    void FreshSkillNum(int id);
    void SetHeroSkillImage(int i);
    void AddNewHeroSkillButton(int id);
    void GetHeroInfoShow(int id, bool weapon);
    engine::Routine waitToCloseHeroInfo();
    void AddWeapon(int id, int num);
    void AddSkill(int id, int num);
    void FreshHeroInfoBullet(int num, int total, int id);
    void SingleFreshHeroTotalBullet(int num);

    // --- Defeat, revive and quit ---
    engine::Routine waitToOpenRevivePage(float waitTime);
    void SetReviveContent();
    void UseReviveCoins();
    void WatchToRevive();
    // i: the lobby tab to open (TaggleEnum).
    void Quit(int i);
    void AddHp();
    bool RevivePageOpen() const;
    // The trailing copy of a bar follows it after 0.1 s, over 0.2 s.
    void TrailSlider(const SliderRef& slow, float value);

    // --- Offers ---
    void Buyskill3();
    void GiveupBuySkill3();
    void GetRandomSkill();
    void ReleaseSkill(SkillType skillType, int skillid);
    void InitTryWeapon();
    engine::Routine WaitToCloseTryWeapon();
    void TryWeapon();
    void CloseTryWeapon();
    engine::Routine waitToCloseHpSkill();
    void SlideHpSkill(bool in);
    void ClickHpSkill();
    bool hpSkillButton = false;  // the super help's button takes clicks

    // --- Progress and victory ---
    engine::Routine waitToOpenSelectPanel();
    void ShowNowLevel();
    void InitTaskMove();
    engine::Routine waitToChangeSlider();
    void GetSliderValue(float value);
    engine::Routine waitToShowSupport();
    void ShowSupportTime();
    engine::Routine waitToEndTheScene();
    void JumpToBalance(int i);
    engine::Routine WaitToLoadScene(std::string name, float time);
    void JumpToMain();
    void ShowReduceHp(float value);
    // The fixed-step timers: Hero mode's re-arm waits and the support countdown.
    void FixedTimers();

    std::string GameText(int row) const;
    std::string MainText(int row) const;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnDestroy() override;

private:
    engine::Routine StartRoutineBody();
    void Subscribe();
    void Unsubscribe();
    void BindButtons();
    // The level cannot be played (no waves, stage row or zombie): back to the lobby.
    bool LevelUnplayable() const;
    void SetWait(bool on);
    // The effect of skill `id` (a slot in Mission mode, a skill id in Hero mode) at `level`, as
    // `MySkill` says; false when a throw is refused.
    bool ApplySkill(int id, int level);
    bool ThrowRefused() const;
    void RestartShot();
    bool running() const;
    bool subscribed_ = false;
    bool subscribedHero_ = false;  // the Hero-mode keys were added
};
