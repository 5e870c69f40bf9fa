#include "engine/physics/ShapeQueries.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/physics/BulletMath.h"

namespace engine {
namespace {
// Worked in double: world points are centimetres some thousands from the origin, and the squares
// of the quadratics would lose the small shapes' sizes in float.
using Vec = glm::dvec3;

struct Local {
    Vec origin, dir;
};

// The ray in the shape's own frame (placements carry no scale).
Local ToLocal(const btTransform& place, const glm::vec3& origin, const glm::vec3& dir) {
    const btMatrix3x3& b = place.getBasis();
    const btVector3 rel = ToBt(origin) - place.getOrigin();
    Local l;
    for (int i = 0; i < 3; ++i) {
        // Column i of the basis is the shape's axis i in world space.
        const btVector3 axis(b[0][i], b[1][i], b[2][i]);
        l.origin[i] = static_cast<double>(rel.x()) * axis.x() + static_cast<double>(rel.y()) * axis.y() +
                      static_cast<double>(rel.z()) * axis.z();
        l.dir[i] = static_cast<double>(dir.x) * axis.x() + static_cast<double>(dir.y) * axis.y() +
                   static_cast<double>(dir.z) * axis.z();
    }
    return l;
}

glm::vec3 ToWorldDir(const btTransform& place, const Vec& v) {
    const btVector3 w = place.getBasis() * btVector3(static_cast<btScalar>(v.x), static_cast<btScalar>(v.y),
                                                     static_cast<btScalar>(v.z));
    return glm::normalize(ToGlm(w));
}

constexpr double kNone = std::numeric_limits<double>::infinity();

// Entry distance of a ray from outside into a sphere at `center` (the ray's origin relative to the
// centre is `m`), or kNone. Measured from the closest approach, which keeps the small radius.
double EnterSphere(const Vec& m, const Vec& d, double r) {
    const double b = glm::dot(m, d);
    if (b > 0) return kNone;  // heading away
    const Vec q = m - b * d;
    const double h = r * r - glm::dot(q, q);
    if (h < 0) return kNone;
    return std::max(0.0, -b - std::sqrt(h));
}

ShapeTest RaySphere(const btSphereShape& s, const btTransform& place, const glm::vec3& origin,
                    const glm::vec3& dir, float reach, ShapeRayHit& out) {
    const double r = s.getRadius();
    const Vec m = Vec(origin) - Vec(ToGlm(place.getOrigin()));
    if (glm::dot(m, m) < r * r) return ShapeTest::Miss;  // starts inside
    const Vec d(dir);
    const double t = EnterSphere(m, d, r);
    if (!(t <= reach)) return ShapeTest::Miss;
    out.distance = static_cast<float>(t);
    out.normal = glm::vec3(glm::normalize(m + t * d));
    return ShapeTest::Hit;
}

ShapeTest RayBox(const btBoxShape& s, const btTransform& place, const glm::vec3& origin, const glm::vec3& dir,
                 float reach, ShapeRayHit& out) {
    const Vec half(ToGlm(s.getHalfExtentsWithMargin()));
    const Local l = ToLocal(place, origin, dir);
    double enter = -kNone, leave = kNone;
    int face = -1;
    double side = 0;
    for (int i = 0; i < 3; ++i) {
        if (l.dir[i] == 0) {
            if (std::abs(l.origin[i]) > half[i]) return ShapeTest::Miss;
            continue;
        }
        const double a = (-half[i] - l.origin[i]) / l.dir[i];
        const double b = (half[i] - l.origin[i]) / l.dir[i];
        const double near = std::min(a, b), far = std::max(a, b);
        if (near > enter) {
            enter = near;
            face = i;
            side = l.dir[i] > 0 ? -1 : 1;
        }
        leave = std::min(leave, far);
    }
    // No face entered, or entered behind the origin: the ray starts inside.
    if (face < 0 || enter < 0 || enter > leave || enter > reach) return ShapeTest::Miss;
    Vec n(0.0);
    n[face] = side;
    out.distance = static_cast<float>(enter);
    out.normal = ToWorldDir(place, n);
    return ShapeTest::Hit;
}

ShapeTest RayCapsule(const btCapsuleShape& s, const btTransform& place, const glm::vec3& origin,
                     const glm::vec3& dir, float reach, ShapeRayHit& out) {
    const int axis = s.getUpAxis();
    const int u = (axis + 1) % 3, v = (axis + 2) % 3;
    const double r = s.getRadius(), hh = s.getHalfHeight();
    const Local l = ToLocal(place, origin, dir);
    const Vec& o = l.origin;
    const Vec& d = l.dir;
    // Inside: nearer the segment than the radius.
    Vec onAxis(0.0);
    onAxis[axis] = std::clamp(o[axis], -hh, hh);
    if (glm::dot(o - onAxis, o - onAxis) < r * r) return ShapeTest::Miss;

    // The side: a circle in the plane across the axis, hit where the axis coordinate is on the segment.
    double best = kNone;
    Vec normal(0.0);
    const double dd = d[u] * d[u] + d[v] * d[v];
    if (dd > 0) {
        const double b = (o[u] * d[u] + o[v] * d[v]) / dd;
        const double qu = o[u] - b * d[u], qv = o[v] - b * d[v];
        const double h = r * r - (qu * qu + qv * qv);
        if (h >= 0 && b <= 0) {
            const double t = std::max(0.0, -b - std::sqrt(h / dd));
            const double y = o[axis] + t * d[axis];
            if (y >= -hh && y <= hh) {
                best = t;
                normal = o + t * d;
                normal[axis] = 0;
            }
        }
    }
    // The caps: the first entry into the union of side and end spheres is the nearest of the three.
    for (double end : {-hh, hh}) {
        Vec c(0.0);
        c[axis] = end;
        const double t = EnterSphere(o - c, d, r);
        if (t < best) {
            best = t;
            normal = o + t * d - c;
        }
    }
    if (!(best <= reach)) return ShapeTest::Miss;
    out.distance = static_cast<float>(best);
    out.normal = ToWorldDir(place, glm::normalize(normal));
    return ShapeTest::Hit;
}
}  // namespace

ShapeTest RayVsShape(const btCollisionShape& shape, const btTransform& place, const glm::vec3& origin,
                     const glm::vec3& dir, float reach, ShapeRayHit& out) {
    switch (shape.getShapeType()) {
        case SPHERE_SHAPE_PROXYTYPE:
            return RaySphere(static_cast<const btSphereShape&>(shape), place, origin, dir, reach, out);
        case BOX_SHAPE_PROXYTYPE:
            return RayBox(static_cast<const btBoxShape&>(shape), place, origin, dir, reach, out);
        case CAPSULE_SHAPE_PROXYTYPE:
            return RayCapsule(static_cast<const btCapsuleShape&>(shape), place, origin, dir, reach, out);
        default:
            return ShapeTest::Unhandled;
    }
}

ShapeTest SphereVsShape(const btCollisionShape& shape, const btTransform& place, const glm::vec3& center,
                        float radius) {
    const double r = radius;
    const auto result = [](bool hit) { return hit ? ShapeTest::Hit : ShapeTest::Miss; };
    switch (shape.getShapeType()) {
        case SPHERE_SHAPE_PROXYTYPE: {
            const double reach = r + static_cast<const btSphereShape&>(shape).getRadius();
            const Vec m = Vec(center) - Vec(ToGlm(place.getOrigin()));
            return result(glm::dot(m, m) <= reach * reach);
        }
        case BOX_SHAPE_PROXYTYPE: {
            const Vec half(ToGlm(static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin()));
            const Vec c = ToLocal(place, center, glm::vec3(0.f)).origin;
            const Vec gap = c - glm::clamp(c, -half, half);
            return result(glm::dot(gap, gap) <= r * r);
        }
        case CAPSULE_SHAPE_PROXYTYPE: {
            const auto& s = static_cast<const btCapsuleShape&>(shape);
            const Vec c = ToLocal(place, center, glm::vec3(0.f)).origin;
            Vec onAxis(0.0);
            const double hh = s.getHalfHeight();
            onAxis[s.getUpAxis()] = std::clamp(c[s.getUpAxis()], -hh, hh);
            const double reach = r + s.getRadius();
            return result(glm::dot(c - onAxis, c - onAxis) <= reach * reach);
        }
        default:
            return ShapeTest::Unhandled;
    }
}

}  // namespace engine
