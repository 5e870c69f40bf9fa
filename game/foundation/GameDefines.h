// GameDefines: where the save file lives, and the resource folders the loaders use.
#pragma once
#include <string>

class GameDefines {
public:
    // Read from the data folder on every call, so a changed data folder (tests, --data-dir)
    // is followed.
    static std::string SAVEDATA_DIRECTORY();  // <data folder>/Data
    static std::string SAVEDATA_FILENAME();   // <data folder>/Data/Save

    static constexpr const char* UIPanelTypePath = "Prefabs/UIPanelType/";
    static constexpr const char* AudioPath = "Audio/";
};
