#include "engine/render/RenderService.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/ImageEffect.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/UiDrawer.h"
#include "engine/ui/CanvasUpdater.h"

namespace engine {
namespace {

struct Gathered {
    std::vector<MeshRenderer*> meshes;
    std::vector<SpriteRenderer*> sprites;
    std::vector<BlobShadow*> shadows;
    std::vector<Camera*> cameras;
    std::vector<Light*> lights;
};

Gathered Gather() {
    Gathered g;
    for (Component* c : World::Get().AllComponents()) {
        if (c->IsDestroying() || !c->IsActiveAndEnabled()) continue;
        if (auto* r = dynamic_cast<Renderer*>(c)) {
            if (auto* m = dynamic_cast<MeshRenderer*>(r))
                g.meshes.push_back(m);
            else if (auto* s = dynamic_cast<SpriteRenderer*>(r))
                g.sprites.push_back(s);
            else if (auto* b = dynamic_cast<BlobShadow*>(r))
                g.shadows.push_back(b);
        } else if (auto* cam = dynamic_cast<Camera*>(c)) {
            g.cameras.push_back(cam);
        } else if (auto* l = dynamic_cast<Light*>(c)) {
            g.lights.push_back(l);
        }
    }
    std::stable_sort(g.cameras.begin(), g.cameras.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
    return g;
}

// Planes of the view frustum from a view-projection matrix, each (normal, d) with inside >= 0.
struct Frustum {
    glm::vec4 planes[6];
    explicit Frustum(const glm::mat4& m) {
        glm::mat4 t = glm::transpose(m);
        planes[0] = t[3] + t[0];
        planes[1] = t[3] - t[0];
        planes[2] = t[3] + t[1];
        planes[3] = t[3] - t[1];
        planes[4] = t[3] + t[2];
        planes[5] = t[3] - t[2];
        for (auto& p : planes) p /= glm::length(glm::vec3(p));
    }
    bool SphereVisible(const glm::vec3& c, float r) const {
        for (const auto& p : planes)
            if (glm::dot(glm::vec3(p), c) + p.w < -r) return false;
        return true;
    }
};

bool LayerVisible(const Camera* cam, const Component* c) {
    int layer = c->GetGameObject()->Layer();
    return (cam->cullingMask >> layer) & 1u;
}

void SortTransparent(std::vector<DrawItem>& items) {
    std::stable_sort(items.begin(), items.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.order != b.order) return a.order < b.order;
        return a.distance > b.distance;
    });
}
}  // namespace

RenderService::RenderService() : backend_(std::make_unique<NullRenderer>()) {
    // The UI's layout service must exist before the render phase: a service added while the
    // world walks its service list shifts the walk, and this one would render twice.
    World::Get().GetService<CanvasUpdater>();
    AddOverlaySource([this](std::vector<UiQuad>& quads) { UiDrawer::Append(quads, backend_->WantsPixels()); });
}
RenderService::~RenderService() = default;

void RenderService::SceneUnloaded(Scene&) {
    // Fog and ambient light are the look of one scene; the next one starts from the defaults.
    RenderSettings::Reset();
}

void RenderService::SetBackend(std::unique_ptr<RenderBackend> backend) {
    backend_ = backend ? std::move(backend) : std::make_unique<NullRenderer>();
}

FrameData RenderService::BuildFrame() const {
    FrameData f;
    f.width = RenderTarget::Width();
    f.height = RenderTarget::Height();
    f.ambient = RenderSettings::ambientLight;
    f.fog = RenderSettings::fog;
    f.fogColor = RenderSettings::fogColor;
    f.fogStart = RenderSettings::fogStartDistance;
    f.fogEnd = std::max(RenderSettings::fogEndDistance, RenderSettings::fogStartDistance + 1e-3f);

    Gathered g = Gather();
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
            float radius = glm::length(mesh->boundsMax - mesh->boundsMin) * 0.5f *
                           std::max({std::abs(s.x), std::abs(s.y), std::abs(s.z)});
            if (!frustum.SphereVisible(centre, radius)) continue;
            const Material* mat = r->GetMaterial().get();
            DrawItem item;
            item.mesh = mesh;
            item.material = mat;
            item.model = model;
            item.distance = glm::dot(centre - pass.position, camForward);
            item.order = r->sortingOrder;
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
            if (!frustum.SphereVisible(pos, glm::length(glm::vec2(s)) * 0.5f)) continue;
            glm::quat rot = r->billboard ? camRot : t->Rotation();
            DrawItem item;
            item.mesh = quad;
            item.material = r->GetMaterial().get();
            item.model = glm::translate(glm::mat4(1.f), pos) * glm::mat4_cast(rot) * glm::scale(glm::mat4(1.f), s);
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
        SortTransparent(pass.transparent);

        for (auto& comp : cam->GetGameObject()->Components())
            if (auto* e = dynamic_cast<const ImageEffect*>(comp.get()))
                if (!e->IsDestroying() && e->Enabled() && !e->IsIdentity()) pass.effects.push_back(e);
        f.cameras.push_back(std::move(pass));
    }

    for (const OverlaySource& source : overlays_) source(f.ui);
    return f;
}

void RenderService::Render() {
    FrameData frame = BuildFrame();
    backend_->DrawFrame(frame);
    stats_ = CountFrame(frame, stats_.frames + 1);
}

}  // namespace engine
