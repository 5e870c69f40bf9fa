// WavePrefab: one authored wave on a scene object; Save fills its enemy ids and names the holder.
#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "foundation/WaveData.h"

class WavePrefab : public engine::Component {
public:
    int Wave = 0;
    std::vector<Class::WaveData> WaveDic;

    void Save();
};
