// UIOpenLevelBoxPanel: the level-box opening screen, the box opening screen reading the level-box
// field and table. A panel kind and template of its own.
#pragma once
#include "menu/rewards/UIOpenBoxPanel.h"

class UIOpenLevelBoxPanel : public UIOpenBoxPanel {
public:
    UIOpenLevelBoxPanel() { levelBox = true; }
};
