// UIMoneyPanel: a second template of the gift shop's four items, with its own captions from the
// "Shop" rows. Nothing in the game opens it, and no video reward reaches its daily box.
#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "menu/rewards/GiftItemsPanel.h"

class UIMoneyPanel : public GiftItemsPanel {
public:
    static constexpr int kTitleRow = 6;

    engine::Ref<engine::GameObject> Bg;

    void OnEnter() override;
    void OnExit() override;

    void GetItem();
    void ClosePanel() { CloseShop(); }

    static void RegisterTemplate();

protected:
    void Start() override;

private:
    bool itemsBound_ = false;
};
