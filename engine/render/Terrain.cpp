/*
 * Stores splat weights per ground cell and turns them into a coloured mesh and a box collider on
 * the terrain's own object. Each weight or resolution change raises the data's version, and
 * enabling a terrain compares it with the version last built to decide on a rebuild. Changes made
 * while the terrain stays enabled show after a call to Rebuild. A shared list in enable order
 * answers which terrain is active.
 */
#include "engine/render/Terrain.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

namespace engine {
namespace {
constexpr float kColliderDepth = 100.f;  // the slab under the surface, so fast falls still land

// Weak handles: a world reset may free terrains without disabling them first.
std::vector<Ref<Terrain>>& EnabledTerrains() {
    static std::vector<Ref<Terrain>> list;
    return list;
}
void Forget(const Terrain* t) {
    auto& list = EnabledTerrains();
    // Removes `t` together with handles whose terrain is gone; with a null `t` it just clears out
    // the dead ones.
    list.erase(std::remove_if(list.begin(), list.end(),
                              [t](const Ref<Terrain>& r) { return !r.Get() || r.Get() == t; }),
               list.end());
}
}  // namespace

void TerrainData::SetAlphamapResolution(int width, int height) {
    width_ = std::max(width, 0);
    height_ = std::max(height, 0);
    // The layer count is frozen here as the stride of the weight array. Layers added to
    // terrainLayers afterwards read as weight 0, and writes to them are ignored, until the next
    // resize.
    layersAtResize_ = AlphamapLayers();
    alphas_.assign(static_cast<size_t>(width_) * height_ * layersAtResize_, 0.f);
    ++version_;
}

float TerrainData::Alpha(int z, int x, int layer) const {
    if (z < 0 || z >= height_ || x < 0 || x >= width_ || layer < 0 || layer >= layersAtResize_) return 0.f;
    // With a width of 4 and 3 layers, z 2, x 1, layer 2 is element (2 * 4 + 1) * 3 + 2 = 29.
    return alphas_[(static_cast<size_t>(z) * width_ + x) * layersAtResize_ + layer];
}

void TerrainData::SetAlpha(int z, int x, int layer, float weight) {
    if (z < 0 || z >= height_ || x < 0 || x >= width_ || layer < 0 || layer >= layersAtResize_) return;
    alphas_[(static_cast<size_t>(z) * width_ + x) * layersAtResize_ + layer] = weight;
    ++version_;
}

std::vector<float> TerrainData::GetAlphamaps(int x, int z, int width, int height) const {
    std::vector<float> out;
    out.reserve(static_cast<size_t>(std::max(width, 0)) * std::max(height, 0) * layersAtResize_);
    // Cells outside the map come back as 0, so the block keeps its full width and the caller's
    // indexing holds.
    for (int row = z; row < z + height; ++row)
        for (int col = x; col < x + width; ++col)
            for (int l = 0; l < layersAtResize_; ++l) out.push_back(Alpha(row, col, l));
    return out;
}

glm::vec3 Terrain::GetPosition() const { return GetTransform()->Position(); }

Terrain* Terrain::activeTerrain() {
    Forget(nullptr);
    return EnabledTerrains().empty() ? nullptr : EnabledTerrains().back().Get();
}

void Terrain::Awake() { Rebuild(); }

void Terrain::OnEnable() {
    // Taking the terrain out first keeps it in the list once and moves it to the end, which makes
    // it the active one. When it is disabled, the one enabled before it takes over.
    Forget(this);
    EnabledTerrains().emplace_back(this);
    // Catches data that was assigned or edited since the last build. builtVersion_ starts at 0 and
    // data versions at 1, so data that was not built yet differs too.
    if (terrainData && terrainData->Version() != builtVersion_) Rebuild();
}

void Terrain::OnDisable() { Forget(this); }

void Terrain::OnDestroy() { OnDisable(); }

void Terrain::Rebuild() {
    if (!terrainData) return;
    const TerrainData& d = *terrainData;
    builtVersion_ = d.Version();
    GameObject* go = GetGameObject();
    // One quad per alpha-map cell, coloured by the cell's blend of layer colours.
    auto mesh = std::make_shared<Mesh>();
    mesh->name = "Terrain";
    // Data without an alpha map still gets one quad over the whole size, drawn in the grey used
    // for unweighted cells.
    int w = std::max(d.AlphamapWidth(), 1), h = std::max(d.AlphamapHeight(), 1);
    float cx = d.size.x / w, cz = d.size.z / h;
    for (int z = 0; z < h; ++z)
        for (int x = 0; x < w; ++x) {
            glm::vec4 color{0.f};
            float total = 0.f;
            for (int l = 0; l < d.AlphamapLayers(); ++l) {
                float a = d.Alpha(z, x, l);
                color += d.terrainLayers[l].color * a;
                total += a;
            }
            // Dividing by the total lets weights have any positive sum: weights 1 and 3 blend a
            // quarter of one colour with three quarters of the other.
            color = total > 0.f ? color / total : glm::vec4(0.5f, 0.5f, 0.5f, 1.f);
            color.a = 1.f;
            // Each cell has its own four vertices, so its colour stays flat instead of blending
            // into its neighbours.
            auto base = static_cast<uint32_t>(mesh->vertices.size());
            for (glm::vec2 corner : {glm::vec2(0, 0), glm::vec2(0, 1), glm::vec2(1, 1), glm::vec2(1, 0)}) {
                Vertex v;
                v.position = {(x + corner.x) * cx, 0.f, (z + corner.y) * cz};
                v.uv = {(x + corner.x) / w, (z + corner.y) / h};
                v.color = color;
                mesh->vertices.push_back(v);
            }
            // Two triangles wound so that their right-handed normals point up, along +Y.
            for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) mesh->indices.push_back(base + i);
        }
    mesh->RecalculateBounds();
    // Existing components are reused, so repeated rebuilds do not stack renderers or colliders,
    // and a material already set is kept.
    auto* renderer = go->GetComponent<MeshRenderer>();
    if (!renderer) renderer = go->AddComponent<MeshRenderer>();
    renderer->SetMesh(mesh);
    if (!renderer->GetMaterial()) renderer->SetMaterial(Material::Create(Shaders::Lit));
    auto* box = go->GetComponent<BoxCollider>();
    if (!box) box = go->AddComponent<BoxCollider>();
    box->SetSize({d.size.x, kColliderDepth, d.size.z});
    // The object's position is a corner of the ground, so the box is centred half the size along x
    // and z. Half the depth down puts its top face at local y 0.
    box->SetCenter({d.size.x / 2, -kColliderDepth / 2, d.size.z / 2});
}

}  // namespace engine
