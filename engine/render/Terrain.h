// Terrain: flat ground at its object's position, `size` wide along x and z, whose look is a set of
// splat layers weighted per alpha-map cell. It draws the blend of the layers' colours and carries
// a box collider whose top is the surface. The terrain enabled most recently is the active one.
#pragma once
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

struct Sprite;
class Mesh;

struct TerrainLayer {
    std::string name;
    std::shared_ptr<Sprite> texture;
    glm::vec4 color{1.f};  // what the layer draws as
};

class TerrainData {
public:
    glm::vec3 size{1000.f, 0.f, 1000.f};  // x and z span; y unused (flat)
    std::vector<TerrainLayer> terrainLayers;

    // Sizes the alpha map; every weight starts at 0.
    void SetAlphamapResolution(int width, int height);
    int AlphamapWidth() const { return width_; }
    int AlphamapHeight() const { return height_; }
    int AlphamapLayers() const { return static_cast<int>(terrainLayers.size()); }
    // Weights indexed [row along z][column along x][layer]; out-of-range reads give 0.
    float Alpha(int z, int x, int layer) const;
    void SetAlpha(int z, int x, int layer, float weight);
    // A copy of the weights of a block, laid out [z][x][layer] in one run.
    std::vector<float> GetAlphamaps(int x, int z, int width, int height) const;
    // Bumped on every weight or resolution change, so drawers know to rebuild.
    uint64_t Version() const { return version_; }

private:
    int width_ = 0, height_ = 0;
    std::vector<float> alphas_;  // sized for the layers at the last resolution change
    int layersAtResize_ = 0;
    uint64_t version_ = 1;
};

class Terrain : public Component {
public:
    std::shared_ptr<TerrainData> terrainData;

    glm::vec3 GetPosition() const;
    // The active terrain, or none.
    static Terrain* activeTerrain();
    // Builds the drawn surface and the collider again from the data.
    void Rebuild();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    uint64_t builtVersion_ = 0;
};

}  // namespace engine
