// shader: a component whose start and per-frame work are empty.
#pragma once
#include "engine/core/Component.h"

class shader : public engine::Component {};
