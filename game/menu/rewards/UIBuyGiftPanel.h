// UIBuyGiftPanel: the gift shop of the lobby's money tab. In the revive layout, pushed by the
// battle's revive page, its back button is shown, as no lobby tab is there to close it.
#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "menu/rewards/GiftItemsPanel.h"

class UIBuyGiftPanel : public GiftItemsPanel {
public:
    static constexpr int kReviveLayout = 1;  // MediumManager::ShowWhitchBuyBox of the revive page

    engine::Ref<engine::GameObject> Bg2;
    engine::Ref<engine::Text> text_Title2;
    int OpenTime = 0;

    void OnEnter() override;
    void OnExit() override;

    void GetItem();
    void Close() { CloseShop(); }

    static void RegisterTemplate();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    bool itemsBound_ = false;
    bool listening_ = false;
};
