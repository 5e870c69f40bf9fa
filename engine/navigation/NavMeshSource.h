// NavMeshSource: marks the colliders of its object and its descendants as nav mesh input, either
// as ground to walk on or as obstacles the mesh goes round.
#pragma once
#include "engine/core/Component.h"

namespace engine {

class NavMeshSource : public Component {
public:
    enum class Kind { Walkable, Obstacle };
    NavMeshSource() = default;
    explicit NavMeshSource(Kind kind) : kind_(kind) {}
    Kind GetKind() const { return kind_; }
    void SetKind(Kind k);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Kind kind_ = Kind::Walkable;
};

}  // namespace engine
