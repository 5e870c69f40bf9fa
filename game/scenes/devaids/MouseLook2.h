// MouseLook2: the editor mouse look; pitch is held within +-22 degrees whatever minAngle and
// maxAngle say, and the angles are printed every frame.
#pragma once
#include "engine/core/Component.h"

class MouseLook2 : public engine::Component {
public:
    enum class RotationAxes { MouseXAndY, MouseX, MouseY };

    float sensitivityHor = 9.f;
    float SensitivityVert = 9.f;
    float minAngle = -45.f;  // not read
    float maxAngle = 45.f;   // not read
    float _rotationX = 0.f;
    RotationAxes axes = RotationAxes::MouseXAndY;  // not read

    static constexpr float kPitchLimit = 22.f;

protected:
    void Start() override;
    void Update() override;
};
