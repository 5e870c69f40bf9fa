/*
 * Answers which texture layer dominates at a world position. The constructors pick the terrain
 * data and Copy takes its weights once; a query then turns the position into map cells, finds the
 * heaviest layer in that cell and, for the texture, looks it up in the data's layer list. Weights
 * come from the copy, but position and size are read from the terrain at each query.
 */
#include "fpframework/utility/TerrainTextureDetector.h"

#include <algorithm>

namespace Korvane::Utility {

TerrainTextureDetector::TerrainTextureDetector() {
    if (engine::Terrain* active = engine::Terrain::activeTerrain()) terrainData = active->terrainData;
    Copy();
}

TerrainTextureDetector::TerrainTextureDetector(std::shared_ptr<engine::TerrainData> data)
    : terrainData(std::move(data)) {
    Copy();
}

TerrainTextureDetector::TerrainTextureDetector(engine::Terrain* t) : terrain(t) {
    if (t) terrainData = t->terrainData;
    Copy();
}

// Without data the counts stay 0, which makes GetActiveTextureId answer 0 before it touches the
// empty array.
void TerrainTextureDetector::Copy() {
    if (!terrainData) return;
    alphamapWidth = terrainData->AlphamapWidth();
    alphamapHeight = terrainData->AlphamapHeight();
    splatmapData = terrainData->GetAlphamaps(0, 0, alphamapWidth, alphamapHeight);
    size_t cells = static_cast<size_t>(alphamapWidth) * alphamapHeight;
    // The layer count follows from the array's length: 512 x 512 cells with 1048576 weights give
    // 4.
    numTextures = cells ? static_cast<int>(splatmapData.size() / cells) : 0;
    version = terrainData->Version();
}

glm::vec3 TerrainTextureDetector::ConvertToSplatMapCoordinate(const glm::vec3& world) const {
    engine::Terrain* t = terrain.Get() ? terrain.Get() : engine::Terrain::activeTerrain();
    if (!t || !t->terrainData) return glm::vec3(0.f);
    const engine::TerrainData& d = *t->terrainData;
    glm::vec3 at = t->GetPosition();
    // The offset from the terrain's corner as a share of its size, scaled to cells: 50 units into
    // a terrain 200 wide with 512 cells is cell 128. A zero size gives 0 instead of dividing.
    float x = d.size.x != 0.f ? (world.x - at.x) / d.size.x * d.AlphamapWidth() : 0.f;
    float z = d.size.z != 0.f ? (world.z - at.z) / d.size.z * d.AlphamapHeight() : 0.f;
    return {x, 0.f, z};
}

int TerrainTextureDetector::GetActiveTextureId(const glm::vec3& position) const {
    if (numTextures == 0 || alphamapWidth == 0 || alphamapHeight == 0) return 0;
    glm::vec3 c = ConvertToSplatMapCoordinate(position);
    // Outside the map reads its nearest edge cell.
    int row = std::clamp(static_cast<int>(c.z), 0, alphamapHeight - 1);
    int col = std::clamp(static_cast<int>(c.x), 0, alphamapWidth - 1);
    // Cells lie row after row with their layers side by side: row 2, column 3 of a map 4 wide with
    // 2 layers starts at (2 * 4 + 3) * 2 = 22.
    const float* cell = &splatmapData[(static_cast<size_t>(row) * alphamapWidth + col) * numTextures];
    int best = 0;
    float top = 0.f;
    for (int i = 0; i < numTextures; ++i)
        if (cell[i] > top) {
            top = cell[i];
            best = i;
        }
    return best;
}

std::shared_ptr<engine::Sprite> TerrainTextureDetector::GetActiveTexture(const glm::vec3& position) const {
    if (!terrainData || terrainData->terrainLayers.empty()) return nullptr;
    int id = GetActiveTextureId(position);
    // The id comes from the copied weights and the list from the current data, so an id beyond the
    // list yields no texture.
    if (id >= static_cast<int>(terrainData->terrainLayers.size())) return nullptr;
    return terrainData->terrainLayers[id].texture;
}

}  // namespace Korvane::Utility
