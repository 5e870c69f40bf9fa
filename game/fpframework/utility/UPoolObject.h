// UPoolObject: base of every poolable component (physical bullets, hit marks). Its group is its
// object's name, so a template and its clones share one group.
#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "fpframework/utility/IPoolObject.h"

namespace engine {
class Transform;
}

namespace Korvane::Utility {

class UPoolObject : public engine::Component, public IPoolObject<std::string> {
public:
    std::string Group() const override;
    engine::Transform* MyTransform() const { return myTransform.Get(); }
    virtual void SetTransform(const glm::vec3& position, const glm::quat& rotation);
    void Create() override;
    void OnPush() override;
    // Hands itself to the scene pool; without one it is refused like a full pool.
    virtual void Push();
    void FailedPush() final;

protected:
    void Awake() override;

private:
    engine::Ref<engine::Transform> myTransform;
};

}  // namespace Korvane::Utility
