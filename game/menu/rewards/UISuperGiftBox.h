// UISuperGiftBox: a board of twelve prize tiles over which a light runs and stops on one; the
// won tile's prize goes through the prize pop-up and the tile leaves the board. Some draws are
// free, some need a rewarded video, in a rhythm that depends on which of the two gifts it is.
#pragma once
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "foundation/UIBase.h"

class LanguageData;
class SaveData;
namespace engine {
class Sprite;
}

class UISuperGiftBox : public UIBase {
public:
    std::vector<engine::Ref<engine::Toggle>> prizeToggles;  // board order; "on" = still to be won
    engine::Ref<engine::Text> text_Title;
    engine::Ref<engine::Image> image_Box;
    std::shared_ptr<engine::Sprite> sprite_StageBox, sprite_NewPlayerGiftBox;
    std::shared_ptr<engine::Sprite> sprite_Money, sprite_Gold, sprite_SkillCard, sprite_BlueCard,
        sprite_VioletCard;
    engine::Ref<engine::GameObject> freeGetPrize, adGetPrize, btn_Back, btn_BackBg;

    std::vector<int> prizeTypes;  // 0 money, 1 gold, 2 skill cards, 3 star-1 gun cards, 4 star-2 gun cards
    std::vector<int> prizeNums;
    int needShowAd = 0;
    bool hasRandomPrize = true;  // no draw is running
    int currentPrizeIndex = 0;
    engine::Ref<engine::GameObject> currentSelectImage;
    std::vector<std::shared_ptr<LanguageData>> languageDatas;
    int type = 0;
    bool skill = false;
    int Level = 0;
    SaveData* save = nullptr;

    void OnEnter() override;
    void OnPause() override;
    void OnResume() override;
    void OnExit() override;

    void Init();
    void SetContent();
    void OnGetPrizeButtonDown();
    void CallBackPrizeDown();
    void ShowAd();
    void GetPrize(int prizeType, int prizeNum);
    void ClosePanel();
    // The stage gift (wave above 2 or Hero mode), else the new-player gift.
    static bool IsStageGift();
    // The current mode's level: wave_Hero in Hero mode, wave otherwise.
    static int ModeLevel();

    static void RegisterTemplate();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine DrawPrize();
    engine::Routine FirstFrame();
    void Light(int index);
    std::string Text(size_t i) const;
    bool firstEntry_ = true;
    bool listening_ = false;
};
