/*
 * Source changes only mark the mesh stale here; rebuilding is left to the service.
 */
#include "engine/navigation/NavMeshSource.h"

#include "engine/navigation/NavMesh.h"

namespace engine {

void NavMeshSource::SetKind(Kind k) {
    kind_ = k;
    if (auto* n = World::Get().FindService<NavMesh>()) n->MarkDirty();
}

void NavMeshSource::OnEnable() { NavMesh::Get().MarkDirty(); }

void NavMeshSource::OnDisable() {
    // Skipping a missing service loses nothing: a new one starts dirty.
    if (auto* n = World::Get().FindService<NavMesh>()) n->MarkDirty();
}

}  // namespace engine
