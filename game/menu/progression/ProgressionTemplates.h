// The progression screens' panel templates: gun, skill and attribute tabs, the equipment
// screen, the gun shop and the avatar choice.
#pragma once

void RegisterProgressionTemplates();
