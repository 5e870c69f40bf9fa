// UIPrizePanel: the prize wheel. Seven slots; one free spin every 12 hours, else 20 gold or a
// rewarded video. The won slot's prize is granted, then the player picks one of three offers to
// take that slot's place before the wheel can spin again.
#pragma once
#include <array>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/PrizeData.h"
#include "foundation/UIBase.h"

// Declared only: the class holds these types through pointers, and a shared_ptr member compiles
// without the full type. Code that looks inside one needs its real header.
class GunData;
class LanguageData;
class SaveData;
class SkillData;
namespace engine {
class Sprite;
}

// Work that spans several frames is declared as private routines. Such a routine can be suspended
// halfway, so whatever it needs afterwards must live in these members or in its own parameters.
class UIPrizePanel : public UIBase {
public:
    static constexpr int kSlots = 7;
    static constexpr int kSpinPrice = 20;

    engine::Ref<engine::GameObject> RotateObj, RotatePool;
    engine::Ref<engine::GameObject> ShowPanel, Card, Money, Gold, Light, GoldPos, MoneyPos, WeaponPos,
        SkillPos;
    engine::Ref<engine::Text> text_Num, text_Price, text_Title, text_Watch;
    std::array<engine::Ref<engine::Text>, 3> text_choose;
    engine::Ref<engine::GameObject> waitRotate;
    engine::Ref<engine::Image> Image_Gold;
    std::shared_ptr<engine::Sprite> sprite_Gold, sprite_Money, sprite_Card;
    std::shared_ptr<engine::Sprite> btn_Sprite_Green, btn_Sprite_red, btn_Sprite_Double;
    engine::Ref<engine::GameObject> btn_Back, btn_BackBg, btn_Ads, btn_Buy;
    // The three-element arrays, here and below, are parallel: one index stands for the same offer
    // in them, so their sizes have to change together.
    std::array<engine::Ref<engine::GameObject>, 3> btn_ChoosePool;
    std::array<engine::Ref<engine::Image>, 3> ChooseImagePool;
    std::array<engine::Ref<engine::Text>, 3> ChooseTextPool;

    // Unlike the offer arrays, these are sized at run time and start empty. Nothing in their type
    // ties them to kSlots, so check the size before indexing by slot.
    std::vector<std::shared_ptr<PrizeData>> prizeDatas;
    std::vector<engine::Ref<engine::GameObject>> RotatePoolList;
    std::vector<engine::Ref<engine::Image>> images;
    std::vector<engine::Ref<engine::Text>> texts;
    std::vector<bool> IsSkillPool;
    std::vector<std::vector<std::shared_ptr<GunData>>> TotalgunDatas;
    std::vector<std::vector<std::shared_ptr<SkillData>>> TotalSkillDatas;
    // The pointers start null, so an offer's data must be filled in before it is read.
    std::array<std::shared_ptr<PrizeData>, 3> prizeDatas3;
    std::array<bool, 3> ChooseSkill{};
    std::array<glm::vec3, 3> ChooseImageInitPos{}, ChooseTextInitPos{};
    std::array<engine::Tween, 3> Scaletweens;
    bool HaveRotatePrize = false;
    // Starts true, unlike HaveRotatePrize and CanChoose, so a test made before the first write
    // sees a wheel that counts as turning.
    bool IsRotating = true;
    bool CanRotate = true;
    bool CanChoose = false;
    int ran = 0;
    float ranEuler = 0.f;
    float totalEuler = 0.f;
    // A const member removes the implicit assignment operator, so one panel cannot be assigned
    // over another.
    const glm::vec3 vector1dot1{1.1f, 1.1f, 1.1f};
    double TimeCha = 0;
    std::vector<std::shared_ptr<LanguageData>> languageDatas;
    int OpenTime = 0;
    // Null until it is set, so a method that may run early has to check it first.
    SaveData* save = nullptr;
    engine::Tween rotateTween, rotateImgeTween;
    glm::vec3 CardInitPos{0.f}, MoneyInitPos{0.f}, GoldInitPos{0.f};

    void OnEnter() override;
    void OnPause() override;
    void OnResume() override;
    void OnExit() override;

    void Init();
    void ComputeLastRotateTime();
    void SetBuyButtonStatus(bool CanClick);
    std::shared_ptr<engine::Sprite> GetItemSprite(RewardType rewardType, bool skill) const;
    void Close();
    void WatchAds();
    void CallBack();
    void Buy();
    void RotatePanel();
    void GetReward();
    void OpenShowPanel(int openwhitch, int num, int level);
    void FreshChoose();
    static int Get3Choose();
    void Choose(int index);
    void FreshRotateItem(int i, const std::shared_ptr<PrizeData>& prizeData);
    // The offer burst at world position `pos` under `parent`, from the pool's "Fresh" copies.
    void ShowParticle(glm::vec3 pos, engine::GameObject* parent);

    static void RegisterTemplate();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine SetUp();
    engine::Routine waitToGetNowTime();
    engine::Routine waitToRotate();
    // The Ref is taken by value on purpose: a coroutine copies its value parameters into its own
    // frame, so the handle outlives the caller's. A reference could dangle after the first
    // suspension.
    engine::Routine waitToCloseShowPanel(engine::Ref<engine::GameObject> go, bool isskill);
    engine::Routine waitToChangeRotateStatus();
    engine::Routine waitChooseFly();
    std::string Text(size_t i) const;
    void Look(const engine::Ref<engine::GameObject>& button, const std::shared_ptr<engine::Sprite>& sprite);
    void Pulse(int i);
    glm::vec3 cardLocal_{0.f}, moneyLocal_{0.f}, goldLocal_{0.f};
    bool listening_ = false;
};
