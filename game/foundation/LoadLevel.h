// LoadLevel: a scene component that stamps the stage start time and places the selected level's
// object under itself (the store holds no level objects, so nothing is placed).
#pragma once
#include "engine/core/Component.h"

class LoadLevel : public engine::Component {
protected:
    void Awake() override;
};
