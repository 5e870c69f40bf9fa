// UIFreeFiveGiftPanel: the lobby's free gift of gold, money or cards, taken once or tripled after
// a rewarded video. The gift is drawn once per panel object and granted through the prize pop-up.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/UIBase.h"

class LanguageData;
class SaveData;
namespace engine {
struct Sprite;
}

class UIFreeFiveGiftPanel : public UIBase {
public:
    static constexpr int kVideoCode = 10;
    static constexpr int kTripled = 3;

    engine::Ref<engine::Text> text_Title, text_Info;
    engine::Ref<engine::GameObject> btn_Single, btn_AdDouble;
    engine::Ref<engine::Image> image_Icon, image_Icon2;
    engine::Ref<engine::Text> text_Num, text_Num2;
    engine::Ref<engine::CanvasGroup> canvasGroup;
    // 0 gold, 1 money, 2 skill cards, 3 star-1 gun cards, 4 star-2 gun cards (5 is not shown)
    std::vector<std::shared_ptr<engine::Sprite>> sprites = std::vector<std::shared_ptr<engine::Sprite>>(6);

    int type = 0;  // the prize pop-up's kind: 0 gold, 1 money, 2 cards
    int total_Num = 0;
    bool skill = false;
    int level = 0;
    std::shared_ptr<engine::Sprite> sprite;
    int WhitchStage = 1;
    std::vector<std::shared_ptr<LanguageData>> languageDatas;
    SaveData* save = nullptr;

    void ComputeAward();
    void GetAward(int bei);
    void ShowAd();

    // "NewGift" text row i, empty when missing.
    std::string Text(int i) const;

    void OnEnter() override;
    void OnPause() override { SetTouchable(false); }
    void OnResume() override { SetTouchable(true); }
    void OnExit() override;

    static void RegisterTemplate();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    bool listening_ = false;
};
