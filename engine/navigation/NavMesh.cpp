/*
 * Builds a walkable mesh from the colliders under the scene's NavMeshSource objects, answers
 * position and path queries on it, and moves the agents. Build gathers triangles and looks for a
 * finished mesh in the process-wide cache, then in the baked files, and runs Recast only when both
 * miss. Each way ends in Load, which creates the Detour mesh and query. Queries build first when
 * the mesh is marked dirty, and a null query_ means there is no mesh. Each step moves the agents,
 * then pushes overlapping ones apart.
 */
#include "engine/navigation/NavMesh.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <unordered_map>

#include "engine/core/Application.h"
#include "engine/core/FindObjects.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshSource.h"
#include "engine/physics/Collider.h"

namespace engine {
namespace {
// These two limits size the stack arrays in FindPath; a longer route is cut off there.
constexpr int kMaxPathPolys = 256;
constexpr int kMaxCorners = 64;
// Build sets this flag on walkable polygons and Load makes the filter require it. It is also
// stored inside baked mesh data, so a new value needs a new kBakedVersion.
constexpr unsigned short kWalkFlag = 1;

// Recast's intermediate results, freed together.
struct BuildScratch {
    rcHeightfield* solid = rcAllocHeightfield();
    rcCompactHeightfield* compact = rcAllocCompactHeightfield();
    rcContourSet* contours = rcAllocContourSet();
    rcPolyMesh* poly = rcAllocPolyMesh();
    rcPolyMeshDetail* detail = rcAllocPolyMeshDetail();
    // Runs on every way out of Build, including the early returns.
    ~BuildScratch() {
        rcFreeHeightField(solid);
        rcFreeCompactHeightfield(compact);
        rcFreeContourSet(contours);
        rcFreePolyMesh(poly);
        rcFreePolyMeshDetail(detail);
    }
};
// The same sources and settings always give the same mesh, so a scene loaded again (every
// battle) takes the data of its earlier build instead of running Recast anew. Inputs are compared
// byte for byte; a few recent builds are kept for the whole process, and the build bakes the
// game's scenes' meshes into files that the first load of a process reads.
struct CachedBuild {
    // The first four fields are the key, the rest is the result. The areas hold one entry per
    // triangle, that is, per three indices.
    std::vector<glm::vec3> verts;
    std::vector<int> tris;
    std::vector<unsigned char> areas;
    NavMeshBuildSettings settings;
    std::vector<unsigned char> data;
    int polygons = 0;
};
constexpr size_t kCachedBuilds = 4;
// One cache shared by all NavMesh objects, created on first use. Nothing locks it, so building,
// saving and forgetting belong on one thread.
std::vector<CachedBuild>& BuildCache() {
    static std::vector<CachedBuild> cache;
    return cache;
}

template <class T>
bool SameBytes(const std::vector<T>& a, const std::vector<T>& b) {
    // The empty case is taken out first because data() may then be null, which memcmp must not be
    // given.
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0);
}

// A setting that newly affects the build must be added here and in PutSettings, or a mesh made
// with another value would be taken as a match.
bool SameSettings(const NavMeshBuildSettings& a, const NavMeshBuildSettings& b) {
    return a.cellSize == b.cellSize && a.cellHeight == b.cellHeight && a.agentHeight == b.agentHeight &&
           a.agentRadius == b.agentRadius && a.agentMaxClimb == b.agentMaxClimb &&
           a.agentMaxSlope == b.agentMaxSlope && a.maxCells == b.maxCells;
}

// The result points into the cache and is good only until Remember or ForgetBuilds changes it.
const CachedBuild* FindBuild(const std::vector<glm::vec3>& verts, const std::vector<int>& tris,
                             const std::vector<unsigned char>& areas, const NavMeshBuildSettings& s) {
    for (const CachedBuild& b : BuildCache())
        if (SameSettings(b.settings, s) && SameBytes(b.verts, verts) && SameBytes(b.tris, tris) &&
            SameBytes(b.areas, areas))
            return &b;
    return nullptr;
}

void Remember(CachedBuild build) {
    auto& cache = BuildCache();
    // The oldest entry goes, however recently it was used: with A, B, C, D held, adding E drops A.
    if (cache.size() == kCachedBuilds) cache.erase(cache.begin());
    cache.push_back(std::move(build));
}

// Baked files: a header, the settings, then the sources and the mesh data as they are in memory.
// The version goes up whenever the build's steps or their parameters change.
constexpr char kBakedMagic[4] = {'N', 'A', 'V', 'B'};
constexpr uint32_t kBakedVersion = 1;

void PutBytes(std::string& out, const void* p, size_t n) { out.append(static_cast<const char*>(p), n); }
template <class T>
void Put(std::string& out, const T& v) {
    // Values go out in the machine's own byte order and sizes, so a file suits only platforms that
    // share them.
    PutBytes(out, &v, sizeof v);
}
// Written field by field, so that no padding bytes of the struct get into the file or the hash.
void PutSettings(std::string& out, const NavMeshBuildSettings& s) {
    Put(out, s.cellSize);
    Put(out, s.cellHeight);
    Put(out, s.agentHeight);
    Put(out, s.agentRadius);
    Put(out, s.agentMaxClimb);
    Put(out, s.agentMaxSlope);
    Put(out, static_cast<int64_t>(s.maxCells));
}

// What a baked file starts with: it names the format, the settings and the sources' sizes.
std::string BakedHead(const NavMeshBuildSettings& s, size_t verts, size_t tris, size_t areas) {
    std::string out;
    PutBytes(out, kBakedMagic, sizeof kBakedMagic);
    Put(out, kBakedVersion);
    PutSettings(out, s);
    Put(out, static_cast<uint32_t>(verts));
    Put(out, static_cast<uint32_t>(tris));
    Put(out, static_cast<uint32_t>(areas));
    return out;
}

// The name is a hash of the settings and all source bytes. It only finds the candidate file;
// ReadBaked compares the full content, so two inputs with the same hash cannot be given each
// other's mesh.
std::string BakedName(const std::vector<glm::vec3>& verts, const std::vector<int>& tris,
                      const std::vector<unsigned char>& areas, const NavMeshBuildSettings& s) {
    std::string key;
    PutSettings(key, s);
    PutBytes(key, verts.data(), verts.size() * sizeof(glm::vec3));
    PutBytes(key, tris.data(), tris.size() * sizeof(int));
    PutBytes(key, areas.data(), areas.size());
    uint64_t h = 14695981039346656037ull;  // FNV-1a
    for (unsigned char c : key) h = (h ^ c) * 1099511628211ull;
    char name[32];
    // Padded to 16 digits: a hash of 0xab gives 00000000000000ab.navmesh.
    std::snprintf(name, sizeof name, "%016llx.navmesh", static_cast<unsigned long long>(h));
    return name;
}

// The order here is the one ReadBaked walks through: head, data size, polygon count, vertices,
// indices, areas, mesh data. Both must change together.
std::string BakedBytes(const CachedBuild& b) {
    std::string out = BakedHead(b.settings, b.verts.size(), b.tris.size(), b.areas.size());
    Put(out, static_cast<uint32_t>(b.data.size()));
    Put(out, static_cast<int32_t>(b.polygons));
    PutBytes(out, b.verts.data(), b.verts.size() * sizeof(glm::vec3));
    PutBytes(out, b.tris.data(), b.tris.size() * sizeof(int));
    PutBytes(out, b.areas.data(), b.areas.size());
    PutBytes(out, b.data.data(), b.data.size());
    return out;
}

std::optional<std::string> ReadAll(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The baked build for exactly these sources and settings, or nothing.
std::optional<CachedBuild> ReadBaked(const std::vector<glm::vec3>& verts, const std::vector<int>& tris,
                                     const std::vector<unsigned char>& areas, const NavMeshBuildSettings& s) {
    const std::string dir = Application::GeneratedDir();
    if (dir.empty()) return std::nullopt;
    auto file = ReadAll(dir + "/NavMeshes/" + BakedName(verts, tris, areas, s));
    if (!file) return std::nullopt;
    // The expected head is made from the caller's input, so one comparison covers format, version,
    // settings and source sizes.
    const std::string head = BakedHead(s, verts.size(), tris.size(), areas.size());
    const size_t counts = head.size();
    uint32_t dataSize = 0;
    int32_t polygons = 0;
    // The length is tested first, so that the two copies below stay inside the file.
    if (file->size() < counts + sizeof dataSize + sizeof polygons || file->compare(0, counts, head) != 0)
        return std::nullopt;
    std::memcpy(&dataSize, file->data() + counts, sizeof dataSize);
    std::memcpy(&polygons, file->data() + counts + sizeof dataSize, sizeof polygons);
    size_t at = counts + sizeof dataSize + sizeof polygons;
    const size_t vb = verts.size() * sizeof(glm::vec3), tb = tris.size() * sizeof(int);
    // The exact length refuses cut or extended files before the sources are compared. Four
    // vertices and two triangles, for example, take 48 + 24 + 2 bytes ahead of the mesh data.
    if (dataSize == 0 || polygons <= 0 || file->size() != at + vb + tb + areas.size() + dataSize ||
        std::memcmp(file->data() + at, verts.data(), vb) != 0 ||
        std::memcmp(file->data() + at + vb, tris.data(), tb) != 0 ||
        std::memcmp(file->data() + at + vb + tb, areas.data(), areas.size()) != 0)
        return std::nullopt;
    at += vb + tb + areas.size();
    const auto* data = reinterpret_cast<const unsigned char*>(file->data() + at);
    return CachedBuild{verts, tris, areas, s, std::vector<unsigned char>(data, data + dataSize), polygons};
}
}  // namespace

NavMesh::NavMesh() : filter_(std::make_unique<dtQueryFilter>()) {}

NavMesh::~NavMesh() { Clear(); }

void NavMesh::Clear() {
    // The query refers to the mesh and is freed first. Detour accepts null in both calls, so
    // clearing twice does no harm.
    dtFreeNavMeshQuery(query_);
    dtFreeNavMesh(mesh_);
    query_ = nullptr;
    mesh_ = nullptr;
    polygons_ = 0;
}

void NavMesh::SceneLoaded(Scene&) {
    if (dirty_) Build();
}

void NavMesh::EnsureBuilt() {
    if (dirty_) Build();
}

bool NavMesh::Build() {
    // Cleared up front, so that a failed build is not tried again by every query until the mesh is
    // marked dirty anew.
    dirty_ = false;
    Clear();
    std::vector<glm::vec3> verts;
    std::vector<int> tris;
    std::vector<unsigned char> areas;
    // Slopes are compared as cosines: at a limit of 45 degrees, a unit normal needs a vertical
    // part of at least 0.707.
    float walkCos = std::cos(glm::radians(settings_.agentMaxSlope));
    for (NavMeshSource* src : FindObjectsOfType<NavMeshSource>()) {
        if (!src->IsActiveAndEnabled()) continue;
        bool walkable = src->GetKind() == NavMeshSource::Kind::Walkable;
        for (Collider* c : src->GetGameObject()->GetComponentsInChildren<Collider>()) {
            if (!c->IsActiveAndEnabled() || c->IsTrigger()) continue;
            // Each collider appends to the shared lists; starting at its first new index gives
            // every triangle exactly one area.
            size_t first = tris.size();
            c->AppendTriangles(verts, tris);
            for (size_t i = first; i + 2 < tris.size(); i += 3) {
                glm::vec3 a = verts[tris[i]], b = verts[tris[i + 1]], d = verts[tris[i + 2]];
                glm::vec3 n = glm::cross(b - a, d - a);
                float len = glm::length(n);
                // The absolute value accepts either winding. A triangle without area has length 0
                // and is never walkable, which also avoids a division by zero.
                bool flat = len > 0 && std::abs(n.y) / len >= walkCos;
                // Triangles that cannot be walked on stay in the input, because they still take up
                // space as obstacles.
                areas.push_back(walkable && flat ? RC_WALKABLE_AREA : RC_NULL_AREA);
            }
        }
    }
    // This also stops an empty scene, so verts[0] exists below.
    if (std::find(areas.begin(), areas.end(), RC_WALKABLE_AREA) == areas.end()) return false;

    const NavMeshBuildSettings& s = settings_;
    rcConfig cfg{};
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    rcCalcBounds(&verts[0].x, static_cast<int>(verts.size()), cfg.bmin, cfg.bmax);
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
    // Multiplied as doubles, since 100000 x 100000 cells would overflow an int.
    double cells = static_cast<double>(cfg.width) * cfg.height;
    if (cells > static_cast<double>(s.maxCells)) {
        // The cell count falls with the square of the cell size, hence the root: four times too
        // many cells doubles the size, say from 0.2 to 0.4.
        cfg.cs *= static_cast<float>(std::sqrt(cells / static_cast<double>(s.maxCells)));
        rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
        Log::Warning("nav mesh: area too large for the cell size, using " + std::to_string(cfg.cs));
    }
    cfg.walkableSlopeAngle = s.agentMaxSlope;
    // Height and radius round up and climb rounds down, so the grid never flatters the agent. With
    // cells of 0.3, a height of 2 becomes 7 cells and a climb of 0.4 becomes 1.
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
    // Twelve agent diameters, in cells: a radius of 0.5 and cells of 0.2 give 60.
    cfg.maxEdgeLen = static_cast<int>(12.f * s.agentRadius * 2.f / cfg.cs);
    cfg.maxSimplificationError = 1.3f;
    // Both areas are cell counts: isolated regions below 64 cells are dropped, and those below 400
    // are merged into neighbours where possible.
    cfg.minRegionArea = 8 * 8;
    cfg.mergeRegionArea = 20 * 20;
    // Detour polygons hold at most six vertices.
    cfg.maxVertsPerPoly = 6;
    // The detail distances are in world units, unlike the cell counts above.
    cfg.detailSampleDist = 6.f * cfg.cs;
    cfg.detailSampleMaxError = cfg.ch;

    // The key holds the settings as given; a coarsened cell size follows from them and the
    // vertices, so it needs no place of its own.
    const CachedBuild* hit = FindBuild(verts, tris, areas, s);
    if (!hit)
        if (auto baked = ReadBaked(verts, tris, areas, s)) {
            Remember(std::move(*baked));
            // Remember appends, so the new entry is the last one.
            hit = &BuildCache().back();
        }
    if (hit) {
        // Detour will free this block itself, so it must come from dtAlloc and be separate from
        // the cache's copy.
        auto* copy = static_cast<unsigned char*>(dtAlloc(static_cast<int>(hit->data.size()), DT_ALLOC_PERM));
        std::memcpy(copy, hit->data.data(), hit->data.size());
        return Load(copy, static_cast<int>(hit->data.size()), hit->polygons);
    }

    rcContext ctx(false);
    BuildScratch b;
    int nv = static_cast<int>(verts.size()), nt = static_cast<int>(tris.size() / 3);
    // Each step feeds on the one before it; the first failure skips the rest.
    bool ok =
        rcCreateHeightfield(&ctx, *b.solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch) &&
        rcRasterizeTriangles(&ctx, &verts[0].x, nv, tris.data(), areas.data(), nt, *b.solid,
                             cfg.walkableClimb);
    if (ok) {
        // The filters change which spans of the solid field are walkable, so they must run before
        // the compact field is made from it.
        rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *b.solid);
        rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *b.solid);
        rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *b.solid);
        // Shrinking the area by the agent's radius lets path queries treat the agent as a point.
        ok = rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *b.solid, *b.compact) &&
             rcErodeWalkableArea(&ctx, cfg.walkableRadius, *b.compact) &&
             rcBuildDistanceField(&ctx, *b.compact) &&
             rcBuildRegions(&ctx, *b.compact, 0, cfg.minRegionArea, cfg.mergeRegionArea) &&
             rcBuildContours(&ctx, *b.compact, cfg.maxSimplificationError, cfg.maxEdgeLen, *b.contours) &&
             rcBuildPolyMesh(&ctx, *b.contours, cfg.maxVertsPerPoly, *b.poly) &&
             rcBuildPolyMeshDetail(&ctx, *b.poly, *b.compact, cfg.detailSampleDist, cfg.detailSampleMaxError,
                                   *b.detail);
    }
    if (!ok || b.poly->npolys == 0) {
        Log::Warning("nav mesh: nothing walkable after the build");
        return false;
    }
    // The query filter goes by flags, not areas; a polygon left at 0 is invisible to every query.
    for (int i = 0; i < b.poly->npolys; ++i)
        b.poly->flags[i] = b.poly->areas[i] == RC_WALKABLE_AREA ? kWalkFlag : 0;

    dtNavMeshCreateParams p{};
    p.verts = b.poly->verts;
    p.vertCount = b.poly->nverts;
    p.polys = b.poly->polys;
    p.polyAreas = b.poly->areas;
    p.polyFlags = b.poly->flags;
    p.polyCount = b.poly->npolys;
    p.nvp = b.poly->nvp;
    p.detailMeshes = b.detail->meshes;
    p.detailVerts = b.detail->verts;
    p.detailVertsCount = b.detail->nverts;
    p.detailTris = b.detail->tris;
    p.detailTriCount = b.detail->ntris;
    // Detour takes these in world units, so they come from the settings and not from the rounded
    // cell counts.
    p.walkableHeight = s.agentHeight;
    p.walkableRadius = s.agentRadius;
    p.walkableClimb = s.agentMaxClimb;
    rcVcopy(p.bmin, b.poly->bmin);
    rcVcopy(p.bmax, b.poly->bmax);
    p.cs = cfg.cs;
    p.ch = cfg.ch;
    // The tree speeds up finding polygons near a point.
    p.buildBvTree = true;
    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&p, &data, &size)) {
        Log::Warning("nav mesh: the mesh data could not be made");
        return false;
    }
    // The cache copies the mesh data before Load gives the block to Detour. The source lists are
    // moved away and must not be used after this.
    Remember({std::move(verts), std::move(tris), std::move(areas), s,
              std::vector<unsigned char>(data, data + size), b.poly->npolys});
    return Load(data, size, b.poly->npolys);
}

