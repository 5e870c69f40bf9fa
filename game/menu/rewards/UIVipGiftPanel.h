// UIVipGiftPanel: the reward pass of 250 rows, unlocked as the player passes levels. Each row pays
// once on the gold track (upper cell) and once on the silver track (lower cell); each track is
// claimed in row order. VipItem is one row of the recycling list.
#pragma once
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RecyclingList.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "foundation/UIBase.h"

class VipItem : public engine::Component {
public:
    static constexpr const char* kTemplate = "Prefabs/Vip/Item";

    struct VipContent {
        engine::Ref<engine::GameObject> UpItem, DownItem;
        engine::Ref<engine::Slider> Slider;
        engine::Ref<engine::GameObject> Center, Level;
        engine::Ref<engine::Text> text_Level;
        engine::Ref<engine::Image> Upreward;
        engine::Ref<engine::Text> text_Upreward;
        engine::Ref<engine::GameObject> UpClick, UpMask, UpRight, UpGreen;
        engine::Ref<engine::Image> Downreward;
        engine::Ref<engine::Text> text_Downreward;
        engine::Ref<engine::GameObject> DownClick, DownMask, DownRight, DownGreen;
        int Index = 0, RewardIndex = 0, UpRewardNum = 0, DownRewardNum = 0;
    };

    engine::Ref<engine::GameObject> UpItem, DownItem, Center, Level;
    engine::Ref<engine::Slider> Slider;
    engine::Ref<engine::Text> text_Level;
    VipContent thisVip;
    int UpboxNum = 0, DownboxNum = 0;  // box level - 1 of each track on box rows

    void Init();
    void SetItemData(int N);
    void Fresh() { SetItemData(thisVip.Index); }
    void ClickUnlock(bool gold);
    void GetReward(bool gold);

    // The kind of row N: the largest of 5, 4, 3, 2, 1 that divides it.
    static int RewardIndexOf(int N);

    static void RegisterTemplate();
};

class UIVipGiftPanel : public UIBase {
public:
    int totalNum = 250;
    engine::Ref<engine::RecyclingList> mLoopListView;
    engine::Ref<engine::GameObject> Content, btn_Close;
    engine::Ref<engine::CanvasGroup> canvasGroup;
    int enterTime = 0;

    engine::RecyclingListRow* OnGetItemByIndex(engine::RecyclingList& list, int index);
    void MovePos();
    void ClosePanel();

    void OnEnter() override;
    void OnPause() override {}
    void OnResume() override {}
    void OnExit() override;

    static void RegisterTemplate();

protected:
    void Start() override;
};
