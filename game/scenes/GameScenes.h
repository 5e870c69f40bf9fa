// Registers every scene and template of the game with the engine.
#pragma once
#include <string>

void RegisterGameScenes();
// The scene the executable starts in.
std::string FirstGameScene();
// Gives the cross-scene state the zombies' shared shadow material unless it has one; every scene
// that holds zombies calls it, whichever scene the run started in.
void EnsureZombieShadow();