// Saves the builds the cache holds at this moment, at most kCachedBuilds, so older ones must be
// saved before they are dropped. One failure does not stop the others.
bool NavMesh::SaveBuilds(const std::string& dir) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::create_directories(dir, ec);
    bool ok = true;
    for (const CachedBuild& b : BuildCache()) {
        const fs::path file = fs::path(dir) / BakedName(b.verts, b.tris, b.areas, b.settings);
        const std::string bytes = BakedBytes(b);
        // Unchanged files are left alone, so a rebuild touches nothing that did not change; a
        // changed one is replaced whole through a temporary file.
        if (ReadAll(file.string()) == bytes) continue;
        fs::path tmp = file;
        tmp += ".tmp";
        bool written = false;
        {
            std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
            out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
            // Flushing inside the scope brings write errors out before the rename; the end of the
            // scope closes the file.
            written = static_cast<bool>(out.flush());
        }
        if (written) fs::rename(tmp, file, ec);
        if (!written || ec) {
            fs::remove(tmp, ec);
            ok = false;
        }
    }
    return ok;
}

// Meshes already loaded are not affected, as each has its own copy of the data.
void NavMesh::ForgetBuilds() { BuildCache().clear(); }

// Takes over the data block whether it succeeds or not; callers must not free it.
bool NavMesh::Load(unsigned char* data, int size, int polygons) {
    mesh_ = dtAllocNavMesh();
    if (dtStatusFailed(mesh_->init(data, size, DT_TILE_FREE_DATA))) {
        // A failed init has not taken the block, so it is freed here. After a successful one the
        // mesh owns it, and Clear alone is enough.
        dtFree(data);
        Clear();
        return false;
    }
    query_ = dtAllocNavMeshQuery();
    // The number limits how many nodes one path search can hold.
    if (dtStatusFailed(query_->init(mesh_, 4096))) {
        Clear();
        return false;
    }
    filter_->setIncludeFlags(kWalkFlag);
    polygons_ = polygons;
    return true;
}

