// UIShopPanel: despite its name, the lobby's skill tab. It lists one SkillItem card for every
// skill the player holds cards for or has levelled, in id order, adding cards for skills that
// became eligible since; it runs the upgrade effect and the upgrade throttle for its cards.
#pragma once
#include <array>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "foundation/UIBase.h"

class SaveData;
class LanguageData;
namespace engine {
class ParticleSystem;
struct Sprite;
}  // namespace engine

class UIShopPanel : public UIBase {
public:
    engine::Ref<engine::GameObject> Content, Item, Bg;
    engine::Ref<engine::GameObject> SlideParticle;
    engine::Ref<engine::ParticleSystem> LevelUpParticle;
    engine::Ref<engine::CanvasGroup> canvasGroup;
    std::array<engine::Ref<engine::Image>, 2> SkillImage{};
    SaveData* Save = nullptr;
    engine::Tween tween;
    std::vector<std::shared_ptr<LanguageData>> languageDatas;
    std::vector<int> EnterAddList;
    int OpenTime = 0;
    int skillNum = 0;

    void OnEnter() override;
    void OnPause() override;
    void OnResume() override;
    void OnExit() override;
    void InitSkill();
    void AddSkill();
    void FreshCardNum();
    void FreshClickButton();
    void CloseRed();
    void ClosePanel();
    void ShowParticle(glm::vec3 pos, engine::GameObject* go);
    void SetSlideParticleStatus(bool status);
    void SetSkill(std::shared_ptr<engine::Sprite> sprite, int id, bool NotAuto);

    static void RegisterTemplate();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine waitToRecover();
    engine::Routine waitToDes(engine::Ref<engine::GameObject> go);
    void AddCard(int i);
    void Listen(bool on);
    bool listening_ = false;
};
