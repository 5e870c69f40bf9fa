// SaveManager: the first scene's component that makes sure a save file exists before the record
// is first read, and writes the live record at every pause change and at quit.
#pragma once
#include "engine/core/Component.h"

class SaveManager : public engine::Component {
public:
    // Writes the live record; a record that has not been read yet is not written (nothing to save).
    static bool Save();

protected:
    void Awake() override;
    void OnAppPause(bool paused) override;
    void OnAppQuit() override;
};
