// UIMainContentPanel: the stage tab, first of the lobby's five tabs. It holds the paged stage map
// with its level rewards and reward show (UIMainContentPanelMap.cpp), the weapon carousel that
// picks the main gun with the gun's stat rows (UIMainContentPanelGuns.cpp), the star box and the
// side buttons (UIMainContentPanelSide.cpp), and START, which plays the current level.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RecyclingList.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "foundation/UIBase.h"

class SaveData;
class GunData;
class WeaponItem;
namespace engine {
class ParticleSystem;
}

// OnEnter runs on each visit and holds the first-time data set-up, while Start does the wiring
// that lasts as long as the object. OnExit hides the panel but leaves it active; ClosePanel also
// deactivates it.
class UIMainContentPanel : public UIBase {
public:
    // One stat row of the main gun.
    struct PropWeapon {
        engine::Ref<engine::Image> ImageIcon;
        engine::Ref<engine::Text> TextName;
        engine::Ref<engine::Text> TextNum;
        engine::Ref<engine::Slider> SliderNum;
    };

    // State.
    SaveData* Save = nullptr;
    // Works as a flag: 0 until the first OnEnter has read the saved level and built the map, then
    // 1.
    int OpenTime = 0;
    // Separate from OpenTime; it lets the first OnEnter refresh the star box once.
    bool _isFirstTime = true;
    // Cleared at each OnEnter, so it never carries over from an earlier visit.
    bool _isGetNewWeapon = false;
    engine::Ref<engine::CanvasGroup> canvasGroup;
    std::vector<std::shared_ptr<GunData>> gunDatas;
    // The carousel's row count, two more than the number of guns.
    int totalNum = 0;
    std::vector<int> gunDatasIndex;
    int ShowGunIndex = -1;
    std::vector<PropWeapon> PropList;
    engine::Ref<engine::RecyclingListRow> unLockLoopListItem;
    // Static, so the handle of the running load outlives the panel that started it and is shared
    // by all instances.
    static inline std::shared_ptr<engine::AsyncOperation> asyncLoadingScene;

    // Carousel, START and stat rows.
    engine::Ref<engine::RecyclingList> mLoopListView;
    engine::Ref<engine::GameObject> Content;
    engine::Ref<engine::GameObject> btn_StartGame, btn_WeaponLeft, btn_WeaponRight;
    // The black cover for START. It may be empty, in which case the load begins without a fade.
    engine::Ref<engine::Image> LoadToBattlePanel;
    engine::Ref<engine::GameObject> PropParent, PropItem;

    // Stage map.
    engine::Ref<engine::GameObject> LevelIconParent, LevelIconParent2, Level1, Level2, LevelItem;
    std::vector<engine::Ref<engine::GameObject>> LevelList, LevelList2;
    engine::Ref<engine::Text> text_Stage1, text_Stage2, text_Mission1, text_Mission2;
    engine::Ref<engine::Slider> LevelSlider1, LevelSlider2;
    engine::Ref<engine::Image> LevelImage1, LevelImage2;
    // Selects the icon set in view: 0 means LevelList, any other value LevelList2.
    int nownum = 0;
    // Both start as the page of the saved level, and NowIndex as its slot on that page.
    int NowWhitch = 0;
    int RealWhitch = 0;
    int NowIndex = 0;
    int selectWave = 0;
    float LeaveX = 1500.f;
    // Level2's own height, read before it is parked so that the move changes x and not y.
    float Level2LocalPosY = 0.f;
    bool canMove = true;
    // The four On and Off objects are found by name under each button's first child and stay empty
    // when that child or name is missing.
    engine::Ref<engine::GameObject> btn_Left, btn_Right, leftOn, leftOff, rightOn, rightOff;
    std::shared_ptr<engine::Sprite> sprite_Recieved, sprite_Lock;
    engine::Tween SelectDoScale;
    engine::Ref<engine::GameObject> ShowPanel, Light;
    engine::Ref<engine::Text> text_Num;
    engine::Tween rotateTween;
    engine::Ref<engine::GameObject> Card, Money, Gold;
    // World positions taken once in Start, the places these three hold before any show moves them.
    glm::vec3 CardInitPos{0.f}, MoneyInitPos{0.f}, GoldInitPos{0.f};
    engine::Ref<engine::GameObject> WeaponPos, MoneyPos, GoldPos;

