#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>
#include <string_view>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine {
namespace {
uint64_t versionCounter = 1;
}

GameObject* Transform::ParentObject() const { return parent_ ? parent_->GetGameObject() : nullptr; }

Transform* Transform::Root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

void Transform::DetachFromParent() {
    if (!parent_) return;
    Version();  // settled while the parent still explains it
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    HierarchyChanged(parent_);
    parent_ = nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_ || parent == this || (parent && parent->IsChildOf(this))) return;
    glm::vec3 pos = Position();
    glm::quat rot = Rotation();
    glm::vec3 scale = LossyScale();
    DetachFromParent();
    GameObject* go = GetGameObject();
    if (parent) {
        parent_ = parent;
        parent->children_.push_back(this);
        HierarchyChanged(parent);
        Scene* target = parent->GetGameObject()->GetScene();
        if (target != go->GetScene()) Scene::MoveSubtree(go, target);
    }
    if (worldPositionStays) {
        glm::quat parentRot = parent_ ? parent_->Rotation() : glm::quat(1, 0, 0, 0);
        glm::vec3 parentScale = parent_ ? parent_->LossyScale() : glm::vec3(1);
        localPosition_ = parent_ ? parent_->InverseTransformPoint(pos) : pos;
        localRotation_ = glm::inverse(parentRot) * rot;
        localScale_ =
            scale / glm::max(glm::abs(parentScale), glm::vec3(1e-6f)) * glm::sign(parentScale + 1e-12f);
    }
    Touch();
    go->UpdateActiveInHierarchy(parent_ ? parent_->GetGameObject()->ActiveInHierarchy() : true);
}

Transform* Transform::GetChild(int i) const {
    if (i < 0 || i >= ChildCount()) return nullptr;
    return children_[i];
}

Transform* Transform::Find(const std::string& path) const {
    const Transform* cur = this;
    size_t start = 0;
    while (cur) {
        size_t slash = path.find('/', start);
        std::string_view part = std::string_view(path).substr(
            start, slash == std::string::npos ? std::string::npos : slash - start);
        const Transform* next = nullptr;
        for (Transform* c : cur->children_)
            if (!c->GetGameObject()->IsDestroying() && c->GetGameObject()->Name() == part) {
                next = c;
                break;
            }
        cur = next;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return const_cast<Transform*>(cur);
}

int Transform::GetSiblingIndex() const {
    if (!parent_) {
        Scene* s = GetGameObject()->GetScene();
        auto roots = s ? s->Roots() : std::vector<GameObject*>{};
        auto it = std::find(roots.begin(), roots.end(), GetGameObject());
        return it == roots.end() ? 0 : static_cast<int>(it - roots.begin());
    }
    auto& sib = parent_->children_;
    return static_cast<int>(std::find(sib.begin(), sib.end(), this) - sib.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    index = std::clamp(index, 0, static_cast<int>(sib.size()));
    sib.insert(sib.begin() + index, this);
    HierarchyChanged(parent_);
}

void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }
void Transform::SetAsFirstSibling() { SetSiblingIndex(0); }

bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == other) return true;
    return false;
}

void Transform::HierarchyChanged(Transform* at) {
    ++hierarchyVersion_;
    // A mark of the current period above means the whole path up is marked.
    const uint64_t p = changePeriod_;
    for (Transform* t = at; t && (t->reshapedBelow_ != p || t->changedBelow_ != p); t = t->parent_)
        t->reshapedBelow_ = t->changedBelow_ = p;
}

void Transform::MarkMoved() {
    const uint64_t p = changePeriod_;
    movedAt_ = p;
    for (Transform* t = this; t && t->changedBelow_ != p; t = t->parent_) t->changedBelow_ = p;
}

void Transform::NotePlaced() {
    placedAt_ = changePeriod_;
    MarkMoved();
}

