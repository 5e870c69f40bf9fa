// InventoryInfo: a marker component of the equipment screen's template; it holds nothing.
#pragma once
#include "engine/core/Component.h"

class InventoryInfo : public engine::Component {};
