/*
 * Pools an object by switching its game object on and off, and hands it to the scene pool on Push
 * or destroys it when there is no pool.
 */
#include "fpframework/utility/UPoolObject.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "fpframework/utility/UPoolManager.h"

namespace Korvane::Utility {

void UPoolObject::Awake() { myTransform = GetTransform(); }

// Read afresh on each Push, so an object renamed after it was created is filed under the new name.
std::string UPoolObject::Group() const { return GetGameObject()->Name(); }

void UPoolObject::SetTransform(const glm::vec3& position, const glm::quat& rotation) {
    if (engine::Transform* t = MyTransform()) {
        t->SetPosition(position);
        t->SetRotation(rotation);
    }
}

void UPoolObject::Create() { GetGameObject()->SetActive(true); }
void UPoolObject::OnPush() { GetGameObject()->SetActive(false); }

void UPoolObject::Push() {
    if (UPoolManager* pool = UPoolManager::Instance())
        pool->Push(Group(), this);
    else
        FailedPush();
}

void UPoolObject::FailedPush() {
    engine::Log::Info("FailedPush");
    engine::Destroy(GetGameObject());
}

}  // namespace Korvane::Utility
