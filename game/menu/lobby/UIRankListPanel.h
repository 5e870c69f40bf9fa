// UIRankListPanel: the leaderboard. No server stands behind it: the player's rank comes from
// fight power and sign-ins with a little randomness, and the rows around the player are invented
// with random names, avatars and powers near the player's. Opening it scrolls from 30 places
// below up to the player; the player's row also pays one gold per 10 fight power gained since the
// last claim, doubled after a video.
#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Text.h"
#include "foundation/UIBase.h"

class LanguageData;
namespace engine {
struct Sprite;
}

class UIRankListPanel : public UIBase {
public:
    static constexpr int kExtraRows = 30;

    engine::Ref<engine::GameObject> btn_Back, btn_BackBg, Content, clone_item, rotate_Obj;
    engine::Ref<engine::ScrollRect> scroll;
    std::shared_ptr<engine::Sprite> sprite_Red, sprite_Green, sprite_Double, sprite_OtherPeople, sprite_My;
    engine::Ref<engine::Text> text_Title;
    engine::Ref<engine::CanvasGroup> canvasGroup;

    int NowRankNum = 0;
    int LastRankCha = 0;
    int cha = 0;
    std::array<int, 50> randomPower{};
    std::vector<engine::Ref<engine::GameObject>> ItemList;
    std::vector<engine::Ref<engine::GameObject>> extraRows;
    engine::Ref<engine::GameObject> playerRow;  // the fixed copy in the scroll view's frame
    int currrentMyIndex = 0;
    bool needFresh = true;
    int enterTime = 0;
    int lastOpenFight = 0;
    std::vector<std::shared_ptr<LanguageData>> languageDatas;  // the "Rank" rows
    engine::Tween looptween, scrollTween;
    engine::Ref<engine::Image> moneyButton, DoubleButton;
    engine::Ref<engine::Scrollbar> _bar;
    engine::Ref<engine::Text> _playerRand;
    float barScrollValue = 0.f;
    engine::Ref<engine::GameObject> playerItem;
    int money = 0;

    void OnEnter() override;
    void OnPause() override { SetTouchable(false); }
    void OnResume() override { SetTouchable(true); }
    void OnExit() override;

    void Close();
    void InitChanged();
    void AddItemCount(int count);
    void GetMoney();
    void DoubleGet();
    void DoubleCallBack(int i);

    // The power band around a rank.
    static int getCha(int rank);
    // Fills `randomPower`: five rows below the player, the player, 44 above; ascending.
    void GetRanInt();

    // Registers the template "Prefabs/UIPanelType/UIRankListPanel".
    static void RegisterTemplate();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    std::string Row(size_t i) const;
    void FillOther(engine::GameObject* row, int rank, int power);
    engine::Routine waittoOpenScroll();
    void ScrollBarTween();
    bool listening_ = false;
};
