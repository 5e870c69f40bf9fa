#include "menu/rewards/RewardTemplates.h"

#include "menu/rewards/UIGetPrizePanel.h"

void RegisterRewardTemplates() { UIGetPrizePanel::RegisterTemplate(); }