    // Star box and side buttons.
    engine::Ref<engine::GameObject> _StarBoxParent, btn_StarBox, Star, SuperBoxBg;
    engine::Ref<engine::ParticleSystem> LevelUpParticle;
    // The scale the box glow swells to, a fifth above normal size, before it shrinks back.
    glm::vec3 OnetoPoint{1.2f, 1.2f, 1.2f};
    engine::Ref<engine::GameObject> btn_Sign, btn_Prize, btn_Rank, btn_Lucky, btn_Mission, btn_BuyWeapon;
    engine::Ref<engine::GameObject> btn_SuperDeal, btn_TImeGain, btn_Chapter1, btn_Chapter2, btn_LevelBox;
    engine::Ref<engine::GameObject> LuckyRedPoint, VipRedPoint, TimeRedPoint, RankRedPoint, TaskRedPoint,
        RotateRedPoint;
    engine::Ref<engine::GameObject> image_SignInRed;
    engine::Ref<engine::Text> text_SignInRed;
    int OfflineHours = 0;
    int OfflineDays = 0;

    void OnEnter() override;
    void OnPause() override;
    void OnResume() override;
    void OnExit() override;
    // Also the handler of NewCloseMainContent, so other panels can close this tab without knowing
    // it.
    void ClosePanel();

    // START.
    void StartGame();

    // Carousel and stat rows.
    void InitGundatas();
    void MovePos();
    engine::RecyclingListRow* OnGetItemByIndex(engine::RecyclingList& list, int index);
    void FreshGun();
    void FreshLevel();
    void FreshGunIndex();
    void WeaponLeftAndRight(bool Left);
    // Called through the OutUseSuperWeapon event, which supplies the number; the signature has to
    // match that event.
    void OutChangeWeapon(int num);
    void ShowGunInfo(int num);
    void AddWeaponProp();
    int GetGunDataIndexByID(int id) const;

    // Stage map.
    void AddLevelItem();
    void FreshLevelItem();
    void SetLevelRewardSprite(engine::Transform* rewardItem, int litMessionCount);
    void ItemClick(engine::GameObject* item);
    void GetReward(int type, int num);
    void OpenShowPanel(int openwhitch, int num);
    void SetItemScale(engine::Transform* transform, bool isZero);
    void GetFirstSelectRewardImg();
    void SelectFadeShake(engine::Transform* canRewardImg, bool Stop);
    void ChangeBgImage();
    bool checkLevelWeaponRewardIsHaven(int id) const;
    void CheckIsCouldGetNewWeapon();
    void LeftAndRight(bool Left);
    void MoveChild(bool leftRight);
    void FreshLeftRightBtn();
    // The page and slot of level w on the map.
    static int PageOf(int w);
    static int SlotOf(int w);
    // The level shown in slot i of page p.
    static int LevelOf(int page, int slot);

    // Star box.
    void FreshMissionBox();
    void StarBoxClickEvent();
    int StarSlotCount() const;

    // Side buttons and red points.
    void SignIn();
    void Prize();
    void Rank();
    void Lucky();
    void Mission();
    void OpenBuyWeapon();
    void OpenSuperDealPanel();
    void OpenTimeGainPanel();
    void Chapter();
    void OpenLevelUpBoxPanel();
    void ShowRedPoint();
    void SelfCompute();
    void GetSignInRed();
    void FreshSignInRedPoint();
    // Like FreshRankRedPoint, an event handler whose bool comes from the broadcast.
    void FreshRotateRedPoint(bool Close);
    void FreshRankRedPoint(bool close);

    // Registers the template "Prefabs/UIPanelType/UIMainContentPanel".
    static void RegisterTemplate();

protected:
    // Expects the first OnEnter to have run, because it parks the Level2 found there.
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    // Takes the reference by value: a routine keeps its own copy of such a parameter while
    // suspended, whereas a C++ reference could dangle by the time it resumes.
    engine::Routine waitToCloseShowPanel(engine::Ref<engine::GameObject> go);
    engine::Routine AddMissionStarCount(int count);
    engine::Routine waitToGetSignInRed();
    void ArmStarBox();
    void DisarmStarBox();
    void LandStar(engine::Ref<engine::GameObject> star, int slot);
    // StartGame must have set the level to play before this is called, since the start event
    // reports it.
    void WaitToJumpScene();
    void BindClicks();
    void Listen(bool on);
    // Returns the member list itself, not a copy, so changes made through it stay. Fetch it anew
    // after nownum changes, as an earlier result still refers to the other set.
    std::vector<engine::Ref<engine::GameObject>>& ShownSet() { return nownum == 0 ? LevelList : LevelList2; }

    // Mirrors whether the event subscriptions are in place; change it only through Listen, or adds
    // and removals lose their pairing.
    bool listening_ = false;
    bool starting_ = false;  // START was pressed and the fade runs
};
