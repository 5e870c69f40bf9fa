// NavMesh: the navigation service. Builds one Recast/Detour mesh from the colliders under
// NavMeshSource components (when a scene loads, when first needed after the sources changed, or on
// demand), answers path queries and moves the agents once a frame, after Update.
#pragma once
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/World.h"

class dtNavMesh;
class dtNavMeshQuery;
class dtQueryFilter;

namespace engine {

class NavMeshAgent;

struct NavMeshBuildSettings {
    float cellSize = 0.2f;  // grown automatically when the area would exceed maxCells
    float cellHeight = 0.1f;
    float agentHeight = 2.f;
    float agentRadius = 0.5f;
    float agentMaxClimb = 0.5f;
    float agentMaxSlope = 45.f;  // degrees
    long maxCells = 4'000'000;
};

class NavMesh : public Service {
public:
    NavMesh();
    ~NavMesh() override;
    static NavMesh& Get() { return World::Get().GetService<NavMesh>(); }

    void AfterUpdate() override;
    void SceneLoaded(Scene& scene) override;

    NavMeshBuildSettings& Settings() { return settings_; }
    // Builds from every active source; false (and no mesh) when there is nothing walkable.
    bool Build();
    // Builds when sources changed since the last build.
    void EnsureBuilt();
    void MarkDirty() { dirty_ = true; }
    bool HasMesh() const { return query_ != nullptr; }
    // Writes the meshes this process built into `dir`, one file each, named after their input.
    // Build takes a mesh from such a file in the generated-assets folder's "NavMeshes" when the
    // file's sources and settings are exactly the ones at hand. False when a file failed.
    static bool SaveBuilds(const std::string& dir);
    // Forgets the meshes this process built, as if it had just started.
    static void ForgetBuilds();
    int PolygonCount() const { return polygons_; }

    // The nearest point on the mesh within `maxDistance` (horizontal and vertical).
    bool SamplePosition(const glm::vec3& point, glm::vec3* onMesh, float maxDistance);
    // Corners of the straight path, start first; ends at the nearest reachable point when the
    // target cannot be reached. False when there is no mesh under either end.
    bool FindPath(const glm::vec3& from, const glm::vec3& to, std::vector<glm::vec3>* corners);

    // Agents register while enabled; Step moves them all by `dt` seconds.
    void AddAgent(NavMeshAgent* a);
    void RemoveAgent(NavMeshAgent* a);
    void Step(float dt);

private:
    void Clear();
    void Separate();
    // Takes `data` (made by Detour's builder) as the mesh; false and no mesh if it is refused.
    bool Load(unsigned char* data, int size, int polygons);

    NavMeshBuildSettings settings_;
    dtNavMesh* mesh_ = nullptr;
    dtNavMeshQuery* query_ = nullptr;
    std::unique_ptr<dtQueryFilter> filter_;
    ComponentRegistry<NavMeshAgent> agents_;  // enabled agents, in the order they were enabled
    int polygons_ = 0;
    bool dirty_ = true;
};

}  // namespace engine
