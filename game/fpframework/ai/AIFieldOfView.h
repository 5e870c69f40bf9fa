// AIFieldOfView: the live targets a soldier sees inside its view cone, refreshed five times a
// second; obstacles on the obstacle layers hide a target.
#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Layers.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/routine/Routine.h"

namespace Korvane::AI {

struct ViewCastInfo {
    bool hit;
    glm::vec3 point;
    float dst;
    float angle;
    ViewCastInfo(bool hit, const glm::vec3& point, float dst, float angle)
        : hit(hit), point(point), dst(dst), angle(angle) {}
};

class AIFieldOfView : public engine::Component {
public:
    float viewRadius = 0;
    float viewAngle = 0;
    engine::LayerMask targetMask = 0;
    engine::LayerMask obstacleMask = 0;
    std::vector<engine::Ref<engine::Transform>> visibleTargets;

    const std::vector<engine::Ref<engine::Transform>>& VisibleTargets() const { return visibleTargets; }
    virtual void FindVisibleTargets();
    virtual ViewCastInfo ViewCast(float globalAngle);
    glm::vec3 DirFromAngle(float angleInDegrees, bool angleIsGlobal) const;

protected:
    void Start() override;

private:
    engine::Routine FindTargetsWithDelay(float delay);
};

}  // namespace Korvane::AI
