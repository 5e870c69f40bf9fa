/*
 * Calls the zombie pool's Buffer when the component wakes up.
 */
#include "battle/zombies/Resource.h"

#include "battle/zombies/ZombiesResourcesPool.h"

void Resource::Awake() { ZombiesResourcesPool::Get()->Buffer(); }
