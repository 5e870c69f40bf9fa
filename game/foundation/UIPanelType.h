// The panel kinds of the panel stack. A kind's template is "Prefabs/UIPanelType/" followed by
// its name; UIGamemPanel has no template (the battle HUD registers itself under it).
#pragma once
#include <cstdint>

#include "foundation/EnumNames.h"

// One X-macro list feeds both the enum and its names, so a panel's number and spelling come from
// the same entry. Since template paths are built from the name, renaming an entry means renaming
// its template too: UITipsPanel goes with "Prefabs/UIPanelType/UITipsPanel", the path that panel
// registers. Values are written out, 0 to 37 without gaps, so moving an entry does not renumber
// the others.
#define UIPANELTYPE_VALUES(X)  \
    X(UILoginPanel, 0)         \
    X(UIMainPanel, 1)          \
    X(UIShopPanel, 2)          \
    X(UIWeaponPanel, 3)        \
    X(UISettingPanel, 4)       \
    X(UIBalancePanel, 5)       \
    X(UILoadingPanel, 6)       \
    X(UITipsPanel, 7)          \
    X(UIMoneyPanel, 8)         \
    X(UISignInPanel, 9)        \
    X(UIGamemPanel, 10)        \
    X(UIAvatarPanel, 11)       \
    X(UIPrizePanel, 12)        \
    X(UISelectPanel, 13)       \
    X(UIRankListPanel, 14)     \
    X(UIBuyGiftPanel, 15)      \
    X(UIOpenBoxPanel, 16)      \
    X(UIGetBoxPanel, 17)       \
    X(UIFightPowerPanel, 18)   \
    X(UIGetNullBoxPanel, 19)   \
    X(UITutorialPanel, 20)     \
    X(UIEquipmentPanel, 21)    \
    X(UIFreeFiveGiftPanel, 22) \
    X(UIGetPrizePanel, 23)     \
    X(UISuperGiftBox, 24)      \
    X(UISelectWeaponPanel, 25) \
    X(UISuperWeaponPanel, 26)  \
    X(UIMainContentPanel, 27)  \
    X(UIPropPanel, 28)         \
    X(UILuckyCardPanel, 29)    \
    X(UIThanksPanel, 30)       \
    X(UIVipGiftPanel, 31)      \
    X(UIMissionPanel, 32)      \
    X(UITiLiPanel, 33)         \
    X(UITimeGainPanel, 34)     \
    X(UIAddMoneyPanel, 35)     \
    X(UILevelBoxPanel, 36)     \
    X(UIOpenLevelBoxPanel, 37)

// A new panel needs only a new X entry above, with an unused number.
enum class UIPanelType : std::int32_t { UIPANELTYPE_VALUES(GAME_ENUM_VALUE) };
GAME_ENUM_NAMES(UIPanelType, UIPANELTYPE_VALUES)