void Transform::Touch() {
    MarkMoved();
    localKnown_ = false;  // every change of the local values comes through here
    version_ = ++versionCounter;
    // Under a stale parent the new version is only a floor: the parent's comes on top when read.
    stale_ = parent_ && parent_->stale_;
    for (Transform* c : children_) c->MarkStale();
}

void Transform::MarkStale() {
    if (stale_) return;
    stale_ = true;
    for (Transform* c : children_) c->MarkStale();
}

void Transform::Refresh() const {
    // The ancestor that moved handed out a version above all earlier ones; the parent carries it.
    if (parent_) version_ = std::max(version_, parent_->Version());
    stale_ = false;
}
uint64_t Transform::LatestVersion() { return versionCounter; }

void Transform::SetLocalPosition(const glm::vec3& p) {
    localPosition_ = p;
    Touch();
}
void Transform::SetLocalRotation(const glm::quat& q) {
    localRotation_ = glm::normalize(q);
    Touch();
}
void Transform::SetLocalScale(const glm::vec3& s) {
    localScale_ = s;
    Touch();
}
glm::vec3 Transform::LocalEulerAngles() const { return QuatToEuler(localRotation_); }
void Transform::SetLocalEulerAngles(const glm::vec3& d) { SetLocalRotation(EulerToQuat(d)); }

