/*
 * Turns the scene into a FrameData and passes it to the installed backend. BuildFrame gathers the
 * drawable components once, then fills one pass per camera: meshes and sprites are culled against
 * that camera's frustum, and particles, trails and debug lines are built into pooled meshes facing
 * it. Transparent items are sorted at the end of each pass, and the overlay sources add their
 * quads after the last camera. Render skips all of this when the backend wants no frames, and
 * LastStats then builds a frame on demand. Draw items hold plain pointers into the scene and the
 * mesh pool, so a frame must be used before the next BuildFrame.
 */
#include "engine/render/RenderService.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/DebugLines.h"
#include "engine/render/ImageEffect.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"

namespace engine {
namespace {

// Non-owning pointers, collected once per frame and shared by all camera passes.
struct Gathered {
    std::vector<MeshRenderer*> meshes;
    std::vector<SpriteRenderer*> sprites;
    std::vector<BlobShadow*> shadows;
    std::vector<ParticleSystem*> particles;
    std::vector<TrailRenderer*> trails;
    std::vector<Camera*> cameras;
    std::vector<Light*> lights;
};

// From the registries, in creation order, rather than a type test on every component.
template <class T>
void GatherDrawn(std::vector<T*>& out) {
    // Components being destroyed can still be registered, so they are filtered out here along with
    // the inactive ones.
    out.clear();
    for (T* t : World::Get().Registry<T>().Items())
        if (!t->IsDestroying() && t->IsActiveAndEnabled()) out.push_back(t);
}

void Gather(Gathered& g) {
    GatherDrawn(g.meshes);
    GatherDrawn(g.sprites);
    GatherDrawn(g.shadows);
    GatherDrawn(g.particles);
    GatherDrawn(g.trails);
    GatherDrawn(g.cameras);
    GatherDrawn(g.lights);
    // Lower depth renders first; the stable sort keeps cameras of equal depth in creation order.
    std::stable_sort(g.cameras.begin(), g.cameras.end(),
                     [](Camera* a, Camera* b) { return a->depth < b->depth; });
}

// Planes of the view frustum from a view-projection matrix, each (normal, d) with inside >= 0.
struct Frustum {
    glm::vec4 planes[6];
    explicit Frustum(const glm::mat4& m) {
        // GLM stores columns, so after the transpose t[i] is row i of the matrix. A point is
        // inside when -w <= x, y, z <= w in clip space, and each plane is one of those six
        // inequalities, such as w + x >= 0 for t[3] + t[0].
        glm::mat4 t = glm::transpose(m);
        planes[0] = t[3] + t[0];
        planes[1] = t[3] - t[0];
        planes[2] = t[3] + t[1];
        planes[3] = t[3] - t[1];
        planes[4] = t[3] + t[2];
        planes[5] = t[3] - t[2];
        // Dividing by the normal's length makes the plane equation give a true distance, which
        // SphereVisible needs to compare with a radius.
        for (auto& p : planes) p /= glm::length(glm::vec3(p));
    }
    // Rejects a sphere only when it lies wholly behind one plane: at signed distance -3 a radius
    // of 2 is culled and a radius of 4 is kept. A sphere near a frustum corner can pass while
    // being out of view, which costs a draw but loses nothing visible.
    bool SphereVisible(const glm::vec3& c, float r) const {
        for (const auto& p : planes)
            if (glm::dot(glm::vec3(p), c) + p.w < -r) return false;
        return true;
    }
};

// Each layer is one bit of the camera's mask: layer 3 is drawn when bit 3 (value 8) is set.
bool LayerVisible(const Camera* cam, const Component* c) {
    int layer = c->GetGameObject()->Layer();
    return (cam->cullingMask >> layer) & 1u;
}

// The right and up vectors are half extents, so the quad spans twice their length around its
// centre.
void AddBillboard(Mesh& m, const glm::vec3& c, const glm::vec3& right, const glm::vec3& up,
                  const glm::vec4& color) {
    // Taken before the vertices are added, so the indices refer to this quad: with 8 vertices
    // present the triangles are 8, 9, 10 and 8, 10, 11.
    auto base = static_cast<uint32_t>(m.vertices.size());
    m.vertices.push_back({c - right - up, {0, 0, -1}, {0, 0}, color});
    m.vertices.push_back({c + right - up, {0, 0, -1}, {1, 0}, color});
    m.vertices.push_back({c + right + up, {0, 0, -1}, {1, 1}, color});
    m.vertices.push_back({c - right + up, {0, 0, -1}, {0, 1}, color});
    m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

// A ribbon through the trail's points, turned to face the camera, widest and newest at the head.
void BuildTrail(Mesh& m, const TrailRenderer& t, const glm::vec3& eye) {
    const auto& pts = t.Points();
    size_t n = pts.size();
    for (size_t i = 0; i < n; ++i) {
        glm::vec3 p = pts[i].position;
        // The direction runs from the previous point to the next one, clamped at both ends, which
        // smooths the ribbon at bends.
        glm::vec3 along = pts[std::min(i + 1, n - 1)].position - pts[i > 0 ? i - 1 : 0].position;
        glm::vec3 side = glm::cross(along, eye - p);
        float len = glm::length(side);
        // Repeated points, or a trail pointing straight at the eye, give no usable cross product;
        // world up stands in and avoids a division by zero.
        side = len > 1e-6f ? side / len : glm::vec3(0, 1, 0);
        // Runs from 1 at the first point to 0 at the last: five points give 1, 0.75, 0.5, 0.25, 0.
        float u = n > 1 ? 1.f - static_cast<float>(i) / static_cast<float>(n - 1) : 0.f;
        glm::vec3 half = side * (t.WidthAt(u) * 0.5f);
        glm::vec4 color = t.ColorAt(u);
        m.vertices.push_back({p - half, {0, 0, -1}, {u, 0}, color});
        m.vertices.push_back({p + half, {0, 0, -1}, {u, 1}, color});
        if (i > 0) {
            // Each point adds two vertices, so b is this point's first vertex and b - 2 the
            // previous point's; the two triangles join the pairs.
            auto b = static_cast<uint32_t>(2 * i);
            m.indices.insert(m.indices.end(), {b - 2, b - 1, b + 1, b - 2, b + 1, b});
        }
    }
}

// Sorting order decides first, then farther items draw before nearer ones so that blending layers
// correctly. Items of order 0 at distances 4 and 10 and one of order 1 at 20 draw as 10, 4, 20.
void SortTransparent(std::vector<DrawItem>& items) {
    std::stable_sort(items.begin(), items.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.order != b.order) return a.order < b.order;
        return a.distance > b.distance;
    });
}
}  // namespace

