#include "battle/hero/Gun.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"

Gun* Gun::Instance() {
    // Set here too: inside a scene builder the wake step runs only once the builder ends.
    if (!instance) instance = engine::GameObject::Create("Gun")->AddComponent<Gun>();
    return instance.Get();
}

void Gun::Awake() {
    instance = this;
    engine::SceneManager::DontDestroyOnLoad(GetGameObject());
}
