/*
 * Keeps its object alive across scene loads, then starts the plugin with its name.
 */
#include "services/DeepLink.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"

void DeepLink::Awake() { engine::SceneManager::DontDestroyOnLoad(GetGameObject()); }

void DeepLink::Start() { engine::DeepLinkPlugin::Get().Start(GetGameObject()->Name()); }
