// barricade: starts the engine with the game's scenes, headless or in a window.
#include "engine/platform/Engine.h"
#include "scenes/GameScenes.h"

int main(int argc, char** argv) { return engine::RunMain(argc, argv, RegisterGameScenes, FirstGameScene()); }
