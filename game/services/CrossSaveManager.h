// CrossSaveManager: creates the cross-promotion record's file when it is missing and writes the
// record on every pause change and at quit; the cross-promotion manager adds it to its object.
#pragma once
#include "engine/core/Component.h"

class CrossSaveManager : public engine::Component {
public:
    static bool Save();

protected:
    void Awake() override;
    void OnAppPause(bool paused) override;
    void OnAppQuit() override;
};
