// Click: a button that opens the house ad for a reward, paying whatever reward is pending when it
// is closed. No screen of the game places one.
#pragma once
#include "engine/core/Component.h"

class Click : public engine::Component {
public:
    void click();

protected:
    void Start() override;
};
