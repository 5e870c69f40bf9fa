// BlobShadow: a soft dark disc on the ground under its object, in place of real shadows.
#pragma once
#include "engine/render/Renderer.h"

namespace engine {

class BlobShadow : public Renderer {
public:
    float radius = 0.5f;  // world units
    float groundY = 0.f;  // height of the ground the disc lies on
    float opacity = 0.45f;
};

}  // namespace engine
