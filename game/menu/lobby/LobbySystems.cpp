/*
 * Registers the templates of the lobby's popups by calling each panel class's own static method,
 * so a new popup needs its include and its call added here.
 */
#include "menu/lobby/LobbySystems.h"

#include "menu/lobby/TiLiManager.h"
#include "menu/lobby/UIMissionPanel.h"
#include "menu/lobby/UIRankListPanel.h"
#include "menu/lobby/UISettingPanel.h"
#include "menu/lobby/UITimeGainPanel.h"
#include "menu/lobby/UITutorialPanel.h"

void RegisterLobbySystemTemplates() {
    UISettingPanel::RegisterTemplate();
    UIMissionPanel::RegisterTemplate();
    UITiLiPanel::RegisterTemplate();
    UITimeGainPanel::RegisterTemplate();
    UIRankListPanel::RegisterTemplate();
    UITutorialPanel::RegisterTemplate();
}
