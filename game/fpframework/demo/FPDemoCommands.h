// Input-script commands of the framework demo, for scripted runs.
#pragma once

namespace Korvane {

// "fpdemo-aim N": for N frames, turns the player's view onto the chest of the nearest live soldier.
void RegisterFPDemoCommands();

}  // namespace Korvane
