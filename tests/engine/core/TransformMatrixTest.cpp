// World matrices: every bit, the signs of zeros and NaNs included, as the composition
// translate * rotation * scale, multiplied down from the root.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "support/HeadlessWorld.h"

using namespace engine;

namespace {
using TransformMatrixTest = HeadlessWorld;

// Builds the expected local matrix afresh from the position, rotation and scale getters. It never
// asks the transform for a matrix, so a wrong or outdated one inside the transform cannot leak
// into the expected value.
glm::mat4 Composed(const Transform* t) {
    return glm::translate(glm::mat4(1.f), t->LocalPosition()) * glm::toMat4(t->LocalRotation()) *
           glm::scale(glm::mat4(1.f), t->LocalScale());
}

// Writes the sixteen floats as hexadecimal bit patterns, column by column, with "; " closing each
// column. Comparing this text is stricter than comparing floats in one way and looser in another:
// 0 and -0 differ (0 against 80000000), while a NaN equals a NaN with the same bits, which ==
// would never allow.
std::string Bits(const glm::mat4& m) {
    std::ostringstream out;
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) {
            uint32_t b;
            // Copying the bytes reads the pattern without converting the value and without
            // breaking the aliasing rules.
            std::memcpy(&b, &m[c][r], 4);
            out << std::hex << b << (r == 3 ? "; " : " ");
        }
    return out.str();
}

// The quaternion fills the first column in the order x, y, z, w; the other columns are the same
// for any quaternion, so only these four numbers can make two texts differ.
std::string Bits(const glm::quat& q) { return Bits(glm::mat4(glm::vec4(q.x, q.y, q.z, q.w), {}, {}, {})); }
std::string Bits(const glm::vec3& v) { return Bits(glm::mat4(glm::vec4(v, 0), {}, {}, {})); }

const float qnan = std::numeric_limits<float>::quiet_NaN();
const float inf = std::numeric_limits<float>::infinity();
// The smallest positive float, a subnormal; arithmetic that flushes subnormals to zero would lose
// it.
const float tiny = std::numeric_limits<float>::denorm_min();
}  // namespace

// Zero-signed positions, rotations whose matrices hold -0 and +0, negative, zero and tiny scales,
// and non-finite values, in every combination on a leaf under posed ancestors.
TEST_F(TransformMatrixTest, WorldMatricesMatchTheComposedProductsBitForBit) {
    const glm::vec3 positions[] = {{0, 0, 0},     {-0.f, -0.f, -0.f}, {-0.f, 5, -0.f},
                                   {tiny, -3, 0}, {-2, -0.f, 7.25f},  {1e30f, -1e-30f, 3},
                                   {-1, -2, -3},  {qnan, 1, 1},       {1, -inf, 0}};
    // The braces give w first, so the first entry is the identity. The second is the same rotation
    // with its signs turned, which can only show in the signs of zeros.
    const glm::quat rotations[] = {
        {1, 0, 0, 0},
        {-1, -0.f, -0.f, -0.f},
        Transform::EulerToQuat({30, 0, 0}),
        Transform::EulerToQuat({0, -90, 0}),
        {0, -0.f, -1, -0.f},
        {0.5f, -0.5f, 0.5f, -0.5f},
        {0.7071068f, -0.f, -0.7071068f, -0.f},
        {-0.5f, 0, -0.8660254f, 0},  // a column of -0.5, -0 and -0.87
        {0, 0, 0.8660254f, -0.5f},   // rows whose zeros meet negative entries
        Transform::EulerToQuat({12.5f, 200, -33}),
        {1, qnan, 0, 0},
    };
    // The value 3e38 lies just below the largest float, about 3.4e38, so a further factor of two
    // on the way down the chain can overflow to infinity.
    const glm::vec3 scales[] = {
        {1, 1, 1},          {-1, 2, -0.5f}, {0, 1, 1},   {-0.f, -0.f, 3}, {1e-30f, -1e-30f, 1e-20f},
        {3e38f, 1, -3e38f}, {inf, 1, 1},    {1, 1, qnan}};
    struct Ancestors {
        glm::vec3 position;
        glm::vec3 euler;
        glm::vec3 scale;
    };
    // The first row leaves the leaf almost alone, the second mirrors x, and the third flattens an
    // axis with a negative zero.
    const Ancestors above[] = {
        {{0, 0, 0}, {0, 0, 0}, {1, 1, 1}},
        {{-0.f, 4, -0.f}, {0, 180, 0}, {-1, 1, 1}},
        {{3, -2, 1}, {10, 20, 30}, {2, -0.f, 0.5f}},
    };
    Transform* g = GameObject::Create("grand")->GetTransform();
    Transform* p = GameObject::Create("parent", g->GetGameObject())->GetTransform();
    Transform* l = GameObject::Create("leaf", p->GetGameObject())->GetTransform();
    Transform* root = GameObject::Create("root")->GetTransform();  // the leaf's values, no parent
    int cases = 0;
    for (const Ancestors& a : above) {
        g->SetLocalPosition(a.position);
        g->SetLocalEulerAngles(a.euler);
        g->SetLocalScale(a.scale);
        // The parent's pose is the grandparent's with its parts shuffled. From the third row,
        // position (3, -2, 1) becomes (2, -0, 3), the angles (10, 20, 30) become (-5, -10, -15)
        // and scale (2, -0, 0.5) becomes (0.5, 2, -0). Negating a plain 0 also yields -0, so even
        // the first row brings in a signed zero.
        p->SetLocalPosition({-a.position.y, -0.f, a.position.x});
        p->SetLocalEulerAngles(a.euler * -0.5f);
        p->SetLocalScale({a.scale.z, a.scale.x, a.scale.y});
        for (const glm::vec3& pos : positions)
            for (const glm::quat& rot : rotations)
                for (const glm::vec3& scale : scales) {
                    l->SetLocalPosition(pos);
                    l->SetLocalRotation(rot);
                    l->SetLocalScale(scale);
                    root->SetLocalPosition(pos);
                    root->SetLocalRotation(rot);
                    root->SetLocalScale(scale);
                    // The grouping matters: float products are not associative, so multiplying
                    // parent by leaf first could change the last bits.
                    const glm::mat4 grand = Composed(g), parent = grand * Composed(p);
                    const glm::mat4 leaf = parent * Composed(l);
                    // A position read before the matrix is the matrix's translation column.
                    ASSERT_EQ(Bits(root->Position()), Bits(glm::vec3(Composed(l)[3]))) << "case " << cases;
                    ASSERT_EQ(Bits(l->Position()), Bits(glm::vec3(leaf[3]))) << "case " << cases;
                    ASSERT_EQ(Bits(root->LocalToWorld()), Bits(Composed(l))) << "case " << cases;
                    ASSERT_EQ(Bits(l->LocalToWorld()), Bits(leaf)) << "case " << cases;
                    ASSERT_EQ(Bits(p->LocalToWorld()), Bits(parent));
                    ASSERT_EQ(Bits(g->LocalToWorld()), Bits(grand));
                    // The world rotation: the parents' rotations multiplied on from the leaf up.
                    const glm::quat rotation = g->LocalRotation() * (p->LocalRotation() * l->LocalRotation());
                    // The rotation is compared as a quaternion product, which takes no account of
                    // scale. It is grouped from the leaf upwards, the reverse of the matrices, and
                    // that order too decides the last bits.
                    ASSERT_EQ(Bits(l->Rotation()), Bits(rotation)) << "case " << cases;
                    ++cases;
                }
    }
    // This comes to 2376 cases; a list that grows or shrinks without this line being changed fails
    // here.
    EXPECT_EQ(cases, 3 * 9 * 11 * 8);
}

