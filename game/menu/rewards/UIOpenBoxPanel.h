// UIOpenBoxPanel: the box opening screen. A closed box pops up and opens into face-down cards that
// turn themselves into gun and skill cards; their copies go into the save's card counts, the
// cards fly to the gun and skill piles, and the next box of a run opens or the screen closes.
// The level-box screen (UIOpenLevelBoxPanel) is the same class with the level-box table.
#pragma once
#include <array>
#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "foundation/UIBase.h"

class GunData;
class SaveData;
class SkillData;
namespace engine {
class CanvasGroup;
class GridLayoutGroup;
class ParticleSystem;
}  // namespace engine

class UIOpenBoxPanel : public UIBase {
public:
    static constexpr int kCards = 8;

    // Cards per box (both bounds included) and copies per card for a box level.
    struct BoxRule {
        int minCards = 0, maxCards = 0, copies = 0;
    };
    static BoxRule Rule(bool levelBox, int level);

    // Widgets, set by the template.
    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Ref<engine::GameObject> BoxItem, btn_Box, btn_Close, Content, WeaponObjPos, SkillObjPos;
    engine::Ref<engine::Image> bgImage;
    engine::Ref<engine::ParticleSystem> OpenBoxPar, AfterOpenCardPar, GreenPar, BluePar, PurplePar, OrangePar;

    // State.
    SaveData* Save = nullptr;
    std::vector<engine::Ref<engine::GameObject>> itemPoolList;
    std::vector<engine::Ref<engine::Image>> bladeImage;
    std::vector<std::vector<std::shared_ptr<GunData>>> TotalgunDatas;      // owned guns of star 1, 2, 3
    std::vector<std::vector<std::shared_ptr<SkillData>>> TotalSkillDatas;  // the star-1 skills
    std::array<bool, kCards> ClickBool{};
    std::array<engine::Ref<engine::GameObject>, kCards> afterParPool;
    int openTime = 0;
    int BoxLevel = 0;
    int ItemNum = 0;
    int CardNum = 0;
    int openNum = 0;
    int ranran = 0;
    std::shared_ptr<GunData> gd;
    std::shared_ptr<SkillData> sd;
    // Copies drawn in the current box per id - 1, in order of first draw.
    std::vector<std::pair<int, int>> GunDataDic, SkillDataDic;
    bool CanClick = false;
    bool CanClose = false;
    int needflash = 0;
    engine::Tween doblade;
    const glm::vec4 fade{1.f, 1.f, 1.f, 0.f};
    engine::Tween doscale;
    engine::Ref<engine::ParticleSystem> starPar1, starPar2;
    const glm::vec3 weaPos{0.f, -4.3625f, 0.f}, skillPos{0.f, -4.3625f, 0.f};
    const glm::vec2 weaponScale{280.8f, 144.9f}, skillScale{140.f, 140.f};

    // True for the level-box screen: its level field and table.
    bool levelBox = false;

    void OnEnter() override;
    void OnPause() override;
    void OnResume() override;
    void OnExit() override;

    void Init();
    void AddItem();
    void SetCardOpen(engine::GameObject* go, int num);
    // Draws card i and starts its reveal; `go` is the card back.
    void CardOpen(int i, engine::GameObject* go);
    int GetRandomValue(int i);
    void createAfter(int i);
    void StartBladeFlash(int whitchNowBlade);
    void StopBladeFlash(int i);
    void SureChange(int i);
    void GetClick();
    // Index of the card whose back is `go`, or -1.
    int CardIndex(const engine::GameObject* go) const;

    static void RegisterTemplate();

protected:
    void Start() override;

    engine::Routine OpenBox();
    engine::Routine WaitToOpenItem();
    engine::Routine waitToOpen(engine::Ref<engine::GameObject> go, int num);
    engine::Routine waitToChangeBg(engine::Ref<engine::GameObject> card, int num, int level,
                                   std::shared_ptr<GunData> gddata, std::shared_ptr<SkillData> sddata,
                                   int whitch, bool four);
    engine::Routine WaitToSetParShake(int level, int num, engine::Ref<engine::GameObject> card);
    engine::Routine waitToGetClick();
    engine::Routine waitToClose();

private:
    int Level() const;
    // The card as a star-1 skill card; false (logged) when there is no such skill.
    bool DrawSkill();
    engine::RoutineHandle clickTimer_;
    int pulsing_ = -1;  // the card whose highlight the running pulse drives
};