namespace {
// translate * toMat4(rotation) * scale, the reference the fast path must match.
glm::mat4 ComposedLocal(const glm::vec3& p, const glm::quat& q, const glm::vec3& s) {
    return glm::translate(glm::mat4(1.f), p) * glm::toMat4(q) * glm::scale(glm::mat4(1.f), s);
}

#if defined(__SSE2__)
// The composed local matrix built directly, bit for bit. In the two products every term but one
// of each sum is an exact zero (a 0 or 1 of the identity times a finite value), so each element is
// its one real term; where that term is itself zero, the sum's sign is negative only if every
// term's is, and the zeros' signs are worked out from the operands' sign bits. Non-finite input
// (whose zero terms turn into NaNs) takes the products.
// A matrix's columns, kept in registers between the local matrix and the product.
struct Columns {
    __m128 c[4];
};

Columns Load(const glm::mat4& m) {
    return {{_mm_loadu_ps(&m[0][0]), _mm_loadu_ps(&m[1][0]), _mm_loadu_ps(&m[2][0]), _mm_loadu_ps(&m[3][0])}};
}

[[gnu::always_inline]] inline Columns DirectLocal(const glm::vec3& p, const glm::quat& q,
                                                  const glm::vec3& s) {
    const __m128 sign = _mm_set1_ps(-0.f), zero = _mm_setzero_ps();
    // The rotation matrix with glm's own products and sums, three entries at a time.
    const __m128 xyz = _mm_castsi128_ps(_mm_setr_epi32(-1, -1, -1, 0));
    const __m128 two = _mm_set1_ps(2.f);
    const __m128 qv = _mm_setr_ps(q.x, q.y, q.z, q.w);
    const __m128 squares = _mm_mul_ps(qv, qv);  // xx yy zz
    const __m128 mixed = _mm_mul_ps(_mm_shuffle_ps(qv, qv, _MM_SHUFFLE(3, 1, 0, 0)),
                                    _mm_shuffle_ps(qv, qv, _MM_SHUFFLE(3, 2, 2, 1)));  // xy xz yz
    const __m128 byW = _mm_mul_ps(_mm_shuffle_ps(qv, qv, _MM_SHUFFLE(3, 3, 3, 3)),
                                  _mm_shuffle_ps(qv, qv, _MM_SHUFFLE(3, 0, 1, 2)));  // wz wy wx
    const __m128 plus = _mm_and_ps(_mm_mul_ps(two, _mm_add_ps(mixed, byW)), xyz);
    const __m128 minus = _mm_and_ps(_mm_mul_ps(two, _mm_sub_ps(mixed, byW)), xyz);
    const __m128 pairs =
        _mm_add_ps(_mm_shuffle_ps(squares, squares, _MM_SHUFFLE(3, 0, 0, 1)),
                   _mm_shuffle_ps(squares, squares, _MM_SHUFFLE(3, 1, 2, 2)));  // yy+zz xx+zz xx+yy
    const __m128 diagonal = _mm_and_ps(_mm_sub_ps(_mm_set1_ps(1.f), _mm_mul_ps(two, pairs)), xyz);
    // Columns: (d0, plus0, minus1), (minus0, d1, plus2), (plus1, minus2, d2).
    const __m128 c0 = _mm_shuffle_ps(_mm_unpacklo_ps(diagonal, plus), minus, _MM_SHUFFLE(3, 1, 1, 0));
    const __m128 c1 = _mm_shuffle_ps(_mm_unpacklo_ps(minus, diagonal), plus, _MM_SHUFFLE(3, 2, 3, 0));
    const __m128 c2 = _mm_shuffle_ps(_mm_shuffle_ps(plus, minus, _MM_SHUFFLE(2, 2, 1, 1)), diagonal,
                                     _MM_SHUFFLE(3, 2, 2, 0));
    const __m128 pv = _mm_setr_ps(p.x, p.y, p.z, 0.f), sv = _mm_setr_ps(s.x, s.y, s.z, 0.f);
    const __m128 inf = _mm_set1_ps(INFINITY);
    auto finite = [&](__m128 v) { return _mm_cmplt_ps(_mm_andnot_ps(sign, v), inf); };
    const __m128 ok = _mm_and_ps(_mm_and_ps(finite(c0), finite(c1)),
                                 _mm_and_ps(_mm_and_ps(finite(c2), finite(pv)), finite(sv)));
    if (_mm_movemask_ps(ok) != 0xf) return Load(ComposedLocal(p, q, s));
    // The translation column: each position component plus zeros, the last a +0 (a -0 turns +0).
    const __m128 t = _mm_or_ps(_mm_add_ps(pv, zero), _mm_setr_ps(0.f, 0.f, 0.f, 1.f));
    const __m128 tSign = _mm_and_ps(t, sign);
    // translate * rotation: column j is the rotation's column j; a zero there sums with 0 * the
    // column's other two entries and with the translation times +0.
    auto rotated = [&](__m128 c) {
        // In lanes 0-2 the column's three sign bits anded (lane 3, a +0, clears its own).
        const __m128 signs =
            _mm_and_ps(_mm_and_ps(c, sign), _mm_and_ps(_mm_shuffle_ps(c, c, _MM_SHUFFLE(3, 0, 2, 1)),
                                                       _mm_shuffle_ps(c, c, _MM_SHUFFLE(3, 1, 0, 2))));
        const __m128 all = _mm_and_ps(signs, tSign);
        const __m128 isZero = _mm_cmpeq_ps(c, zero);
        return _mm_or_ps(_mm_andnot_ps(isZero, c), _mm_and_ps(isZero, all));
    };
    const __m128 m0 = rotated(c0), m1 = rotated(c1), m2 = rotated(c2);
    // (translate * rotation) * scale: element (j, i) is m_j[i] * s_j, summed with m_k[i] * (0 * s_j)
    // for the other columns k and t[i] * (0 * s_j). A zero result is negative if every m_k[i] and
    // t[i] has the sign opposite to s_j.
    const __m128 anyNeg = _mm_or_ps(_mm_or_ps(_mm_and_ps(m0, sign), _mm_and_ps(m1, sign)),
                                    _mm_or_ps(_mm_and_ps(m2, sign), tSign));
    const __m128 allNeg = _mm_and_ps(_mm_and_ps(_mm_and_ps(m0, m1), _mm_and_ps(m2, t)), sign);
    const __m128 noneNeg = _mm_andnot_ps(anyNeg, sign);
    auto scaled = [&](__m128 m, float sj) {
        const __m128 sjv = _mm_set1_ps(sj);
        const __m128 v = _mm_mul_ps(m, sjv);
        const __m128 isZero = _mm_cmpeq_ps(v, zero);
        const __m128 sjNeg = _mm_and_ps(sjv, sign);
        const __m128 fix = _mm_or_ps(_mm_and_ps(sjNeg, noneNeg), _mm_andnot_ps(sjNeg, allNeg));
        return _mm_or_ps(_mm_andnot_ps(isZero, v), _mm_and_ps(isZero, fix));
    };
    return {{scaled(m0, s.x), scaled(m1, s.y), scaled(m2, s.z), t}};
}

// Column b of parent * local, glm's sums in the same order: ((a0*b0 + a1*b1) + a2*b2) + a3*b3.
[[gnu::always_inline]] inline __m128 Product(const Columns& a, __m128 b) {
    return _mm_add_ps(
        _mm_add_ps(_mm_add_ps(_mm_mul_ps(a.c[0], _mm_shuffle_ps(b, b, _MM_SHUFFLE(0, 0, 0, 0))),
                              _mm_mul_ps(a.c[1], _mm_shuffle_ps(b, b, _MM_SHUFFLE(1, 1, 1, 1)))),
                   _mm_mul_ps(a.c[2], _mm_shuffle_ps(b, b, _MM_SHUFFLE(2, 2, 2, 2)))),
        _mm_mul_ps(a.c[3], _mm_shuffle_ps(b, b, _MM_SHUFFLE(3, 3, 3, 3))));
}

// p * q for quaternions (lanes x y z w), glm's products and sums in its order, four at a time:
// w = ((pw*qw - px*qx) - py*qy) - pz*qz, x = ((pw*qx + px*qw) + py*qz) - pz*qy, and so on.
[[gnu::always_inline]] inline __m128 QuatProduct(__m128 p, __m128 q) {
    const __m128 w = _mm_castsi128_ps(_mm_setr_epi32(0, 0, 0, -1));
    auto addOrSubtract = [&](__m128 a, __m128 b) {  // a + b, but a - b in the w lane
        return _mm_or_ps(_mm_andnot_ps(w, _mm_add_ps(a, b)), _mm_and_ps(w, _mm_sub_ps(a, b)));
    };
    const __m128 t1 = _mm_mul_ps(_mm_shuffle_ps(p, p, _MM_SHUFFLE(3, 3, 3, 3)), q);
    const __m128 t2 =
        _mm_mul_ps(_mm_shuffle_ps(p, p, _MM_SHUFFLE(0, 2, 1, 0)),
                   _mm_shuffle_ps(q, q, _MM_SHUFFLE(0, 3, 3, 3)));  // px qw, py qw, pz qw, px qx
    const __m128 t3 =
        _mm_mul_ps(_mm_shuffle_ps(p, p, _MM_SHUFFLE(1, 0, 2, 1)),
                   _mm_shuffle_ps(q, q, _MM_SHUFFLE(1, 1, 0, 2)));  // py qz, pz qx, px qy, py qy
    const __m128 t4 =
        _mm_mul_ps(_mm_shuffle_ps(p, p, _MM_SHUFFLE(2, 1, 0, 2)),
                   _mm_shuffle_ps(q, q, _MM_SHUFFLE(2, 0, 2, 1)));  // pz qy, px qz, py qx, pz qz
    return _mm_sub_ps(addOrSubtract(addOrSubtract(t1, t2), t3), t4);
}

__m128 Lanes(const glm::quat& q) { return _mm_setr_ps(q.x, q.y, q.z, q.w); }

// parent * local, or the local matrix at a root.
void WorldFrom(const glm::mat4* parent, const Columns& local, glm::mat4& out) {
    if (!parent) {
        for (int j = 0; j < 4; ++j) _mm_storeu_ps(&out[j][0], local.c[j]);
        return;
    }
    const Columns a = Load(*parent);
    for (int j = 0; j < 4; ++j) _mm_storeu_ps(&out[j][0], Product(a, local.c[j]));
}
#endif
}  // namespace

