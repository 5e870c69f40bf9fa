// GameManager: a manager with no behaviour of its own.
#pragma once
#include "foundation/MonoSingleton.h"

class GameManager : public MonoSingleton<GameManager> {
protected:
    void Start() override {}
    void Update() override {}
};
