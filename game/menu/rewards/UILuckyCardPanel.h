// UILuckyCardPanel: a paid draw over twelve face-down cards. The player picks money or gold and a
// multiplier level, pays, and a light runs three laps and on to one card, whose amount is paid.
#pragma once
#include <array>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/UIBase.h"

namespace engine {
class Sprite;
}

class UILuckyCardPanel : public UIBase {
public:
    enum class TypeMoney { money = 0, gold = 1 };
    struct PrizeClass {
        engine::Ref<engine::GameObject> tf, Open, UnOpen;
        engine::Ref<engine::Text> text_Money, text_Bei;
        engine::Ref<engine::Image> image_Icon;
        engine::Ref<engine::Image> highlight;  // "UnOpenBg": enabled means lit
    };
    static constexpr int kMaxLevel = 15;
    static constexpr int kCards = 12;

    engine::Ref<engine::GameObject> btn_Back, btn_Close, btn_Prize, btn_Add, btn_Reduce, btn_Money, btn_Gold;
    std::shared_ptr<engine::Sprite> sprite_MoneyOn, sprite_MoneyOff, sprite_GoldOn, sprite_GoldOff;
    engine::Ref<engine::GameObject> Content, PrizeItem;
    engine::Ref<engine::Text> text_Money;
    engine::Ref<engine::Image> Icon_Money;

    std::vector<PrizeClass> PrizePool;
    TypeMoney type = TypeMoney::money;
    int MoneyBeiNum = 1, GoldBeiNum = 1;
    int CostMoney = 100;
    std::array<int, kCards> ranMoney{}, realMoney{};
    bool CanClose = true;
    engine::Ref<engine::Image> currentSelect;
    std::shared_ptr<engine::Sprite> money, gold;
    int EnterTime = 0;
    int lastSteps = 0;  // light steps of the last draw

    void OnEnter() override;
    void OnPause() override;
    void OnResume() override;
    void OnExit() override;

    void AddItem();
    void ShowBeiNum();
    void AddAndReduce(bool Reduce);
    void Money();
    void Gold();
    void Prize();
    void GetRanMoney();
    void ShowAllCard(bool show);
    void ClosePanel();
    int Level() const { return type == TypeMoney::money ? MoneyBeiNum : GoldBeiNum; }

    static void RegisterTemplate();

protected:
    void Start() override;

private:
    engine::Routine WaitToRotate();
    void Light(int i);
    void SetCurrency(TypeMoney t);
    const std::shared_ptr<engine::Sprite>& Icon() const { return type == TypeMoney::money ? money : gold; }
};
