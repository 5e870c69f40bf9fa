/*
 * On waking, records the start time in the medium manager, then instantiates the level chosen by
 * SelectWave as a child, at unit scale when an object results.
 */
#include "foundation/LoadLevel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/io/DateTime.h"
#include "foundation/MediumManager.h"
#include "foundation/ResourceMananger.h"

void LoadLevel::Awake() {
    MediumManager* medium = MediumManager::Instance();
    medium->_gamestarttime = engine::DateTime::Now();
    if (engine::GameObject* level =
            ResourceMananger::GetLevelObj(medium->SelectWave).Instantiate(GetTransform()))
        level->GetTransform()->SetLocalScale(glm::vec3(1.f));
}