const glm::mat4& Transform::ComputeWorld() const {
    const glm::mat4* parent = parent_ ? &parent_->WorldMatrix() : nullptr;
#if defined(__SSE2__)
    Columns local;
    if (localKnown_) {
        local = Load(cachedLocal_);
    } else {
        local = DirectLocal(localPosition_, localRotation_, localScale_);
        for (int j = 0; j < 4; ++j) _mm_storeu_ps(&cachedLocal_[j][0], local.c[j]);
        localKnown_ = true;
    }
    WorldFrom(parent, local, cachedWorld_);
#else
    if (!localKnown_) {
        cachedLocal_ = ComposedLocal(localPosition_, localRotation_, localScale_);
        localKnown_ = true;
    }
    cachedWorld_ = parent ? *parent * cachedLocal_ : cachedLocal_;
#endif
    cachedFor_ = version_;
    return cachedWorld_;
}

glm::vec3 Transform::ComputePosition() const {
#if defined(__SSE2__)
    // The local matrix's translation column is (p + 0, 1) wherever the whole local matrix is
    // finite, which bounded rotation components and a finite position and scale make sure of.
    // Elsewhere the products' NaNs can reach it: the whole matrix is built.
    __m128 t;
    if (localKnown_) {
        t = _mm_loadu_ps(&cachedLocal_[3][0]);
    } else {
        const glm::vec3 &p = localPosition_, &s = localScale_;
        const glm::quat& q = localRotation_;
        const __m128 pv = _mm_setr_ps(p.x, p.y, p.z, 0.f), sv = _mm_setr_ps(s.x, s.y, s.z, 0.f);
        const __m128 qv = _mm_setr_ps(q.x, q.y, q.z, q.w);
        const __m128 magnitude = _mm_castsi128_ps(_mm_set1_epi32(0x7fffffff));
        const __m128 inf = _mm_set1_ps(INFINITY);
        // Squares and sums of two products of components up to 1e18 stay far below FLT_MAX; NaNs fail.
        const __m128 ok = _mm_and_ps(_mm_cmple_ps(_mm_and_ps(qv, magnitude), _mm_set1_ps(1e18f)),
                                     _mm_and_ps(_mm_cmplt_ps(_mm_and_ps(pv, magnitude), inf),
                                                _mm_cmplt_ps(_mm_and_ps(sv, magnitude), inf)));
        if (_mm_movemask_ps(ok) != 0xf) return glm::vec3(ComputeWorld()[3]);
        t = _mm_or_ps(_mm_add_ps(pv, _mm_setzero_ps()), _mm_setr_ps(0.f, 0.f, 0.f, 1.f));
    }
    if (parent_) t = Product(Load(parent_->WorldMatrix()), t);
    alignas(16) float out[4];
    _mm_store_ps(out, t);
    cachedPosition_ = glm::vec3(out[0], out[1], out[2]);
    positionFor_ = version_;
    return cachedPosition_;
#else
    return glm::vec3(ComputeWorld()[3]);
#endif
}

