/*
 * Fits a root screen-space canvas to its viewport and works out a canvas's event camera, scale and
 * draw rank. The setters store a value and bump the RectTransform state, leaving the rectangle
 * itself to DriveRoot; CurrentDriveKey gathers the remaining inputs so that a caller can tell
 * whether driving is due. Scaler and IsRootCanvas go through LookUp first, which keeps the scaler
 * and the nearest canvas above until the hierarchy version changes.
 */
#include "engine/ui/Canvas.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/ScreenProjection.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/CanvasUpdater.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Screen.h"

namespace engine {

// A canvas coming or going can make another one root, or stop being one.
Canvas::Canvas() { ++RectTransform::roster_; }
Canvas::~Canvas() { ++RectTransform::roster_; }

void Canvas::Awake() {
    RectTransform* rt = RectTransform::Of(GetGameObject());
    rt->canvas_ = this;
    RectTransform::Bump();
}
void Canvas::OnEnable() { World::Get().GetService<CanvasUpdater>().Add(this); }
void Canvas::OnDisable() {
    if (auto* u = World::Get().FindService<CanvasUpdater>()) u->Remove(this);
}

// Layout reads these: a change makes every rectangle lay out again.
void Canvas::SetRenderMode(RenderMode mode) {
    renderMode_ = mode;
    RectTransform::Bump();
}
void Canvas::SetPlaneDistance(float d) {
    planeDistance_ = d;
    RectTransform::Bump();
}
void Canvas::SetWorldCamera(Component* camera) {
    camera_ = camera;
    // Null when the component is no ScreenProjection; EventCamera then returns null too, and the
    // canvas is treated as having no camera.
    projection_ = dynamic_cast<const ScreenProjection*>(camera);
    RectTransform::Bump();
}

const ScreenProjection* Canvas::EventCamera() const {
    if (renderMode_ == RenderMode::ScreenSpaceOverlay) return nullptr;
    // projection_ is a raw pointer into the camera component, so the Ref is asked first whether
    // that component still exists.
    return camera_.Get() ? projection_ : nullptr;
}

Component* Canvas::EventCameraComponent() const { return EventCamera() ? camera_.Get() : nullptr; }

void Canvas::LookUp() const {
    // A component asked to be destroyed is passed over at once, before the hierarchy notes it.
    const CanvasScaler* s = scaler_.Get();
    const Canvas* above = above_.Get();
    if (lookedUpAt_ == Transform::HierarchyVersion() && !(s && s->IsDestroying()) &&
        !(above && above->IsDestroying()))
        return;
    scaler_ = GetComponent<CanvasScaler>();
    // The loop below runs while above_ is empty: a leftover value would end it at once and keep
    // the old canvas.
    above_.Reset();
    for (Transform* t = GetTransform()->Parent(); t && !above_; t = t->Parent())
        if (Canvas* c = t->GetComponent<Canvas>()) above_ = c;
    lookedUpAt_ = Transform::HierarchyVersion();
}

const CanvasScaler* Canvas::Scaler() const {
    LookUp();
    return scaler_.Get();
}

bool Canvas::IsRootCanvas() const {
    LookUp();
    return !above_;
}

bool Canvas::DrivesRoot() const { return renderMode_ != RenderMode::WorldSpace && IsRootCanvas(); }

int Canvas::DrawRank() const {
    // Canvases seen through a camera draw under the overlays; world canvases under those.
    constexpr int kBand = 1 << 20;
    // With sortingOrder 5, an overlay ranks 5, a camera canvas 5 - 1048576 = -1048571 and a world
    // canvas 5 - 2097152 = -2097147. The bands stay apart as long as sorting orders differ by less
    // than kBand.
    if (EventCamera()) return sortingOrder - (renderMode_ == RenderMode::WorldSpace ? 2 * kBand : kBand);
    return renderMode_ == RenderMode::WorldSpace ? sortingOrder - 2 * kBand : sortingOrder;
}

float Canvas::ScaleFactor() const {
    glm::ivec4 vp = RectTransformUtility::Viewport(EventCamera());
    const CanvasScaler* scaler = Scaler();
    if (!scaler) return 1.f;
    ScaleKey key{scaler->InstanceId(),
                 static_cast<int>(scaler->uiScaleMode),
                 vp.z,
                 vp.w,
                 scaler->scaleFactor,
                 scaler->matchWidthOrHeight,
                 scaler->referenceResolution};
    // The key holds the scaler's id, its settings and the viewport size, so a change in one of
    // them recomputes the scale; scaled_ covers the first call.
    if (!scaled_ || !(key == scaleFor_)) {
        scale_ = scaler->ScaleFor(static_cast<float>(vp.z), static_cast<float>(vp.w));
        scaleFor_ = key;
        scaled_ = true;
    }
    return scale_;
}

Canvas::DriveKey Canvas::CurrentDriveKey() const {
    DriveKey k;
    if (const CanvasScaler* s = Scaler()) {
        k.scaler = s->InstanceId();
        k.mode = static_cast<int>(s->uiScaleMode);
        k.scaleFactor = s->scaleFactor;
        k.match = s->matchWidthOrHeight;
        k.reference = s->referenceResolution;
    }
    k.pose = GetTransform()->Version();
    // A camera's pose and fields are not watched one by one: any move drives the root again.
    if (renderMode_ != RenderMode::ScreenSpaceOverlay) k.cameras = Transform::LatestVersion();
    return k;
}

void Canvas::DriveRoot(RectTransform& rt) const {
    const ScreenProjection* cam = EventCamera();
    glm::ivec4 vp = RectTransformUtility::Viewport(cam);
    float scale = ScaleFactor();
    // Canvas units, not pixels: a 1920x1080 viewport at scale 2 gives a 960x540 rectangle.
    glm::vec2 size(vp.z / scale, vp.w / scale);
    // Compared before the fields are overwritten, so a drive that changes nothing does not make
    // the children lay out again.
    if (rt.anchorMin_ != glm::vec2(0.f) || rt.anchorMax_ != glm::vec2(0.f) || rt.pivot_ != glm::vec2(0.5f) ||
        rt.sizeDelta_ != size || rt.size_ != size || rt.anchoredPosition_ != glm::vec2(0.f)) {
        RectTransform::Bump();  // children must follow the new size
        LayoutRebuilder::NotePlaced(GetTransform());
    }
    // With both anchors at one point the parent adds nothing to the size, so sizeDelta_ and size_
    // are equal.
    rt.anchorMin_ = rt.anchorMax_ = glm::vec2(0.f);
    rt.pivot_ = glm::vec2(0.5f);
    rt.sizeDelta_ = rt.size_ = size;
    rt.anchoredPosition_ = glm::vec2(0.f);

    // Pose without a camera: the viewport's centre in pixels, matching the centred pivot, with one
    // canvas unit spanning `scale` pixels.
    glm::vec3 position(vp.x + vp.z * 0.5f, vp.y + vp.w * 0.5f, 0.f);
    glm::quat rotation(1.f, 0.f, 0.f, 0.f);
    float worldScale = scale;
    if (cam) {
        Transform* ct = camera_.Get()->GetTransform();
        glm::vec3 forward = ct->Forward();
        glm::vec3 planePoint = ct->Position() + forward * planeDistance_;
        auto hit = [&](glm::vec2 px) {
            return RectTransformUtility::RayPlane(RectTransformUtility::ScreenPointToRay(cam, px), planePoint,
                                                  forward);
        };
        glm::vec2 centre(position);
        auto c = hit(centre);
        auto r = hit(centre + glm::vec2(vp.z * 0.5f, 0.f));
        // If either ray misses the plane, the camera-less pose above stays.
        if (c && r) {
            position = *c;
            rotation = ct->Rotation();
            // World length of half the viewport's width over half the width in canvas units: 8
            // world units across 800 canvas units give 0.01.
            worldScale = glm::length(*r - *c) / (size.x * 0.5f);
        }
    }
    Transform* t = GetTransform();
    // Each part is written only if it differs, so driving an unchanged canvas does not count as a
    // move.
    if (t->Position() != position) t->SetPosition(position);
    if (t->Rotation() != rotation) t->SetRotation(rotation);
    if (t->LocalScale() != glm::vec3(worldScale)) t->SetLocalScale(glm::vec3(worldScale));
    // Read back after the writes, since under a parent the local position can differ from
    // `position`.
    glm::vec2 local(t->LocalPosition());
    rt.lastLocal_ = rt.lastRef_ = local;
    rt.lastParent_ = t->Parent() ? t->Parent()->InstanceId() : 0;
}

}  // namespace engine
