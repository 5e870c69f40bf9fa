// Shared path constants: the right-hand bones of the two arm rigs of the hero's guns, and folder
// names that the loaders spell out themselves.
#pragma once
#include <string>

#include "engine/core/Application.h"

class Constant {
public:
    static constexpr const char* RightHand =
        "BSP_rig/BSP_rig_RightShoulder/BSP_rig_RightArm/BSP_rig_RightForeArm/BSP_rig_RightHand";
    static constexpr const char* NewRightHand =
        "Bip001/Bip001 Pelvis/Bip001 Spine/Bip001 Neck/Bip001 R Clavicle/Bip001 R UpperArm/Bip001 R Forearm/"
        "Bip001 R Hand";
    static constexpr const char* UIPanelPath = "UIPanelType/";
    static constexpr const char* DataName = "/Data";
    static constexpr const char* AssetPath = "/AssetData/AssetWave";
    static constexpr const char* Texture2dPath = "Texture2D";
    static constexpr const char* EnemyObjPath = "Enemy";
    static constexpr const char* AudioPath = "Audio";
    // The data folder, read when asked so that a changed folder is followed.
    static const std::string& SavePaht() { return engine::Application::PersistentDataPath(); }
};
