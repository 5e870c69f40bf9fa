#include "battle/zombies/ZombiesResourcesPool.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

ZombiesResourcesPool* ZombiesResourcesPool::Get() {
    if (!_instance)
        _instance = engine::GameObject::Create("ZombiesResourcesPool")->AddComponent<ZombiesResourcesPool>();
    return _instance.Get();
}

void ZombiesResourcesPool::Awake() { engine::SceneManager::DontDestroyOnLoad(GetGameObject()); }

void ZombiesResourcesPool::ObjClear() {
    for (engine::Transform* child : GetTransform()->Children()) engine::Destroy(child->GetGameObject());
}