bool NavMesh::SamplePosition(const glm::vec3& point, glm::vec3* onMesh, float maxDistance) {
    EnsureBuilt();
    if (!query_) return false;
    // Half the size of the search box on each axis.
    float ext[3] = {maxDistance, maxDistance, maxDistance};
    dtPolyRef ref = 0;
    glm::vec3 nearest;
    // Finding nothing is not an error for Detour; the reference just stays 0 and the nearest point
    // must not be read.
    if (dtStatusFailed(query_->findNearestPoly(&point.x, ext, filter_.get(), &ref, &nearest.x)) || !ref)
        return false;
    // The box reaches further at its corners than the distance allows: with a limit of 1, an
    // offset of (0.9, 0, 0.9) is inside it but 1.27 away.
    if (glm::length(nearest - point) > maxDistance) return false;
    if (onMesh) *onMesh = nearest;
    return true;
}

// Snaps both ends to the mesh, finds the chain of polygons between them, then pulls the line
// through that chain tight into corners.
bool NavMesh::FindPath(const glm::vec3& from, const glm::vec3& to, std::vector<glm::vec3>* corners) {
    EnsureBuilt();
    if (!query_) return false;
    // How far an end may lie off the mesh: a radius of 0.5 and a height of 2 allow 2 units
    // sideways and 4 up or down.
    const float r = std::max(settings_.agentRadius, settings_.cellSize) * 4.f;
    float ext[3] = {r, settings_.agentHeight * 2.f, r};
    dtPolyRef startRef = 0, endRef = 0;
    glm::vec3 start, end;
    query_->findNearestPoly(&from.x, ext, filter_.get(), &startRef, &start.x);
    query_->findNearestPoly(&to.x, ext, filter_.get(), &endRef, &end.x);
    // The references start at 0, so this also catches a failed search.
    if (!startRef || !endRef) return false;
    dtPolyRef polys[kMaxPathPolys];
    int count = 0;
    if (dtStatusFailed(query_->findPath(startRef, endRef, &start.x, &end.x, filter_.get(), polys, &count,
                                        kMaxPathPolys)) ||
        count == 0)
        return false;
    // Detour returns a partial chain when the goal cannot be reached or the chain is too long. The
    // path then ends at the closest point of its last polygon and still counts as found, so a
    // caller that needs the exact goal must compare the last corner.
    if (polys[count - 1] != endRef) query_->closestPointOnPoly(polys[count - 1], &end.x, &end.x, nullptr);
    float pts[kMaxCorners * 3];
    int n = 0;
    query_->findStraightPath(&start.x, &end.x, polys, count, pts, nullptr, nullptr, &n, kMaxCorners);
    // Callers may pass null to ask only whether there is a path.
    if (corners) {
        corners->clear();
        for (int i = 0; i < n; ++i) corners->push_back({pts[i * 3], pts[i * 3 + 1], pts[i * 3 + 2]});
    }
    return n > 0;
}