RenderService::RenderService() : backend_(std::make_unique<NullRenderer>()) {}
RenderService::~RenderService() = default;

void RenderService::SceneUnloaded(Scene&) {
    // Fog and ambient light are the look of one scene; the next one starts from the defaults.
    RenderSettings::Reset();
}

// Passing null goes back to the null renderer, so backend_ can be dereferenced without a check.
void RenderService::SetBackend(std::unique_ptr<RenderBackend> backend) {
    backend_ = backend ? std::move(backend) : std::make_unique<NullRenderer>();
}

// Hands out the next pooled mesh, emptied, and grows the pool only when all are in use. The pool
// holds pointers, so meshes already referenced by draw items stay put when the vector grows.
Mesh& RenderService::DynamicMesh() const {
    if (dynamicUsed_ == dynamic_.size()) {
        dynamic_.push_back(std::make_shared<Mesh>());
        dynamic_.back()->dynamic = true;
    }
    Mesh& m = *dynamic_[dynamicUsed_++];
    m.vertices.clear();
    m.indices.clear();
    m.MarkChanged();
    return m;
}

// Call this after the mesh is filled, since the bounds and the sort distance come from its
// vertices. They are already in world space, so no model matrix is set.
DrawItem RenderService::DynamicItem(Mesh& m, const Renderer* r, const glm::vec3& eye,
                                    const glm::vec3& forward, BuiltinTexture fallback) const {
    m.RecalculateBounds();
    DrawItem item;
    item.mesh = &m;
    item.material = r->GetMaterial().get();
    // The builtin texture applies only when the material brings none of its own.
    if (!item.material || !item.material->Texture()) item.builtin = fallback;
    item.distance = glm::dot((m.boundsMin + m.boundsMax) * 0.5f - eye, forward);
    item.order = r->sortingOrder;
    item.lit = false;
    item.depthWrite = false;
    item.cull = false;
    return item;
}

