// Registers every scene and template of the game with the engine.
#pragma once
#include <string>

void RegisterGameScenes();
// The scene the executable starts in.
std::string FirstGameScene();
