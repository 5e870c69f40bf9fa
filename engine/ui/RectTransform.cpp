#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"

namespace engine {

RectTransform* RectTransform::Of(GameObject* go) { return go ? go->GetOrAddComponent<RectTransform>() : nullptr; }

RectTransform* RectTransform::ParentRect() const {
    Transform* t = GetTransform();
    Transform* p = t ? t->Parent() : nullptr;
    return p ? p->GetComponent<RectTransform>() : nullptr;
}

Canvas* RectTransform::RootCanvas() const {
    Canvas* found = nullptr;
    for (Transform* t = GetTransform(); t; t = t->Parent())
        if (Canvas* c = t->GetComponent<Canvas>()) found = c;
    return found;
}

glm::vec2 RectTransform::ParentMin(glm::vec2& size) const {
    if (RectTransform* p = ParentRect()) {
        p->Sync();
        size = p->size_;
        return -p->pivot_ * p->size_;
    }
    size = glm::vec2(0.f);
    return glm::vec2(0.f);
}

void RectTransform::Sync() const {
    Transform* t = GetTransform();
    if (!t) return;
    if (Canvas* c = GetComponent<Canvas>(); c && c->DrivesRoot()) {
        c->DriveRoot(const_cast<RectTransform&>(*this));
        return;
    }
    glm::vec2 parentSize;
    glm::vec2 parentMin = ParentMin(parentSize);
    glm::vec2 ref = parentMin + parentSize * (anchorMin_ + (anchorMax_ - anchorMin_) * pivot_);
    uint32_t parent = t->Parent() ? t->Parent()->InstanceId() : 0;
    glm::vec3 lp = t->LocalPosition();
    // Someone moved the Transform itself: that move becomes the anchored position.
    if (lp.x != lastLocal_.x || lp.y != lastLocal_.y)
        anchoredPosition_ = glm::vec2(lp) - (parent == lastParent_ ? lastRef_ : ref);
    size_ = (anchorMax_ - anchorMin_) * parentSize + sizeDelta_;
    lastRef_ = ref;
    lastParent_ = parent;
    WriteLocal();
}

void RectTransform::WriteLocal() const {
    Transform* t = GetTransform();
    glm::vec2 want = lastRef_ + anchoredPosition_;
    glm::vec3 lp = t->LocalPosition();
    if (lp.x != want.x || lp.y != want.y) t->SetLocalPosition({want.x, want.y, lp.z});
    lastLocal_ = want;
}

glm::vec2 RectTransform::AnchoredPosition() const {
    Sync();
    return anchoredPosition_;
}

glm::vec2 RectTransform::OffsetMin() const { return AnchoredPosition() - sizeDelta_ * pivot_; }
glm::vec2 RectTransform::OffsetMax() const { return AnchoredPosition() + sizeDelta_ * (glm::vec2(1.f) - pivot_); }

void RectTransform::SetAnchorMin(const glm::vec2& v) {
    Sync();
    anchorMin_ = v;
    Sync();
}
void RectTransform::SetAnchorMax(const glm::vec2& v) {
    Sync();
    anchorMax_ = v;
    Sync();
}
void RectTransform::SetAnchors(const glm::vec2& min, const glm::vec2& max) {
    Sync();
    anchorMin_ = min;
    anchorMax_ = max;
    Sync();
}
void RectTransform::SetPivot(const glm::vec2& v) {
    Sync();
    pivot_ = v;
    Sync();
}
void RectTransform::SetAnchoredPosition(const glm::vec2& v) {
    Sync();
    anchoredPosition_ = v;
    WriteLocal();
}
void RectTransform::SetSizeDelta(const glm::vec2& v) {
    Sync();
    sizeDelta_ = v;
    Sync();
}

void RectTransform::SetOffsetMin(const glm::vec2& v) {
    Sync();
    glm::vec2 change = v - (anchoredPosition_ - sizeDelta_ * pivot_);
    sizeDelta_ -= change;
    anchoredPosition_ += change * (glm::vec2(1.f) - pivot_);
    Sync();
}

void RectTransform::SetOffsetMax(const glm::vec2& v) {
    Sync();
    glm::vec2 change = v - (anchoredPosition_ + sizeDelta_ * (glm::vec2(1.f) - pivot_));
    sizeDelta_ += change;
    anchoredPosition_ += change * pivot_;
    Sync();
}

void RectTransform::Stretch() {
    Sync();
    anchorMin_ = glm::vec2(0.f);
    anchorMax_ = glm::vec2(1.f);
    sizeDelta_ = anchoredPosition_ = glm::vec2(0.f);
    Sync();
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    Sync();
    int i = axis == Axis::Horizontal ? 0 : 1;
    glm::vec2 parentSize;
    ParentMin(parentSize);
    sizeDelta_[i] = size - parentSize[i] * (anchorMax_[i] - anchorMin_[i]);
    Sync();
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    Sync();
    int i = (edge == Edge::Left || edge == Edge::Right) ? 0 : 1;
    bool far = edge == Edge::Right || edge == Edge::Top;
    anchorMin_[i] = anchorMax_[i] = far ? 1.f : 0.f;
    sizeDelta_[i] = size;
    anchoredPosition_[i] = far ? -inset - size * (1.f - pivot_[i]) : inset + size * pivot_[i];
    Sync();
}

UIRect RectTransform::Rect() const {
    Sync();
    glm::vec2 min = -pivot_ * size_;
    return {min.x, min.y, size_.x, size_.y};
}

std::array<glm::vec3, 4> RectTransform::WorldCorners() const {
    UIRect r = Rect();
    Transform* t = GetTransform();
    return {t->TransformPoint({r.x, r.y, 0.f}), t->TransformPoint({r.x, r.y + r.height, 0.f}),
            t->TransformPoint({r.x + r.width, r.y + r.height, 0.f}), t->TransformPoint({r.x + r.width, r.y, 0.f})};
}

void RectTransform::GetWorldCorners(glm::vec3 out[4]) const {
    auto c = WorldCorners();
    for (int i = 0; i < 4; ++i) out[i] = c[i];
}

}  // namespace engine
