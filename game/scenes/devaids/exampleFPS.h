// exampleFPS: the fields of a frame-rate counter, with no behaviour.
#pragma once
#include "engine/core/Component.h"

class exampleFPS : public engine::Component {
public:
    float _updateRateTime = 1.f;
    int _FPS = 60;
    float _lastUpdateShowTime = 0.f;
    int _frameCount = 0;
    float _finalFPS = 0.f;
};