glm::mat4 Transform::WorldToLocal() const {
    if (inverseFor_ != Version()) {
        cachedInverse_ = glm::inverse(WorldMatrix());
        inverseFor_ = version_;
    }
    return cachedInverse_;
}

void Transform::SetPosition(const glm::vec3& p) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
    Touch();
}

void Transform::SetRotation(const glm::quat& q) {
    localRotation_ = glm::normalize(parent_ ? glm::inverse(parent_->Rotation()) * q : q);
    Touch();
}

glm::vec3 Transform::EulerAngles() const { return QuatToEuler(Rotation()); }
void Transform::SetEulerAngles(const glm::vec3& d) { SetRotation(EulerToQuat(d)); }

void Transform::CachePose() const {
    // Walked up from this transform, not built on the parent's cached values: the products keep
    // the order they always had, so the floats stay the same.
    glm::vec3 scale = localScale_;
#if defined(__SSE2__)
    __m128 rotation = Lanes(localRotation_);
    for (const Transform* t = parent_; t; t = t->parent_) {
        rotation = QuatProduct(Lanes(t->localRotation_), rotation);
        scale *= t->localScale_;
    }
    alignas(16) float r[4];
    _mm_store_ps(r, rotation);
    cachedRotation_ = glm::quat(r[3], r[0], r[1], r[2]);
#else
    glm::quat rotation = localRotation_;
    for (const Transform* t = parent_; t; t = t->parent_) {
        rotation = t->localRotation_ * rotation;
        scale *= t->localScale_;
    }
    cachedRotation_ = rotation;
#endif
    cachedLossyScale_ = scale;
    poseFor_ = version_;
}

