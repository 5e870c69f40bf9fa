/*
 * Places a rectangle from its anchors, pivot, size delta and parent's size, and writes the result
 * to the Transform as a local position. Layout is lazy: readers call Sync, which redoes the work
 * only if something it was made from has changed. Setters sync, assign, then lay out at once
 * through Changed. A move made directly on the Transform is read back as a new anchored position,
 * and a rectangle driven by its canvas is placed by that canvas instead.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/Screen.h"

namespace engine {

RectTransform* RectTransform::Of(GameObject* go) {
    return go ? go->GetOrAddComponent<RectTransform>() : nullptr;
}

namespace {
// Assigns and tells whether the value changed.
bool Assign(glm::vec2& field, const glm::vec2& v) {
    if (field == v) return false;
    field = v;
    return true;
}
}  // namespace

// Looks at the direct parent only. A found rectangle is reused while its transform is still the
// parent; a miss is remembered too, but only until the hierarchy version moves.
RectTransform* RectTransform::ParentRect() const {
    Transform* t = GetTransform();
    Transform* p = t ? t->Parent() : nullptr;
    if (!p) return nullptr;
    if (RectTransform* cached = parentRect_.Get(); cached && cached->GetTransform() == p) return cached;
    // None found on this parent, and no component came or went anywhere since.
    if (p == parentRectOf_ && parentRectAt_ == Transform::HierarchyVersion()) return nullptr;
    RectTransform* r = p->GetComponent<RectTransform>();
    parentRect_ = r;
    parentRectOf_ = p;
    parentRectAt_ = Transform::HierarchyVersion();
    return r;
}

bool RectTransform::Driven() const {
    Canvas* c = canvas_.Get();
    return c && c->DrivesRoot();
}

// Not a pure read: it syncs the parent first, so the shape stamp it takes is current. A parent of
// 0 means no parent rectangle, or a driven one, which ignores its parent.
RectTransform::SyncKey RectTransform::CurrentKey() const {
    SyncKey k{generation_, 0, Screen::Width(), Screen::Height(), Driven()};
    if (!k.driven)
        if (RectTransform* p = ParentRect()) {
            p->Sync();
            k.parent = p->shape_;
        }
    return k;
}

bool RectTransform::UpToDate() const {
    if (!everSynced_) return false;
    Transform* t = GetTransform();
    if (!t) return true;
    SyncKey k = CurrentKey();
    if (!(k == synced_)) return false;
    if (k.driven) return canvas_.Get()->CurrentDriveKey() == drivenBy_;
    // Someone moved the transform itself, or it went to another parent.
    glm::vec3 lp = t->LocalPosition();
    uint32_t parent = t->Parent() ? t->Parent()->InstanceId() : 0;
    return lp.x == lastLocal_.x && lp.y == lastLocal_.y && parent == lastParent_;
}

// A new shape is stamped when size or pivot changed, the two things a child's placement reads from
// its parent; a parent that only moved leaves its children's keys valid. The first call always
// stamps, since 0 stands for no parent.
void RectTransform::Settled() const {
    if (shape_ == 0 || size_ != shapeSize_ || pivot_ != shapePivot_) {
        static uint64_t stamps = 0;
        shape_ = ++stamps;
        shapeSize_ = size_;
        shapePivot_ = pivot_;
        // Only children read a shape: a rectangle with none (a text, a bar's fill) leaves every
        // other rectangle's quiet check standing. A child added later moves its own transform.
        if (const Transform* t = GetTransform(); t && t->ChildCount() > 0) ++shapes_;
    }
    synced_ = CurrentKey();
    if (synced_.driven) drivenBy_ = canvas_.Get()->CurrentDriveKey();
    everSynced_ = true;
}

Canvas* RectTransform::RootCanvas() const {
    Canvas* found = nullptr;
    for (Transform* t = GetTransform(); t; t = t->Parent())
        if (Canvas* c = t->GetComponent<Canvas>()) found = c;
    return found;
}

// Gives the parent's lower left corner in the parent's own space, whose origin is its pivot: size
// 200 with pivot 0.5 gives -100. Without a parent rectangle the size is zero, so anchors add
// nothing.
glm::vec2 RectTransform::ParentMin(glm::vec2& size) const {
    if (RectTransform* p = ParentRect()) {
        p->Sync();
        size = p->size_;
        return -p->pivot_ * p->size_;
    }
    size = glm::vec2(0.f);
    return glm::vec2(0.f);
}

// The cheap test before UpToDate: it compares what the last sync noted and doesn't climb the
// parents. A false answer costs only the fuller check.
bool RectTransform::Quiet() const {
    if (!plain_ || quiet_.roster != roster_ || quiet_.rects != generation_ || quiet_.shapes != shapes_)
        return false;
    if (GetTransform()->Version() != quiet_.version || Screen::Width() != quiet_.width ||
        Screen::Height() != quiet_.height)
        return false;
    // The top's drive also reads plain fields (the scaler's; any move, under a camera) that no
    // counter above follows. Its own pose is the version just compared.
    if (!top_) return true;
    const Canvas* c = top_->canvas_.Get();
    if (!c) return false;
    const Canvas::DriveKey& k = top_->drivenBy_;
    if (c->renderMode_ != RenderMode::ScreenSpaceOverlay && k.cameras != Transform::LatestVersion())
        return false;
    const CanvasScaler* s = c->Scaler();
    if (!s) return k.scaler == 0;
    return s->InstanceId() == k.scaler && static_cast<int>(s->uiScaleMode) == k.mode &&
           s->scaleFactor == k.scaleFactor && s->matchWidthOrHeight == k.match &&
           s->referenceResolution == k.reference;
}

// Must run once the layout is done and synced_ is current, so that the version noted includes the
// rectangle's own position write.
void RectTransform::NoteQuiet() const {
    const Transform* t = GetTransform();
    if (!t) return;
    if (synced_.driven) {
        top_ = this;
        plain_ = true;
    } else {
        const Canvas* c = canvas_.Get();
        bool rootOrNone = !c || c->IsRootCanvas();
        // The parent synced first, so its chain is noted.
        const RectTransform* p = ParentRect();
        // The driven rectangle is handed down from parent to child, so Quiet reaches its canvas in
        // one step.
        top_ = p ? p->top_ : nullptr;
        plain_ = rootOrNone && (!p || p->plain_);
    }
    quiet_ = {roster_, generation_, shapes_, t->Version(), Screen::Width(), Screen::Height()};
}

void RectTransform::Sync() const {
    if (Quiet()) return;
    if (!UpToDate()) {
        Relayout();
        Settled();
    }
    NoteQuiet();
}

void RectTransform::Relayout() const {
    Transform* t = GetTransform();
    if (!t) return;
    if (Canvas* c = canvas_.Get(); c && c->DrivesRoot()) {
        c->DriveRoot(const_cast<RectTransform&>(*this));
        return;
    }
    glm::vec2 parentSize;
    glm::vec2 parentMin = ParentMin(parentSize);
    // The point in the parent's space that the anchored position counts from. Parent 200 wide,
    // both pivots 0.5, anchors 0 to 1: -100 + 200 * 0.5 = 0; a sizeDelta_ of -20 then makes the
    // width 180.
    glm::vec2 ref = parentMin + parentSize * (anchorMin_ + (anchorMax_ - anchorMin_) * pivot_);
    uint32_t parent = t->Parent() ? t->Parent()->InstanceId() : 0;
    // Under the same parent the move is measured from the old reference, so a parent resized
    // meanwhile doesn't leak into the anchored position. Under another parent the old reference
    // means nothing.
    glm::vec3 lp = t->LocalPosition();
    // Someone moved the Transform itself: that move becomes the anchored position.
    if (lp.x != lastLocal_.x || lp.y != lastLocal_.y)
        anchoredPosition_ = glm::vec2(lp) - (parent == lastParent_ ? lastRef_ : ref);
    size_ = (anchorMax_ - anchorMin_) * parentSize + sizeDelta_;
    lastRef_ = ref;
    lastParent_ = parent;
    WriteLocal();
}

// Keeps z as it is. lastLocal_ remembers what was written, so the next check doesn't take it for a
// move from outside.
void RectTransform::WriteLocal() const {
    Transform* t = GetTransform();
    glm::vec2 want = lastRef_ + anchoredPosition_;
    glm::vec3 lp = t->LocalPosition();
    if (lp.x != want.x || lp.y != want.y) t->SetLocalPosition({want.x, want.y, lp.z});
    lastLocal_ = want;
}

// The sync key holds none of the rectangle's own fields, so a setter can't leave the layout to a
// later Sync.
void RectTransform::Changed() const {
    if (Transform* t = GetTransform()) LayoutRebuilder::NotePlaced(t);
    Relayout();
    Settled();
    NoteQuiet();
}

glm::vec2 RectTransform::AnchoredPosition() const {
    Sync();
    return anchoredPosition_;
}

glm::vec2 RectTransform::OffsetMin() const { return AnchoredPosition() - sizeDelta_ * pivot_; }
glm::vec2 RectTransform::OffsetMax() const {
    return AnchoredPosition() + sizeDelta_ * (glm::vec2(1.f) - pivot_);
}

void RectTransform::SetAnchorMin(const glm::vec2& v) {
    Sync();
    if (Assign(anchorMin_, v)) Changed();
}
void RectTransform::SetAnchorMax(const glm::vec2& v) {
    Sync();
    if (Assign(anchorMax_, v)) Changed();
}
void RectTransform::SetAnchors(const glm::vec2& min, const glm::vec2& max) {
    Sync();
    // A single | runs both assignments; || would skip the second once the first changed something.
    if (Assign(anchorMin_, min) | Assign(anchorMax_, max)) Changed();
}
void RectTransform::SetPivot(const glm::vec2& v) {
    Sync();
    if (Assign(pivot_, v)) Changed();
}
// Sync has to come before the assignment: otherwise Relayout would turn a pending Transform move
// into an anchored position and overwrite the value set here.
void RectTransform::SetAnchoredPosition(const glm::vec2& v) {
    Sync();
    if (Assign(anchoredPosition_, v)) Changed();
}
void RectTransform::SetSizeDelta(const glm::vec2& v) {
    Sync();
    if (Assign(sizeDelta_, v)) Changed();
}

void RectTransform::SetOffsetMin(const glm::vec2& v) {
    Sync();
    glm::vec2 change = v - (anchoredPosition_ - sizeDelta_ * pivot_);
    if (change == glm::vec2(0.f)) return;
    // Keeps the opposite corner in place. With pivot 0.5, position 0 and size delta 100, moving
    // the minimum from -50 to -30 gives delta 80 and position 10, so the maximum stays 50.
    sizeDelta_ -= change;
    anchoredPosition_ += change * (glm::vec2(1.f) - pivot_);
    Changed();
}

void RectTransform::SetOffsetMax(const glm::vec2& v) {
    Sync();
    glm::vec2 change = v - (anchoredPosition_ + sizeDelta_ * (glm::vec2(1.f) - pivot_));
    if (change == glm::vec2(0.f)) return;
    sizeDelta_ += change;
    anchoredPosition_ += change * pivot_;
    Changed();
}

void RectTransform::Stretch() {
    Sync();
    if (Assign(anchorMin_, glm::vec2(0.f)) | Assign(anchorMax_, glm::vec2(1.f)) |
        Assign(sizeDelta_, glm::vec2(0.f)) | Assign(anchoredPosition_, glm::vec2(0.f)))
        Changed();
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    Sync();
    int i = axis == Axis::Horizontal ? 0 : 1;
    glm::vec2 parentSize;
    ParentMin(parentSize);
    glm::vec2 sd = sizeDelta_;
    // Parent 300 wide, anchors 0 to 1, size 120: 120 - 300 = -180, which Relayout turns back into
    // 120.
    sd[i] = size - parentSize[i] * (anchorMax_[i] - anchorMin_[i]);
    if (Assign(sizeDelta_, sd)) Changed();
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    Sync();
    int i = (edge == Edge::Left || edge == Edge::Right) ? 0 : 1;
    bool far = edge == Edge::Right || edge == Edge::Top;
    glm::vec2 lo = anchorMin_, hi = anchorMax_, sd = sizeDelta_, ap = anchoredPosition_;
    lo[i] = hi[i] = far ? 1.f : 0.f;
    sd[i] = size;
    // Right edge, inset 10, size 40, pivot 0.5: -10 - 20 = -30, so the pivot lies 30 inside the
    // parent's edge and the rectangle's own edge 10 inside.
    ap[i] = far ? -inset - size * (1.f - pivot_[i]) : inset + size * pivot_[i];
    if (Assign(anchorMin_, lo) | Assign(anchorMax_, hi) | Assign(sizeDelta_, sd) |
        Assign(anchoredPosition_, ap))
        Changed();
}

UIRect RectTransform::Rect() const {
    Sync();
    glm::vec2 min = -pivot_ * size_;
    return {min.x, min.y, size_.x, size_.y};
}

// Order is lower left, upper left, upper right, lower right. Rect comes first because its sync
// writes the position TransformPoint relies on.
std::array<glm::vec3, 4> RectTransform::WorldCorners() const {
    UIRect r = Rect();
    Transform* t = GetTransform();
    return {t->TransformPoint({r.x, r.y, 0.f}), t->TransformPoint({r.x, r.y + r.height, 0.f}),
            t->TransformPoint({r.x + r.width, r.y + r.height, 0.f}),
            t->TransformPoint({r.x + r.width, r.y, 0.f})};
}

void RectTransform::GetWorldCorners(glm::vec3 out[4]) const {
    auto c = WorldCorners();
    for (int i = 0; i < 4; ++i) out[i] = c[i];
}

}  // namespace engine
