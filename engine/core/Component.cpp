/*
 * Implements the parts of a component that need its game object or the world. The component keeps
 * its own flags and back pointers, while its routines live in the world's scheduler, which is
 * handed `this` on every call to tell whose they are.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/routine/Routine.h"

namespace engine {

Component::Component() = default;
Component::~Component() = default;

const std::vector<std::unique_ptr<Component>>& Component::Siblings() const {
    // Shared empty list, so a component not attached to an object can still return a reference.
    static const std::vector<std::unique_ptr<Component>> none;
    return gameObject_ ? gameObject_->Components() : none;
}

const std::string& Component::Name() const {
    static const std::string empty;
    return gameObject_ ? gameObject_->Name() : empty;
}

void Component::SetEnabled(bool on) {
    // Repeating the current value must not notify the world again. Past this point the flag is
    // stored first, so code reached by the two calls below already sees the new value.
    if (enabled_ == on) return;
    enabled_ = on;
    Transform::HierarchyChanged(transform_);
    World::Get().SetComponentEnabled(this, on);
}

bool Component::IsActiveAndEnabled() const {
    return enabled_ && awoken_ && gameObject_ && gameObject_->ActiveInHierarchy();
}

RoutineHandle Component::StartRoutine(Routine routine) {
    return StartRoutine(std::string(), std::move(routine));
}

RoutineHandle Component::StartRoutine(const std::string& name, Routine routine) {
    return World::Get().Routines().Start(this, name, std::move(routine));
}

void Component::StopRoutine(const std::string& name) { World::Get().Routines().Stop(this, name); }
void Component::StopRoutine(RoutineHandle handle) { World::Get().Routines().Stop(this, handle); }
void Component::StopAllRoutines() { World::Get().Routines().StopAll(this); }

bool Component::IsRoutineRunning(const std::string& name) const {
    return World::Get().Routines().IsRunning(this, name);
}
size_t Component::RunningRoutineCount() const { return World::Get().Routines().Count(this); }

}  // namespace engine
