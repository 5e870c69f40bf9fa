// CrossGameDefines: where the cross-promotion cache record and the promoted games' media live.
#pragma once
#include <string>

class CrossGameDefines {
public:
    // Read from the data folder on every call, so a changed data folder (tests, --data-dir) is followed.
    static std::string SAVEDATA_DIRECTORY();  // <data folder>/CrossData
    static std::string SAVEDATA_FILENAME();   // <data folder>/CrossData/CrossSave
    static std::string VideoFolder();         // <data folder>/Video
    static std::string GifFolder();           // <data folder>/Gif
};