// The parts kept between reads (each transform's local matrix, its position) follow every kind of
// change: a transform's own setters, an ancestor's move, a reparenting, in either read order.
TEST_F(TransformMatrixTest, KeptMatricesAndPositionsFollowEveryChange) {
    Transform* g = GameObject::Create("grand")->GetTransform();
    Transform* p = GameObject::Create("parent", g->GetGameObject())->GetTransform();
    Transform* l = GameObject::Create("leaf", p->GetGameObject())->GetTransform();
    Transform* other = GameObject::Create("other")->GetTransform();
    other->SetLocalPosition({5, -1, 2});
    other->SetLocalEulerAngles({0, 45, 10});
    // The steps run in order, each on the poses left by the one before. The first changes nothing,
    // so the starting poses are checked as well.
    const std::vector<std::function<void()>> steps = {
        [] {},
        [&] {
            g->SetLocalPosition({1, 2, 3});
        },
        [&] {
            p->SetLocalEulerAngles({10, 20, 30});
        },
        [&] {
            l->SetLocalPosition({-0.f, 4, 0.5f});
        },
        [&] {
            l->SetLocalScale({2, -1, 0.5f});
        },
        [&] {
            g->SetLocalScale({1, 3, -2});
        },
        [&] {
            p->SetLocalPosition({0.25f, -7, 1});
        },
        [&] {
            l->SetLocalRotation(Transform::EulerToQuat({-5, 100, 7}));
        },
        [&] {
            g->SetLocalEulerAngles({0, -90, 0});
        },
        [&] { p->SetParent(other, true); },
        [&] { l->SetParent(g, false); },
        [&] { l->SetParent(p, true); },
        [&] {
            // By now p hangs from other and l is back under p, so this move has to reach both of
            // them, while g stays where it is.
            other->SetLocalPosition({-3, 0, 9});
        },
        [&] {
            // This setter and the next take world values. The expected matrix is built from
            // whatever local values they store, so the check is that matrix and parts agree, not
            // that the leaf lands on the point.
            l->SetPosition({1, 1, 1});
        },
        [&] {
            l->SetRotation(Transform::EulerToQuat({30, 0, 0}));
        },
    };
    auto world = [](const Transform* t) {  // multiplied down from the root, as the engine does
        std::vector<const Transform*> chain;
        // Each ancestor goes in at the front, so the chain ends up ordered from root to leaf.
        for (const Transform* a = t; a; a = a->Parent()) chain.insert(chain.begin(), a);
        glm::mat4 m = Composed(chain.front());
        for (size_t k = 1; k < chain.size(); ++k) m = m * Composed(chain[k]);
        return m;
    };
    // The second pass starts from the poses the first one left, with p already under other, and
    // asks for the matrix before the position.
    for (bool positionFirst : {true, false})
        for (size_t i = 0; i < steps.size(); ++i) {
            steps[i]();
            // Reading all four transforms after each step fills whatever they keep, so the next
            // step has something outdated to expose if a change fails to reach it.
            for (const Transform* t : {g, p, l, other}) {
                const glm::mat4 expected = world(t);
                const std::string at = "step " + std::to_string(i) + " " + t->GetGameObject()->Name();
                // Asking for the position straight after the change means that no matrix read has
                // had the chance to refresh it.
                if (positionFirst) {
                    ASSERT_EQ(Bits(t->Position()), Bits(glm::vec3(expected[3]))) << at;
                }
                ASSERT_EQ(Bits(t->LocalToWorld()), Bits(expected)) << at;
                ASSERT_EQ(Bits(t->Position()), Bits(glm::vec3(expected[3]))) << at;
            }
        }
}
