// ParticalDepth: gives the renderers of its object and active children one sorting order.
#pragma once
#include "engine/core/Component.h"

class ParticalDepth : public engine::Component {
public:
    int order = 0;

protected:
    void OnEnable() override;
};
