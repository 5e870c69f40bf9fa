// The reward screens' panel templates: the prize pop-up and the draws.
#pragma once

void RegisterRewardTemplates();
