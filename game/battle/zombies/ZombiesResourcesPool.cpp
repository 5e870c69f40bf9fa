/*
 * Keeps prepared zombies by id, so that a level can take them ready made. BufferObj instantiates a
 * template and passes the copy to AddZombiesObj, which parks it under the pool and files it in
 * zombiesObjDic. GetZombiesObj takes the oldest entry out, calling BufferObj itself when none is
 * left; the zombie is then off the list until AddZombiesObj gets it back.
 */
#include "battle/zombies/ZombiesResourcesPool.h"

#include <algorithm>

#include "battle/zombies/ZombiesBasic.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "foundation/LevelData.h"
#include "foundation/MediumManager.h"
#include "foundation/ResourceMananger.h"
#include "foundation/SaveData.h"

namespace {
constexpr int kWarmPerId = 5;
}

ZombiesResourcesPool* ZombiesResourcesPool::Get() {
    if (!_instance)
        _instance = engine::GameObject::Create("ZombiesResourcesPool")->AddComponent<ZombiesResourcesPool>();
    return _instance.Get();
}

void ZombiesResourcesPool::Awake() { engine::SceneManager::DontDestroyOnLoad(GetGameObject()); }

ZombiesBasic* ZombiesResourcesPool::GetZombiesObj(int id) {
    auto& list = zombiesObjDic[id];
    // Entries whose object was destroyed behind the pool's back are dropped.
    std::erase_if(list, [](const engine::Ref<ZombiesBasic>& z) { return !z; });
    // The reference stays good while BufferObj looks up the same id, since std::map does not move
    // its entries. The list remains empty if the id has no template or the copy has no
    // ZombiesBasic.
    if (list.empty()) BufferObj(id);
    if (list.empty()) return nullptr;
    ZombiesBasic* zombie = list.front().Get();
    list.erase(list.begin());
    return zombie;
}

void ZombiesResourcesPool::AddZombiesObj(int id, ZombiesBasic* zombie) {
    if (!zombie) return;
    auto& list = zombiesObjDic[id];
    engine::GameObject* go = zombie->GetGameObject();
    const std::string& name = go->Name();
    // Cuts an instance suffix: "Name(Clone)" becomes "Name".
    if (auto cut = name.find('('); cut != std::string::npos) go->SetName(name.substr(0, cut));
    go->GetTransform()->SetParent(GetTransform(), false);
    list.emplace_back(zombie);
    go->GetTransform()->SetLocalPosition({0.f, 0.f, 0.f});
    go->SetActive(false);
}

void ZombiesResourcesPool::BufferObj(int id) {
    TemplateAsset asset = ResourceMananger::GetEnemyObj(static_cast<DBEnemy>(id));
    if (!asset) return;
    engine::GameObject* copy = asset.Instantiate();
    if (!copy) return;
    auto* zombie = copy->GetComponent<ZombiesBasic>();
    if (!zombie) {
        engine::Destroy(copy);
        return;
    }
    copy->GetTransform()->SetLocalScale({0.f, 0.f, 0.f});
    zombie->EnemyId = id;
    zombie->ActiveGetComment();
    AddZombiesObj(id, zombie);
}

void ZombiesResourcesPool::Buffer() {
    auto levels = MediumManager::Instance()->Get();
    if (!levels) return;
    // With wave at 4, level 5 is warmed.
    const int level = SaveData::Instance()->wave + 1;
    for (const auto& entry : levels->listLevelDatas) {
        if (entry.Level != level) continue;
        // Waves with ids 3, 5 and 5, 7 give 3, 5, 7, so 15 instances, added to those already free.
        std::vector<int> ids;
        for (const auto& wave : entry.waveDatas)
            for (int id : wave.zombiesIdList)
                if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
        for (int id : ids)
            for (int i = 0; i < kWarmPerId; ++i) BufferObj(id);
        return;
    }
}

void ZombiesResourcesPool::ObjClear() {
    zombiesObjDic.clear();
    // Zombies that were taken out and moved to another parent are not reached.
    for (engine::Transform* child : GetTransform()->Children()) engine::Destroy(child->GetGameObject());
}
