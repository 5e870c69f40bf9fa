// Templates of the lobby's popups beyond the frame and the stage tab: guide, missions, idle
// income, stamina refill, rank list and settings.
#pragma once

void RegisterLobbySystemTemplates();