glm::vec3 Transform::Forward() const { return Rotation() * glm::vec3(0, 0, 1); }
glm::vec3 Transform::Right() const { return Rotation() * glm::vec3(1, 0, 0); }
glm::vec3 Transform::Up() const { return Rotation() * glm::vec3(0, 1, 0); }

void Transform::LookAt(const glm::vec3& target, const glm::vec3& worldUp) {
    glm::vec3 f = target - Position();
    if (glm::length(f) < 1e-6f) return;
    f = glm::normalize(f);
    glm::vec3 up = worldUp;
    if (std::abs(glm::dot(f, glm::normalize(up))) > 0.9999f) up = {0, 0, 1};
    // Left-handed basis: right = up x forward.
    glm::vec3 r = glm::normalize(glm::cross(up, f));
    glm::vec3 u = glm::cross(f, r);
    glm::mat3 m(r, u, f);
    SetRotation(glm::quat_cast(m));
}

void Transform::Translate(const glm::vec3& delta, bool worldSpace) {
    SetPosition(Position() + (worldSpace ? delta : Rotation() * delta));
}

void Transform::Rotate(const glm::vec3& eulerDegrees, bool worldSpace) {
    glm::quat q = EulerToQuat(eulerDegrees);
    if (worldSpace)
        SetRotation(q * Rotation());
    else
        SetLocalRotation(localRotation_ * q);
}

glm::vec3 Transform::TransformPoint(const glm::vec3& p) const {
    return glm::vec3(LocalToWorld() * glm::vec4(p, 1));
}
glm::vec3 Transform::InverseTransformPoint(const glm::vec3& p) const {
    return glm::vec3(WorldToLocal() * glm::vec4(p, 1));
}
glm::vec3 Transform::TransformDirection(const glm::vec3& d) const { return Rotation() * d; }
glm::vec3 Transform::InverseTransformDirection(const glm::vec3& d) const {
    return glm::inverse(Rotation()) * d;
}

glm::quat Transform::EulerToQuat(const glm::vec3& d) {
    glm::vec3 r = glm::radians(d);
    glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
    glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
    glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    return qy * qx * qz;
}

glm::vec3 Transform::QuatToEuler(const glm::quat& qIn) {
    glm::quat q = glm::normalize(qIn);
    glm::mat3 m = glm::toMat3(q);
    // m = Ry * Rx * Rz; m[col][row].
    float sx = -m[2][1];
    sx = std::clamp(sx, -1.f, 1.f);
    float x = std::asin(sx);
    float y, z;
    if (std::abs(sx) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0;
    }
    glm::vec3 e = glm::degrees(glm::vec3(x, y, z));
    for (int i = 0; i < 3; ++i) {
        e[i] = std::fmod(e[i], 360.f);
        if (e[i] < 0) e[i] += 360.f;
        if (e[i] >= 359.9995f) e[i] = 0;
    }
    return e;
}

}  // namespace engine
