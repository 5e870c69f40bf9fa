// TerrainTextureDetector: which splat layer of a terrain weighs most at a world position. Holds a
// copy of the terrain's whole alpha map, taken when it is made.
#pragma once
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/render/Terrain.h"

namespace Korvane::Utility {

class TerrainTextureDetector {
public:
    // The active terrain's data, converted with the active terrain.
    TerrainTextureDetector();
    explicit TerrainTextureDetector(std::shared_ptr<engine::TerrainData> terrainData);
    // That terrain's data, converted with that terrain's own position and size.
    explicit TerrainTextureDetector(engine::Terrain* terrain);

    std::shared_ptr<engine::Sprite> GetActiveTexture(const glm::vec3& position) const;
    // The first layer of the highest weight (ties keep the lower index); 0 when all are 0.
    int GetActiveTextureId(const glm::vec3& position) const;
    glm::vec3 ConvertToSplatMapCoordinate(const glm::vec3& worldPosition) const;

    const std::shared_ptr<engine::TerrainData>& TerrainData() const { return terrainData; }
    uint64_t DataVersion() const { return version; }

private:
    void Copy();

    std::shared_ptr<engine::TerrainData> terrainData;
    engine::Ref<engine::Terrain> terrain;  // none: convert with the active terrain
    int alphamapWidth = 0;
    int alphamapHeight = 0;
    std::vector<float> splatmapData;  // [z][x][layer]
    int numTextures = 0;
    uint64_t version = 0;
};

}  // namespace Korvane::Utility
