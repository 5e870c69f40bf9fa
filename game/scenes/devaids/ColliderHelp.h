// ColliderHelp: tags the box and capsule colliders of a character rig as hit zones and gives
// each a ColliderTriggle; GetParent finds a bone by name.
#pragma once
#include <string>

#include "engine/core/Component.h"

class ColliderHelp : public engine::Component {
public:
    engine::Ref<engine::Transform> Collider;  // not read
    engine::Ref<engine::Transform> Parent;

    void ColliderAdd();
    void NewMethod(engine::Transform* item);
    engine::Transform* GetParent(const std::string& m_name);
    // The hit-zone tag for a bone name: the first rule whose text the name contains.
    static const char* TagFor(const std::string& name);
};