// This frame's debug lines as thin ribbons turned to the camera, drawn over the scene's depth.
DrawItem RenderService::DebugLineItem(const glm::vec3& eye, const glm::vec3& forward) const {
    constexpr float kHalfWidth = 1.5f;
    Mesh& m = DynamicMesh();
    for (const DebugLine& l : DebugLines::Current()) {
        glm::vec3 along = l.to - l.from;
        glm::vec3 side = glm::cross(along, (l.from + l.to) * 0.5f - eye);
        // A line of no length, or one seen end-on, has no sideways direction to widen along, and
        // normalising a zero vector would give NaNs.
        if (glm::length(side) < 1e-6f) continue;
        side = glm::normalize(side) * kHalfWidth;
        auto base = static_cast<uint32_t>(m.vertices.size());
        m.vertices.push_back({l.from - side, {0, 0, -1}, {0, 0}, l.color});
        m.vertices.push_back({l.from + side, {0, 0, -1}, {1, 0}, l.color});
        m.vertices.push_back({l.to + side, {0, 0, -1}, {1, 1}, l.color});
        m.vertices.push_back({l.to - side, {0, 0, -1}, {0, 1}, l.color});
        m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    if (!debugLineMaterial_) debugLineMaterial_ = Material::Create(Shaders::Sprite, glm::vec4(1.f));
    m.RecalculateBounds();
    DrawItem item;
    item.mesh = &m;
    item.material = debugLineMaterial_.get();
    item.distance = glm::dot((m.boundsMin + m.boundsMax) * 0.5f - eye, forward);
    item.order = 1 << 20;  // over other transparent items
    item.lit = false;
    item.depthWrite = false;
    item.cull = false;
    return item;
}

// Although const, this resets and refills the mutable mesh pool, so the dynamic meshes of an
// earlier frame are overwritten.
FrameData RenderService::BuildFrame() const {
    // Particle and trail meshes are rebuilt every frame into the same pooled meshes.
    dynamicUsed_ = 0;
    FrameData f;
    f.width = RenderTarget::Width();
    f.height = RenderTarget::Height();
    f.outputWidth = RenderTarget::OutputWidth();
    f.outputHeight = RenderTarget::OutputHeight();
    f.ambient = RenderSettings::ambientLight;
    f.fog = RenderSettings::fog;
    f.fogColor = RenderSettings::fogColor;
    f.fogStart = RenderSettings::fogStartDistance;
    // Keeps the end beyond the start so the fog range has a positive width: start 50 with end 20
    // gives 50.001.
    f.fogEnd = std::max(RenderSettings::fogEndDistance, RenderSettings::fogStartDistance + 1e-3f);

    Gathered g;
    Gather(g);
    for (Light* l : g.lights) {
        Transform* t = l->GetTransform();
        f.lights.push_back({l->type, l->color * l->intensity, t->Position(), t->Forward(), l->range});
    }

    for (Camera* cam : g.cameras) {
        CameraPass pass;
        pass.camera = cam;
        pass.view = cam->ViewMatrix();
        pass.projection = cam->ProjectionMatrix();
        pass.position = cam->GetTransform()->Position();
        pass.viewport = cam->PixelRect();
        pass.clear = cam->clearFlags;
        pass.background = cam->backgroundColor;
        // Projection times view yields planes in world space, so the tests below take world
        // positions.
        Frustum frustum(pass.projection * pass.view);
        glm::vec3 camForward = cam->GetTransform()->Forward();
        glm::quat camRot = cam->GetTransform()->Rotation();

        for (MeshRenderer* r : g.meshes) {
            const Mesh* mesh = r->GetMesh().get();
            if (!mesh || !LayerVisible(cam, r)) continue;
            Transform* t = r->GetTransform();
            glm::mat4 model = t->LocalToWorld();
            glm::vec3 centre = glm::vec3(model * glm::vec4((mesh->boundsMin + mesh->boundsMax) * 0.5f, 1.f));
            glm::vec3 s = t->LossyScale();
            // Half the diagonal of the bounds, times the largest axis scale; absolute values keep
            // mirrored objects from getting a wrong radius. A 1x1x1 box scaled by (1, -3, 2) gets
            // about 0.866 * 3 = 2.6.
            float radius = glm::length(mesh->boundsMax - mesh->boundsMin) * 0.5f *
                           std::max({std::abs(s.x), std::abs(s.y), std::abs(s.z)});
            if (!frustum.SphereVisible(centre, radius)) continue;
            const Material* mat = r->GetMaterial().get();
            DrawItem item;
            item.mesh = mesh;
            item.material = mat;
            item.model = model;
            // Depth along the view direction, not straight-line distance; the other item kinds use
            // the same measure, so they sort together consistently.
            item.distance = glm::dot(centre - pass.position, camForward);
            item.order = r->sortingOrder;
            // A mesh without a material counts as lit, and falls into the opaque list below.
            item.lit = !mat || mat->Shader() == Shaders::Lit;
            if (mat && mat->Transparent()) {
                item.depthWrite = false;
                pass.transparent.push_back(item);
            } else {
                pass.opaque.push_back(item);
            }
        }

        const Mesh* quad = Mesh::Primitive(PrimitiveType::Quad).get();
        for (SpriteRenderer* r : g.sprites) {
            if (!LayerVisible(cam, r)) continue;
            Transform* t = r->GetTransform();
            glm::vec3 pos = t->Position();
            glm::vec3 s = t->LossyScale() * glm::vec3(r->size, 1.f);
            // Half the diagonal covers the quad at any rotation, so the test also holds for
            // billboards: a 3 by 4 sprite gets 2.5.
            if (!frustum.SphereVisible(pos, glm::length(glm::vec2(s)) * 0.5f)) continue;
            glm::quat rot = r->billboard ? camRot : t->Rotation();
            DrawItem item;
            item.mesh = quad;
            item.material = r->GetMaterial().get();
            item.model =
                glm::translate(glm::mat4(1.f), pos) * glm::mat4_cast(rot) * glm::scale(glm::mat4(1.f), s);
            item.color = r->color;
            item.texture = r->sprite.get();
            item.distance = glm::dot(pos - pass.position, camForward);
            item.order = r->sortingOrder;
            item.lit = false;
            item.depthWrite = false;
            item.cull = false;
            pass.transparent.push_back(item);
        }

        for (BlobShadow* b : g.shadows) {
            if (!LayerVisible(cam, b)) continue;
            glm::vec3 pos = b->GetTransform()->Position();
            // The shadow follows the object in x and z but stays at ground height, lifted slightly
            // so it does not flicker against the ground surface.
            glm::vec3 at(pos.x, b->groundY + 0.02f, pos.z);
            if (!frustum.SphereVisible(at, b->radius)) continue;
            DrawItem item;
            item.mesh = quad;
            // The quad faces -Z; laying it flat makes it face up.
            item.model = glm::translate(glm::mat4(1.f), at) *
                         glm::rotate(glm::mat4(1.f), glm::radians(90.f), glm::vec3(1, 0, 0)) *
                         glm::scale(glm::mat4(1.f), glm::vec3(b->radius * 2.f));
            item.color = glm::vec4(0.f, 0.f, 0.f, b->opacity);
            item.builtin = BuiltinTexture::Blob;
            item.distance = glm::dot(at - pass.position, camForward);
            item.order = -1000;  // under every sprite
            item.lit = false;
            item.depthWrite = false;
            item.cull = false;
            pass.transparent.push_back(item);
        }
        glm::vec3 camRight = cam->GetTransform()->Right(), camUp = cam->GetTransform()->Up();
        for (ParticleSystem* ps : g.particles) {
            // The layer test comes first because Particles() applies pending motion steps; a
            // system this camera does not see is not settled for it.
            if (!LayerVisible(cam, ps) || ps->Particles().empty()) continue;
            Mesh& m = DynamicMesh();
            bool local = ps->simulationSpace == ParticleSpace::Local;
            glm::mat4 toWorld = ps->GetTransform()->LocalToWorld();
            for (const Particle& p : ps->Particles()) {
                // Only the position goes through the object's transform; the particle's size is
                // used as it is, whatever the object's scale.
                glm::vec3 at = local ? glm::vec3(toWorld * glm::vec4(p.position, 1.f)) : p.position;
                AddBillboard(m, at, camRight * (p.size * 0.5f), camUp * (p.size * 0.5f), p.color);
            }
            // The whole system is one item sorted by the centre of its bounds; its particles keep
            // their stored order.
            pass.transparent.push_back(DynamicItem(m, ps, pass.position, camForward, BuiltinTexture::Blob));
        }
        for (TrailRenderer* t : g.trails) {
            // A ribbon needs two points to form a segment.
            if (!LayerVisible(cam, t) || t->Points().size() < 2) continue;
            Mesh& m = DynamicMesh();
            BuildTrail(m, *t, pass.position);
            pass.transparent.push_back(DynamicItem(m, t, pass.position, camForward, BuiltinTexture::None));
        }
        if (!DebugLines::Current().empty())
            pass.transparent.push_back(DebugLineItem(pass.position, camForward));
        // Must follow the last push into the list, since the kinds of transparent items are mixed
        // by order and distance.
        SortTransparent(pass.transparent);

        // Effects are kept in component order, and those that would change nothing are left out.
        for (auto& comp : cam->GetGameObject()->Components())
            if (auto* e = dynamic_cast<const ImageEffect*>(comp.get()))
                if (!e->IsDestroying() && e->Enabled() && !e->IsIdentity()) pass.effects.push_back(e);
        f.cameras.push_back(std::move(pass));
    }

    for (const OverlaySource& source : overlays_) source(f.ui);
    return f;
}

void RenderService::Render() {
    ++frames_;
    // Headless with no screenshot: building a frame that nothing draws was most of the frame.
    if (!backend_->WantsFrames()) {
        // Marks the counts as outdated so that LastStats gathers them only if someone asks.
        statsStale_ = true;
        return;
    }
    FrameData frame = BuildFrame();
    backend_->DrawFrame(frame);
    stats_ = CountFrame(frame, frames_);
    statsStale_ = false;
}

// When stale, this builds a full frame, overlay sources included, from the scene as it is now. The
// result is kept until the next Render, so repeated calls are cheap.
const RenderStats& RenderService::LastStats() const {
    if (statsStale_) {
        stats_ = CountFrame(BuildFrame(), frames_);
        statsStale_ = false;
    }
    return stats_;
}

}  // namespace engine
