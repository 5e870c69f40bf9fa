#include "menu/rewards/RewardTemplates.h"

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
