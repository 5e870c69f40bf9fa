/*
 * Builds the scene's pool with a pair of callbacks, one packing an object's identity into a 64-bit
 * token and one telling from a token whether that object still lives, and reduces template paths
 * to group names.
 */
#include "fpframework/utility/UPoolManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace Korvane::Utility {

void UPoolManager::Awake() {
    // Filed objects are known by handle too, so one destroyed while pooled is dropped unread.
    poolManager = std::make_unique<PoolManager<std::string, UPoolObject>>(
        maxInstanceCount,
        [](UPoolObject* o) {
            const engine::Object* obj = o->GetGameObject();
            // Id in the high half, generation in the low: id 5 with generation 2 gives
            // 0x0000000500000002.
            return (static_cast<uint64_t>(obj->InstanceId()) << 32) | obj->Generation();
        },
        [](uint64_t token) {
            engine::Object* obj =
                engine::Object::Lookup(static_cast<uint32_t>(token >> 32), static_cast<uint32_t>(token));
            return obj && !obj->IsDestroying();
        });
}

std::string UPoolManager::GroupOf(const std::string& templatePath) {
    // "marks/stone/Hole" gives "Hole"; a path without a slash is its own group.
    auto slash = templatePath.rfind('/');
    return slash == std::string::npos ? templatePath : templatePath.substr(slash + 1);
}

}  // namespace Korvane::Utility
