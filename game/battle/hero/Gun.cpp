#include "battle/hero/Gun.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"

Gun* Gun::Instance() {
    if (!instance) engine::GameObject::Create("Gun")->AddComponent<Gun>();
    return instance.Get();
}

void Gun::Awake() {
    instance = this;
    engine::SceneManager::DontDestroyOnLoad(GetGameObject());
}
