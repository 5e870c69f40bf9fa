// UIGetPrizePanel: the shared prize pop-up. It shows one prize (gold, money or cards), credits it
// the moment it is shown, flies it to its counter and closes itself about a second later.
#pragma once
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/IPrizeShow.h"
#include "foundation/UIBase.h"

class GunData;
class SaveData;
class SkillData;
namespace engine {
class Sprite;
class Transform;
}  // namespace engine

class UIGetPrizePanel : public UIBase, public IPrizeShow {
public:
    engine::Ref<engine::GameObject> ShowPanel, Card, Money, Gold, Light;
    engine::Ref<engine::GameObject> GoldPos, MoneyPos, WeaponPos, SkillPos;
    engine::Ref<engine::Text> text_Num;
    std::vector<std::shared_ptr<engine::Sprite>> BgSprites;  // 0 skill cards, n gun cards of star n

    glm::vec3 CardInitPos{0.f}, MoneyInitPos{0.f}, GoldInitPos{0.f};
    SaveData* save = nullptr;
    std::vector<std::vector<std::shared_ptr<GunData>>> TotalgunDatas;
    std::vector<std::vector<std::shared_ptr<SkillData>>> TotalSkillDatas;
    engine::Tween rotateTween;

    void OpenShowPanel(int openwhitch, int num, bool Skill, int level, int id) override;
    static void SetItemScale(engine::Transform* t, bool isZero);
    // Adds `num` cards of a skill or gun, marking it new when the player had nothing of it
    // (skills 2, 5, 7 and 9 are never marked).
    static void CreditCard(SaveData& s, bool skill, int id, int num);
    // The end of a reveal: the item shrinks while jumping to `target`; kind 0 gold, 1 money,
    // 2 cards, each telling its counter or badges.
    static void FlyHome(engine::Ref<engine::GameObject> go, int kind, engine::GameObject* target);

    void OnEnter() override;
    void OnPause() override;
    void OnResume() override;
    void OnExit() override;

    static void RegisterTemplate();

private:
    engine::Routine waitToCloseShowPanel(engine::Ref<engine::GameObject> go, bool isskill);
    // Shows a card for `id` and credits it; false when there is nothing to give. A gun card may
    // become a skill card (Skill is updated).
    glm::vec3 cardLocal_{0.f}, moneyLocal_{0.f}, goldLocal_{0.f};
    bool ShowCard(int num, bool& Skill, int level, int id);
};
