// The pieces of a build-up effect: the children of a group, in the scene's child order.
#pragma once
#include <vector>

#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

namespace Pieces {
std::vector<engine::Ref<engine::GameObject>> ChildrenOf(engine::GameObject* group);
}