void NavMesh::AddAgent(NavMeshAgent* a) { agents_.Add(a); }

void NavMesh::RemoveAgent(NavMeshAgent* a) { agents_.Remove(a); }

void NavMesh::Step(float dt) {
    // Agents may be disabled by what a step triggers; the walk is over handles.
    agents_.ForEachEnabled([dt](NavMeshAgent& a) { a.Step(dt); });
    // Runs after every agent has moved, so that overlaps are measured between positions of the
    // same step.
    Separate();
}

void NavMesh::Separate() {
    // Pairs of avoiding agents closer than their radii, found through a grid of cells as wide as
    // the largest pair distance; each overlap is taken out by the moving side(s).
    std::vector<NavMeshAgent*> list;
    float reach = 0.f;
    for (NavMeshAgent* a : agents_.Items())
        if (a->Avoidance() && a->IsOnNavMesh()) {
            list.push_back(a);
            // Twice the largest radius is at least the sum of any two: radii of 0.5 and 1 give a
            // reach of 2 for a pair distance of 1.5. Touching agents are thus at most one cell
            // apart on each axis.
            reach = std::max(reach, a->Radius() * 2.f);
        }
    // The second test keeps the cell division below from dividing by zero.
    if (list.size() < 2 || reach <= 0.f) return;
    std::unordered_map<int64_t, std::vector<size_t>> grid;
    auto cell = [reach](const glm::vec3& p, int dx, int dz) {
        // Rounding down keeps cells equally wide around the origin; truncation would put -0.5 and
        // 0.5 into the same one.
        int64_t x = static_cast<int64_t>(std::floor(p.x / reach)) + dx;
        int64_t z = static_cast<int64_t>(std::floor(p.z / reach)) + dz;
        // x fills the upper half of the key and z the lower. Without the mask, a negative z would
        // flip the bits of x.
        return (x << 32) ^ (z & 0xffffffff);
    };
    for (size_t i = 0; i < list.size(); ++i) grid[cell(list[i]->NextPosition(), 0, 0)].push_back(i);
    // Pushes are summed here and applied at the end, so every pair is measured from unmoved
    // positions.
    std::vector<glm::vec3> push(list.size(), glm::vec3(0.f));
    for (size_t i = 0; i < list.size(); ++i) {
        glm::vec3 pi = list[i]->NextPosition();
        for (int dx = -1; dx <= 1; ++dx)
            for (int dz = -1; dz <= 1; ++dz) {
                auto it = grid.find(cell(pi, dx, dz));
                if (it == grid.end()) continue;
                for (size_t j : it->second) {
                    // Handles each pair once and skips the agent itself.
                    if (j <= i) continue;
                    glm::vec3 d = list[j]->NextPosition() - pi;
                    // Distance is measured on the ground plane only.
                    d.y = 0.f;
                    float dist = glm::length(d);
                    float want = list[i]->Radius() + list[j]->Radius();
                    if (dist >= want) continue;
                    // Agents on the same spot have no direction between them, so the x axis is
                    // used.
                    glm::vec3 dir = dist > 1e-4f ? d / dist : glm::vec3(1.f, 0.f, 0.f);
                    float overlap = want - dist;
                    bool mi = list[i]->Velocity() != glm::vec3(0.f),
                         mj = list[j]->Velocity() != glm::vec3(0.f);
                    // Two standing agents are left as they are, even when they overlap.
                    if (!mi && !mj) continue;
                    // Two movers take half each and a lone mover takes it all: with an overlap of
                    // 0.2, that is 0.1 each or 0.2 for the one.
                    float si = mi && mj ? 0.5f : (mi ? 1.f : 0.f);
                    // Movers also step to their right, so that two meeting head-on, or one
                    // behind a standing agent, get past instead of pressing forever.
                    auto right = [](const glm::vec3& v) {
                        // Facing along +z, the vector (0, 0, 1) turns into (1, 0, 0). A standing
                        // agent gets no sideways part.
                        glm::vec3 r(v.z, 0.f, -v.x);
                        float l = glm::length(r);
                        return l > 1e-4f ? r / l : r;
                    };
                    push[i] += (-dir + right(list[i]->Velocity())) * overlap * si;
                    push[j] += (dir + right(list[j]->Velocity())) * overlap * (1.f - si);
                }
            }
    }
    for (size_t i = 0; i < list.size(); ++i)
        if (push[i] != glm::vec3(0.f)) list[i]->Nudge(push[i]);
}

void NavMesh::AfterUpdate() {
    if (agents_.Size() > 0) Step(Time::DeltaTime());
}

}  // namespace engine
