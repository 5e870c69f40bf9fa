// UIMainPanel: the lobby frame, the bottom panel of "MainScene". It owns the header (fight
// power, level, currencies, avatar, rank), the five tabs that push their panels above it, the
// new-gun, new-skill and timed-gift badges, the lobby's particle bursts and the tutorial's battle
// launch; its entry sequence after a battle (the start gate and the popup chain) lives in
// UIMainPanelEntry.cpp.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/routine/Routine.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "foundation/UIBase.h"
#include "foundation/UIPanelType.h"

class SaveData;
class LanguageData;
namespace engine {
struct Sprite;
class ParticleSystem;
}  // namespace engine

class UIMainPanel : public UIBase {
public:
    enum class ModeType { NORMAL = 0, HERO = 1 };
    ModeType mode = ModeType::NORMAL;

    // State.
    SaveData* saveData = nullptr;                              // cached on the first entry
    std::vector<std::shared_ptr<LanguageData>> languageDatas;  // the "Main" rows
    UIPanelType NowPanelType = static_cast<UIPanelType>(0);
    engine::Ref<engine::Image> NowClickBtnImage;
    std::map<engine::GameObject*, engine::Ref<engine::Image>> BottomBtnDic;
    bool isOver = false;                                                     // the free gift is ready
    bool isDailyOver = false;                                                // the daily box is ready
    int64_t NowTIme = 0, LastTime = 0, DailyNowTime = 0, DailyLastTime = 0;  // ticks
    int a = 0;                                                               // weapon badge count
    int b = 0;                                                               // skill badge count
    int NeedSpendMoney = 0;
    int bgi = 0;
    bool canclick = true;
    bool canOpenFrog = false;

    // Widgets.
    engine::Ref<engine::GameObject> btn_Stage, btn_Weapon, btn_Shop, btn_Prop, btn_Money;
    engine::Ref<engine::GameObject> btn_Setting, btn_FreeGift, btn_SuperGift;
    engine::Ref<engine::Text> text_Name, text_PowerTitle, text_NowLevel, text_NowMoney, text_NowGold;
    engine::Ref<engine::Text> text_RankNum, text_RankMao, text_SkillTitle, text_WeaponTitle, text_ShopTitle;
    engine::Ref<engine::Slider> slider_Exp;
    engine::Ref<engine::Image> image_Avatar, img_titleRank;
    engine::Ref<engine::GameObject> titleRankUpOrDown;
    engine::Ref<engine::GameObject> image_WeaponRed, image_SkillRed, image_RedPoint;
    engine::Ref<engine::Text> text_WeaponRed, text_SkillRed, text_Red;
    engine::Ref<engine::Image> LoadToBattlePanel;
    engine::Ref<engine::ParticleSystem> FailTipsPar;
    engine::Ref<engine::ParticleSystem> MoneyParticle, CoinsParticle, TiLiParticle;
    engine::Ref<engine::Image> black_Image;
    std::vector<engine::Ref<engine::Transform>> transforms;  // the three tip bubbles
    engine::Ref<engine::GameObject> StrengthBg;
    std::vector<engine::Ref<engine::Image>> images_Strength;
    engine::Ref<engine::CanvasGroup> canvasGroup;

    void OnEnter() override;
    void OnExit() override { UIBase::OnExit(); }

    // Header.
    void SetContent();
    void Init();
    void ShowMoney();
    void FreshGold();
    void FreshPower();
    void SetAvatar(std::shared_ptr<engine::Sprite> sprite);
    void UpdateCharacterRank();
    void UpdateCharacterRank(int rank, bool isUp);
    void GetFreshRankRedPoint();
    void SetTitleText(std::string) {}
    void HideNewPlayerGift() {}

    // Tabs.
    void OpenStagePanel(bool NeedClick);
    void Weapon();
    void Shop();
    void OpenPropPanel();
    void GotoMoneyPanel();
    void SetBtnClick(engine::GameObject* button);
    void SetBtnChild();
    void ComputeEnterOpen();
    void CloseFailtips();

    // Badges.
    void ComputeRedPoint();
    void ChangeRed(bool weapon, bool removeall);
    void ClosePointOutside(int num);

    // Other controls.
    void LoadObjToShow(int whitch);
    void OpenAvatar();
    void Setting();
    void OpenFreeGift();
    void ShowNewPlayerGift();
    void StartSuperGift();
    void Back();
    void OnClosePanel();
    void setBlackImageTween(int i);
    void GetPropMoneyToSetShake();
    void Play();
    // The guide's sign-in step: the calendar, then the guide above it.
    void TutorialOpenSignIn();

    // Entry sequence after every load of the lobby (UIMainPanelEntry.cpp).
    void WaitToEnterScene();

    // Registers the template "Prefabs/UIPanelType/UIMainPanel".
    static void RegisterTemplate();

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    engine::Routine waitToComputeRed();
    engine::Routine waitToComputeRed2();
    engine::Routine waitToLetAvatarShake();
    engine::Routine waitToOpenTips();
    engine::Routine WaitToStartGame(float time);
    engine::Routine OpenFirstOpenPanel();
    engine::Routine waitToOpenSignInPanel();
    engine::Routine waitToOpenPrizePanel(int waitwhitch);
    engine::Routine waitToOpenThanksPanel();
    engine::Routine waitToShowGuide();
    void OnEnterFadeDone();
    void WaitToJumpScene();
    void OpenTab(UIPanelType type);
    void Listen(bool on);
    engine::GameObject* Obj(const engine::Ref<engine::GameObject>& r) const { return r.Get(); }

    bool listening_ = false;
    bool jumping_ = false;         // the tutorial's launch is fading out
    bool signInReturned_ = false;  // the guide's wait after the sign-in was released
};
