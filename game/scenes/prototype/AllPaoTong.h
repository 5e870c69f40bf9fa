// AllPaoTong: a ship's turret mount; after FireStartTime it picks the nearest opposing ship,
// keeps it while in range and turns towards it inside its aiming cone.
#pragma once
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Component.h"

class AllPaoTong : public engine::Component {
public:
    engine::Ref<engine::GameObject> closest;
    std::vector<engine::Ref<engine::GameObject>> gos;
    float FireStartTime = 0.f;
    float distance = std::numeric_limits<float>::infinity();
    float radius = 0.f;
    engine::Ref<engine::Transform> myTransform;
    engine::Ref<engine::Transform> targetTransform;
    float rotationAngle = 360.f;
    float aaa = 0.f;

    // The tag this mount's ship fights, or "" for a ship of neither side.
    std::string OpposingTag() const;

protected:
    void Start() override;
    void Update() override;

private:
    void ReadCandidates(const std::string& tag);
};
