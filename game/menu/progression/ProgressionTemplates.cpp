/*
 * Registers the panel builders of the six progression screens by calling RegisterTemplate on each
 * class, which has to happen before a panel is created from its template name.
 */
#include "menu/progression/ProgressionTemplates.h"

#include "menu/progression/UIAvatarPanel.h"
#include "menu/progression/UIEquipmentPanel.h"
#include "menu/progression/UIPropPanel.h"
#include "menu/progression/UIShopPanel.h"
#include "menu/progression/UISuperWeaponPanel.h"
#include "menu/progression/UIWeaponPanel.h"

void RegisterProgressionTemplates() {
    UIPropPanel::RegisterTemplate();
    UIAvatarPanel::RegisterTemplate();
    UIWeaponPanel::RegisterTemplate();
    UIShopPanel::RegisterTemplate();
    UIEquipmentPanel::RegisterTemplate();
    UISuperWeaponPanel::RegisterTemplate();
}
