// The input scripts' battle command `aim SECONDS`: one scripted finger that turns the hero onto
// the nearest living zombie through the HUD's own turning rule, as a player would.
#pragma once

// Registers the game's script commands (`aim`).
void RegisterBattleCommands();
