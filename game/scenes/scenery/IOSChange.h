// IOSChange: a component with no behaviour; its creation, start and per-frame work are empty.
#pragma once
#include "engine/core/Component.h"

class IOSChange : public engine::Component {};
