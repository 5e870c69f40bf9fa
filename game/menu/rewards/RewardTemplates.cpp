/*
 * Registers the reward panels' builders in one call and builds the prize block that reward screens
 * share. RegisterRewardTemplates forwards to the panel classes, each of which registers its own
 * builder. BuildPrizeReveal lays the block out hidden and hands back pointers to its main parts,
 * which the header's template overload copies into a panel's fields.
 */
#include "menu/rewards/RewardTemplates.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIFactory.h"
#include "menu/lobby/LobbyWidgets.h"
#include "menu/rewards/UIAddMoneyPanel.h"
#include "menu/rewards/UIBuyGiftPanel.h"
#include "menu/rewards/UIFreeFiveGiftPanel.h"
#include "menu/rewards/UIGetBoxPanel.h"
#include "menu/rewards/UIGetNullBoxPanel.h"
#include "menu/rewards/UIGetPrizePanel.h"
#include "menu/rewards/UILevelBoxPanel.h"
#include "menu/rewards/UILuckyCardPanel.h"
#include "menu/rewards/UIMoneyPanel.h"
#include "menu/rewards/UIOpenBoxPanel.h"
#include "menu/rewards/UIPrizePanel.h"
#include "menu/rewards/UISignInPanel.h"
#include "menu/rewards/UISuperGiftBox.h"
#include "menu/rewards/UIThanksPanel.h"
#include "menu/rewards/UIVipGiftPanel.h"

void RegisterRewardTemplates() {
    UIGetPrizePanel::RegisterTemplate();
    UISuperGiftBox::RegisterTemplate();
    UILuckyCardPanel::RegisterTemplate();
    UISignInPanel::RegisterTemplate();
    UIVipGiftPanel::RegisterTemplate();
    UIPrizePanel::RegisterTemplate();
    UIThanksPanel::RegisterTemplate();
    UIFreeFiveGiftPanel::RegisterTemplate();
    UIAddMoneyPanel::RegisterTemplate();
    UIGetBoxPanel::RegisterTemplate();
    UIGetNullBoxPanel::RegisterTemplate();
    UILevelBoxPanel::RegisterTemplate();
    UIBuyGiftPanel::RegisterTemplate();
    UIMoneyPanel::RegisterTemplate();
    UIOpenBoxPanel::RegisterTemplate();
}

PrizeReveal BuildPrizeReveal(engine::GameObject* root, const std::string& cardBack,
                             const std::string& itemSprite) {
    using namespace lobbyui;
    PrizeReveal r;
    engine::GameObject* show = engine::UIFactory::CreateRect("ShowPanel", root, {1920.f, 1080.f});
    r.ShowPanel = show;
    // The light starts at alpha 0 but stays active, unlike the parts below, so a screen has to
    // raise its alpha to show it; SetActive alone would not.
    engine::Image* light =
        Img("Light", show, {460.f, 460.f}, {0.f, 40.f}, {1.f, 1.f, 1.f, 0.f}, "Prefabs/Prize/Light");
    light->SetRaycastTarget(false);
    r.Light = light->GetGameObject();
    r.Card = Img("Card", show, {240.f, 320.f}, {0.f, 40.f}, kWhite, cardBack)->GetGameObject();
    // Item, Name and Num are not returned in PrizeReveal, so a screen has to reach them through
    // Card by these object names.
    Img("Item", r.Card, {128.f, 128.f}, {0.f, 30.f}, kWhite, itemSprite)->SetRaycastTarget(false);
    Label("Name", r.Card, "", {230.f, 40.f}, {0.f, -90.f}, 26);
    Label("Num", r.Card, "", {230.f, 40.f}, {0.f, -135.f}, 30, engine::TextAnchor::MiddleCenter, kGold);
    r.Card->SetActive(false);
    r.Money = Img("Money", show, {140.f, 140.f}, {0.f, 60.f}, kWhite, "Prefabs/MoneySprite/Icon_Money1")
                  ->GetGameObject();
    r.Money->SetActive(false);
    r.Gold =
        Img("Gold", show, {140.f, 140.f}, {0.f, 60.f}, kWhite, "Prefabs/MoneySprite/金条")->GetGameObject();
    r.Gold->SetActive(false);
    r.text_Num = Label("text_Num", show, "", {400.f, 70.f}, {0.f, -190.f}, 56);
    r.text_Num->GetGameObject()->SetActive(false);
    // Card, Money, Gold and text_Num are each switched off on their own, so a screen must activate
    // ShowPanel and also the part it wants to show.
    show->SetActive(false);
    return r;
}
