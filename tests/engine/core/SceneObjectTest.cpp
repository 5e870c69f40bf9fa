// Scene objects: names, paths, children order, component queries, layers, find by type.
#include <gtest/gtest.h>

#include <functional>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>
#include <random>
#include <tuple>
#include <vector>

#include "engine/core/FindObjects.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "support/HeadlessWorld.h"

using namespace engine;

namespace {
// The value tells markers apart, so a query result can be traced to the object it came from.
struct Marker : Component {
    int value = 0;
};
struct Other : Component {};
// Counts its enable and disable hooks.
struct Switches : Component {
    // After any run of switches, on minus off is 1 while the component is enabled and 0 while it
    // is not.
    int on = 0, off = 0;
    void OnEnable() override { ++on; }
    void OnDisable() override { ++off; }
};
}  // namespace

using SceneObjectTest = HeadlessWorld;

// Paths are split at the slash, so spaces, brackets and non-Latin letters in a name are matched as
// they stand. Transform::Find starts below its own object, so "UICanvas" is left out there, while
// a path given to GameObject::Find begins with the root's name. A bare name is found at any depth:
// b is two levels down.
TEST_F(SceneObjectTest, ChildPathsWithSpacesBracketsAndCjk) {
    auto* root = GameObject::Create("UICanvas");
    auto* a = GameObject::Create("Panel (1)", root);
    auto* b = GameObject::Create("按钮 [OK]", a);
    EXPECT_EQ(root->GetTransform()->Find("Panel (1)/按钮 [OK]"), b->GetTransform());
    EXPECT_EQ(root->GetTransform()->Find("Panel (1)/missing"), nullptr);
    EXPECT_EQ(GameObject::Find("UICanvas/Panel (1)/按钮 [OK]"), b);
    EXPECT_EQ(GameObject::Find("按钮 [OK]"), b);
}

TEST_F(SceneObjectTest, FindSkipsInactiveObjectsAndStartsPathsAtRoots) {
    auto* hidden = GameObject::Create("hud");
    GameObject::Create("Button", hidden);
    hidden->SetActive(false);
    // The root here is "holder", so this "hud" can answer the bare name but cannot start the path
    // "hud/Button", although it has an active Button of its own.
    auto* nested = GameObject::Create("hud", GameObject::Create("holder"));  // not a root
    GameObject::Create("Button", nested);
    // An active root with the right name but an inactive Button: the path search must go on to the
    // next root called "hud" instead of giving up here.
    auto* closed = GameObject::Create("hud");
    GameObject::Create("Button", closed)->SetActive(false);
    auto* open = GameObject::Create("hud");
    auto* button = GameObject::Create("Button", open);
    EXPECT_EQ(GameObject::Find("hud"), nested);  // the first active one, root or not
    EXPECT_EQ(GameObject::Find("hud/Button"), button);
    EXPECT_EQ(GameObject::Find("hud/Missing"), nullptr);
    // Now no candidate is left: the first hud is inactive, the second is not a root, and the last
    // two have inactive buttons.
    button->SetActive(false);
    EXPECT_EQ(GameObject::Find("hud/Button"), nullptr);
}

// Find answers by the name an object has now, the oldest match first, whatever order the names
// were given in.
TEST_F(SceneObjectTest, FindFollowsRenamesAndDestruction) {
    // Instantiate renames what the builder returns, taking the last part of the key:
    // "Prefabs/Crate" gives "Crate(Clone)". The name set in the builder must then stop answering
    // Find.
    Templates::Register("Prefabs/Crate", [] { return GameObject::Create("builder name"); });
    auto* a = GameObject::Create("x");
    auto* b = GameObject::Create("x");
    auto* c = GameObject::Create("y");
    EXPECT_EQ(GameObject::Find("x"), a);
    a->SetName("z");
    EXPECT_EQ(GameObject::Find("x"), b);
    EXPECT_EQ(GameObject::Find("z"), a);
    // The names are given in the order b, c, a but the objects were made in the order a, b, c. An
    // index that appended on rename would answer b here instead of a.
    c->SetName("x");
    a->SetName("x");  // older than both: first again
    EXPECT_EQ(GameObject::Find("x"), a);
    EXPECT_EQ(GameObject::Find("z"), nullptr);
    EXPECT_EQ(GameObject::Find("y"), nullptr);
    // Immediate destruction takes the object out of the name lookup at once, so no frame is
    // stepped before the next Find.
    World::Get().DestroyImmediate(a);
    EXPECT_EQ(GameObject::Find("x"), b);
    World::Get().DestroyImmediate(b);
    EXPECT_EQ(GameObject::Find("x"), c);
    GameObject* crate = Templates::Instantiate("Prefabs/Crate");
    EXPECT_EQ(GameObject::Find("Crate(Clone)"), crate);
    EXPECT_EQ(GameObject::Find("builder name"), nullptr);
}

// Checks one rule after every random step: an object is active in the hierarchy when its own flag
// is set and its parent, if it has one, is active in the hierarchy. The enable and disable hooks
// must have kept pace with that state.
TEST_F(SceneObjectTest, ActivityFollowsFlagsAndParentsThroughRandomSwitchesAndMoves) {
    std::vector<GameObject*> all;
    std::vector<Switches*> probes;
    for (int i = 0; i < 24; ++i) {
        all.push_back(GameObject::Create("o" + std::to_string(i)));
        probes.push_back(all.back()->AddComponent<Switches>());
    }
    // The fixed seed repeats the same sequence on the same standard library, so the step and
    // object printed by a failure can be reached again.
    std::mt19937 rng(5);
    auto pick = [&] { return all[std::uniform_int_distribution<size_t>(0, all.size() - 1)(rng)]; };
    for (int step = 0; step < 600; ++step) {
        GameObject* g = pick();
        switch (rng() % 3) {
            case 0:
                g->SetActive(rng() % 2 == 0);
                break;
            case 1:
                // The picked parent may be g itself or one of its descendants, in which case the
                // tree must stay as it was. The random flag chooses between keeping the world pose
                // and keeping the local one, which must not affect activity.
                g->GetTransform()->SetParent(pick()->GetTransform(), rng() % 2 == 0);  // cycles refused
                break;
            default:
                g->GetTransform()->SetParent(nullptr);
                break;
        }
        for (size_t i = 0; i < all.size(); ++i) {
            // Looking one level up is enough. Parents are drawn from the same list, so each
            // parent's own state is checked against its parent in this loop, and the rule holds up
            // to the roots.
            GameObject* p = all[i]->Parent();
            const bool expected = (p ? p->ActiveInHierarchy() : true) && all[i]->ActiveSelf();
            ASSERT_EQ(all[i]->ActiveInHierarchy(), expected) << "step " << step << " object " << i;
            // A hook that is missed or called twice shifts the difference: one enable followed by
            // two disables gives -1 instead of 0.
            ASSERT_EQ(probes[i]->on - probes[i]->off, expected ? 1 : 0) << "step " << step << " object " << i;
        }
    }
}

TEST_F(SceneObjectTest, SiblingOrderMoves) {
    auto* root = GameObject::Create("r");
    auto* a = GameObject::Create("a", root);
    auto* b = GameObject::Create("b", root);
    auto* c = GameObject::Create("c", root);
    EXPECT_EQ(root->GetTransform()->ChildCount(), 3);
    // The order goes from a, b, c to b, c, a, which puts a at index 2 and b at index 0.
    a->GetTransform()->SetAsLastSibling();
    EXPECT_EQ(root->GetTransform()->GetChild(2), a->GetTransform());
    EXPECT_EQ(b->GetTransform()->GetSiblingIndex(), 0);
    // The order is now c, b, a. Valid indices are 0 to 2, so GetChild(3) below answers null.
    c->GetTransform()->SetSiblingIndex(0);
    EXPECT_EQ(root->GetTransform()->GetChild(0), c->GetTransform());
    EXPECT_EQ(root->GetTransform()->GetChild(3), nullptr);
}

TEST_F(SceneObjectTest, ComponentQueries) {
    auto* root = GameObject::Create("r");
    auto* child = GameObject::Create("c", root);
    auto* hidden = GameObject::Create("h", root);
    hidden->SetActive(false);
    child->AddComponent<Marker>()->value = 1;
    hidden->AddComponent<Marker>()->value = 2;
    // GetComponent looks at the object itself, so markers on the children do not count.
    EXPECT_EQ(root->GetComponent<Marker>(), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<Marker>()->value, 1);
    EXPECT_EQ(root->GetComponentsInChildren<Marker>().size(), 1u);
    // Passing true takes in inactive objects, which adds the marker on "h" to the one on "c".
    // FindObjectsOfType below has the same switch.
    EXPECT_EQ(root->GetComponentsInChildren<Marker>(true).size(), 2u);
    // The search upwards begins with the object itself: child finds its own marker, and for Other
    // it has to climb to root.
    EXPECT_EQ(child->GetComponentInParent<Marker>()->value, 1);
    auto* o = root->GetOrAddComponent<Other>();
    EXPECT_EQ(root->GetOrAddComponent<Other>(), o);
    EXPECT_EQ(child->GetComponentInParent<Other>(), o);
    EXPECT_EQ(FindObjectsOfType<Marker>().size(), 1u);
    EXPECT_EQ(FindObjectsOfType<Marker>(true).size(), 2u);
    // The removal is checked after a frame has run, unlike DestroyImmediate in the other tests,
    // whose effect is checked straight away.
    Destroy(o);
    Step();
    EXPECT_EQ(root->GetComponent<Other>(), nullptr);
}

namespace {
// Not a Component, so a lookup for it has to cross from the component part of an object to a
// sibling base.
struct Listener {
    virtual ~Listener() = default;
    int heard = 0;
};
struct ListenerFirst : Listener, Component {};  // the component part is not at the start
// The bases come in the opposite order to ListenerFirst, so the distance between the two parts
// differs. A distance remembered for one kind and applied to the other would give a wrong pointer.
struct ListenerSecond : Component, Listener {};
struct Sub : Marker {};
}  // namespace

// Lookups by type cast every component they pass: each kind of component gives the same part of
// it however often it is asked, for a base, a derived type and a side interface.
TEST_F(SceneObjectTest, TypedLookupsFindTheRightPartOfEachKind) {
    // Later rounds ask the same questions of new objects, so an answer remembered from an earlier
    // round has to depend on the type and not on the instance.
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        auto* go = GameObject::Create("g");
        // Added before the listener, so the search has to pass a component that does not match and
        // carry on.
        auto* other = go->AddComponent<Other>();
        auto* first = go->AddComponent<ListenerFirst>();
        auto* go2 = GameObject::Create("h");
        auto* second = go2->AddComponent<ListenerSecond>();
        auto* sub = go2->AddComponent<Sub>();
        // The static_cast lets the compiler work out the address of the Listener part, so this
        // checks the pointer adjustment and not just that something was found.
        EXPECT_EQ(go->GetComponent<Listener>(), static_cast<Listener*>(first));
        EXPECT_EQ(go2->GetComponent<Listener>(), static_cast<Listener*>(second));
        EXPECT_EQ(other->GetComponent<ListenerFirst>(), first);
        EXPECT_EQ(go->GetComponent<Marker>(), nullptr);
        EXPECT_EQ(go2->GetComponent<Marker>(), sub);
        EXPECT_EQ(go2->GetComponent<Sub>(), sub);
        EXPECT_EQ(go2->GetComponents<Component>().size(), 3u);  // the transform too
        EXPECT_EQ(FindObjectsOfType<Listener>(), (std::vector<Listener*>{first, second}));
        // Cleared at once, so that FindObjectsOfType in the next round sees just the two listeners
        // of that round.
        World::Get().DestroyImmediate(go);
        World::Get().DestroyImmediate(go2);
    }
}

TEST_F(SceneObjectTest, LayersAreBoundedAndTagsCompare) {
    auto* go = GameObject::Create("g");
    go->SetLayer(12);
    // 40 is out of range and is ignored, not clamped to the highest layer, so the 12 set before it
    // stays.
    go->SetLayer(40);
    EXPECT_EQ(go->Layer(), 12);
    go->SetTag("Npc");
    EXPECT_TRUE(go->CompareTag("Npc"));
    EXPECT_EQ(GameObject::FindWithTag("Npc").size(), 1u);
}

TEST_F(SceneObjectTest, WorldPoseSurvivesReparenting) {
    auto* p = GameObject::Create("p");
    p->GetTransform()->SetPosition({10, 0, 0});
    p->GetTransform()->SetEulerAngles({0, 90, 0});
    auto* c = GameObject::Create("c");
    c->GetTransform()->SetPosition({10, 0, 5});
    // Keeping the world pose means the local one is recomputed. The child lies 5 along world +Z
    // from the parent. With the parent turned 90 degrees about Y, its local +X points along world
    // -Z, so the local position becomes (-5, 0, 0).
    c->GetTransform()->SetParent(p->GetTransform(), true);
    auto pos = c->GetTransform()->Position();
    EXPECT_NEAR(pos.x, 10, 1e-4);
    EXPECT_NEAR(pos.z, 5, 1e-4);
    // +Z forward turned 90 degrees about Y faces +X.
    auto f = p->GetTransform()->Forward();
    EXPECT_NEAR(f.x, 1, 1e-5);
    EXPECT_NEAR(c->GetTransform()->LocalPosition().x, -5, 1e-4);
    auto e = p->GetTransform()->EulerAngles();
    EXPECT_NEAR(e.y, 90, 1e-3);
}

// Caches (colliders, canvas groups) compare versions: after any move of an ancestor, however
// many came between reads and in whatever order, a descendant's version is new and its world
// position right.
TEST_F(SceneObjectTest, VersionsRiseWithEveryAncestorMove) {
    auto* root = GameObject::Create("root");
    auto* mid = GameObject::Create("mid", root);
    auto* leaf = GameObject::Create("leaf", mid);
    auto* other = GameObject::Create("other");
    Transform *r = root->GetTransform(), *m = mid->GetTransform(), *l = leaf->GetTransform();
    l->SetLocalPosition({0, 0, 1});
    struct Case {
        const char* what;
        std::function<void()> move;
        // The leaf's expected world position once the move is done.
        glm::vec3 leafAt;
    };
    // The cases build on each other and nothing is reset between them, so their order matters. The
    // height of 5 set in the third case is still part of the leaf's position in the cases after
    // it.
    const Case cases[] = {
        {"root moved",
         [&] {
             r->SetPosition({10, 0, 0});
         },
         {10, 0, 1}},
        {"root moved twice, unread between",
         [&] {
             // The second move comes while the first has not been read, so the leaf is already out
             // of date when the root moves again.
             r->SetPosition({20, 0, 0}), r->SetPosition({30, 0, 0});
         },
         {30, 0, 1}},
        {"middle moved, then root",
         [&] {
             // The nearer ancestor moves first and the farther one after it. Both must show: 5 up
             // from the middle, and the root back at the origin.
             m->SetLocalPosition({0, 5, 0}), r->SetPosition({0, 0, 0});
         },
         {0, 5, 1}},
        {"leaf moved under a moved root",
         [&] {
             r->SetPosition({1, 0, 0}), l->SetLocalPosition({0, 0, 2});
         },
         {1, 5, 2}},
        {"root moved after the leaf",
         [&] {
             l->SetLocalPosition({0, 0, 3}), r->SetPosition({2, 0, 0});
         },
         {2, 5, 3}},
        {"middle moved under another parent",
         [&] {
             other->GetTransform()->SetPosition({100, 0, 0});
             // Passing false keeps the local position (0, 5, 0), so the leaf lands at 100 + 0, 0 +
             // 5 and 0 + 3.
             m->SetParent(other->GetTransform(), false);
         },
         {100, 5, 3}},
    };
    for (const Case& c : cases) {
        // Reading the version here also brings the leaf up to date, so the rise checked below must
        // come from this case's move.
        const uint64_t before = l->Version(), latest = Transform::LatestVersion();
        c.move();
        EXPECT_GT(Transform::LatestVersion(), latest) << c.what;
        EXPECT_GT(l->Version(), before) << c.what;
        // Two reads with no move between them must agree, or a cache comparing versions would
        // rebuild on each look.
        EXPECT_EQ(l->Version(), l->Version()) << c.what;
        const glm::vec3 at = l->Position();
        EXPECT_NEAR(glm::distance(at, c.leafAt), 0.f, 1e-4) << c.what;
    }
    // A leaf moved and read under a root that moved unread, then the root again.
    m->SetParent(r, false);
    r->SetPosition({3, 0, 0});
    l->SetLocalPosition({0, 0, 4});
    // This read already takes in the root's move to 3 and the leaf's own move. The root's next
    // move must still raise the version above it.
    const uint64_t read = l->Version();
    r->SetPosition({4, 0, 0});
    EXPECT_GT(l->Version(), read);
    EXPECT_NEAR(glm::distance(l->Position(), glm::vec3(4, 5, 4)), 0.f, 1e-4);
    // Reading moves nothing.
    const uint64_t latest = Transform::LatestVersion();
    r->SetPosition({5, 0, 0});
    other->GetTransform()->Version();
    l->Position();
    // The single SetPosition accounts for the one step up. A version number handed out by either
    // read would make the difference larger.
    EXPECT_EQ(Transform::LatestVersion(), latest + 1);
}

// The world values are remembered per version. After each change, every one read from the
// leaf must equal what a fresh walk over the local values gives, to the bit.
TEST_F(SceneObjectTest, WorldValuesFollowEveryChangeUpTheChain) {
    Transform* g = GameObject::Create("grand")->GetTransform();
    Transform* p = GameObject::Create("parent", g->GetGameObject())->GetTransform();
    Transform* l = GameObject::Create("leaf", p->GetGameObject())->GetTransform();
    Transform* other = GameObject::Create("other")->GetTransform();
    g->SetLocalPosition({1, 2, 3});
    g->SetLocalEulerAngles({0, 30, 0});
    p->SetLocalPosition({0, 4, 0});
    p->SetLocalScale({2, 2, 2});
    l->SetLocalPosition({0, 0, 5});
    l->SetLocalEulerAngles({10, 0, 0});
    other->SetLocalPosition({-7, 0, 1});
    other->SetLocalEulerAngles({0, 0, 45});
    other->SetLocalScale({1, 3, 1});

    // Works out the expected values from local values alone, so a stale remembered world value
    // cannot slip into the expectation.
    auto fresh = [](const Transform* t, glm::mat4& world, glm::quat& rot, glm::vec3& scale) {
        std::vector<const Transform*> chain;
        for (; t; t = t->Parent()) chain.push_back(t);
        world = glm::mat4(1.f);
        bool first = true;
        // The chain was collected leaf first, so walking it backwards multiplies from the root
        // down: (grand * parent) * leaf. Float products depend on their grouping, and the checks
        // below compare exactly, so this order must match the one Transform uses.
        for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
            glm::mat4 local = glm::translate(glm::mat4(1.f), (*it)->LocalPosition()) *
                              glm::toMat4((*it)->LocalRotation()) *
                              glm::scale(glm::mat4(1.f), (*it)->LocalScale());
            world = first ? local : world * local;
            first = false;
        }
        rot = chain[0]->LocalRotation();
        scale = chain[0]->LocalScale();
        for (size_t i = 1; i < chain.size(); ++i) {
            // Rotation is gathered the other way, from the leaf up: grand * (parent * leaf).
            // Regrouping it could change the last bits and fail the exact comparison.
            rot = chain[i]->LocalRotation() * rot;
            // Scales multiply per axis and ignore rotation: a leaf scale of (1, 0.5, 1) under a
            // parent of (2, 2, 2) and an unscaled grandparent gives (2, 1, 2).
            scale *= chain[i]->LocalScale();
        }
    };
    // Rotation and scale are read twice, through their own getters and through the combined call,
    // so that the two routes can be held to the same result.
    auto readAll = [](const Transform* t) {
        glm::quat r;
        glm::vec3 s;
        t->RotationAndLossyScale(r, s);
        return std::make_tuple(t->Position(), t->Rotation(), t->LossyScale(), t->LocalToWorld(),
                               t->InverseTransformPoint({1, 1, 1}), r, s);
    };
    struct Case {
        const char* what;
        std::function<void()> change;
        // False for a change that must leave the leaf's world values exactly as they were.
        bool movesLeaf = true;
    };
    // Changes add up from case to case, and the leaf's parent changes along the way, so moving a
    // case can alter which ancestors reach the leaf.
    const Case cases[] = {
        {"leaf position",
         [&] {
             l->SetLocalPosition({1, 0, 5});
         }},
        {"leaf rotation",
         [&] {
             l->SetLocalEulerAngles({10, 20, 0});
         }},
        {"leaf scale",
         [&] {
             l->SetLocalScale({1, 0.5f, 1});
         }},
        {"parent position",
         [&] {
             p->SetLocalPosition({0, 6, 1});
         }},
        {"parent rotation",
         [&] {
             p->SetLocalEulerAngles({0, 0, 15});
         }},
        {"parent scale",
         [&] {
             p->SetLocalScale({3, 1, 2});
         }},
        {"grandparent position",
         [&] {
             g->SetPosition({4, 0, -2});
         }},
        {"grandparent rotation",
         [&] {
             g->SetRotation(Transform::EulerToQuat({5, 60, 0}));
         }},
        {"grandparent scale",
         [&] {
             g->SetLocalScale({0.5f, 0.5f, 0.5f});
         }},
        {"grandparent moved twice unread",
         [&] {
             g->Translate({1, 0, 0}), g->Rotate({0, 10, 0});
         }},
        {"leaf world pose set",
         [&] {
             // World setters on a child have to be turned into local values through its ancestors.
             // LookAt comes second because the direction to the origin depends on where the leaf
             // stands.
             l->SetPosition({3, 3, 3}), l->LookAt({0, 0, 0});
         }},
        {"reparented keeping world", [&] { l->SetParent(other, true); }},
        {"new parent rotated",
         [&] {
             // The leaf hangs under other at this point, so this turn has to reach it.
             other->SetLocalEulerAngles({0, 0, 90});
         }},
        {"reparented keeping local", [&] { l->SetParent(p, false); }},
        {"old parent moved",
         [&] {
             // The leaf is back under p, so a former parent's move must no longer touch it.
             other->SetLocalPosition({9, 9, 9});
         },
         false},
        {"parent reparented under the other", [&] { p->SetParent(other, false); }},
        {"made a root", [&] { l->SetParent(nullptr, false); }},
    };
    for (const Case& c : cases) {
        const auto before = readAll(l);  // fills every cache on the chain
        // The ancestors are read as well, so that they too hold remembered values which the change
        // has to make out of date.
        readAll(p), readAll(g);
        c.change();
        glm::mat4 world;
        glm::quat rot;
        glm::vec3 scale;
        fresh(l, world, rot, scale);
        const auto after = readAll(l);
        // Also proves that the case does something: a change that left the leaf alone would let
        // the exact checks below pass without testing anything.
        EXPECT_EQ(after != before, c.movesLeaf) << c.what;
        // The names follow the order of the tuple built in readAll; r2 and s2 come from the
        // combined call.
        const auto [pos, r, s, m, inv, r2, s2] = after;
        EXPECT_EQ(m, world) << c.what;
        // glm stores matrices by column, and the fourth column holds the translation.
        EXPECT_EQ(pos, glm::vec3(world[3])) << c.what;
        EXPECT_EQ(r, rot) << c.what;
        EXPECT_EQ(s, scale) << c.what;
        EXPECT_EQ(r2, rot) << c.what;
        EXPECT_EQ(s2, scale) << c.what;
        // The fourth component is 1 so that the translation is undone too, as it must be for a
        // point.
        EXPECT_EQ(inv, glm::vec3(glm::inverse(world) * glm::vec4(1, 1, 1, 1))) << c.what;
        EXPECT_EQ(l->Forward(), rot * glm::vec3(0, 0, 1)) << c.what;
    }
}

TEST_F(SceneObjectTest, TemplatesInstantiateWithCloneNameAndExactChildren) {
    Templates::Register("Prefabs/UIPanelType/UIShopPanel", [] {
        auto* root = GameObject::Create("UIShopPanel");
        GameObject::Create("Bg Image", root);
        return root;
    });
    auto* parent = GameObject::Create("UICanvas");
    auto* copy = Templates::Instantiate("Prefabs/UIPanelType/UIShopPanel", parent->GetTransform());
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy->Name().find("UIShopPanel"), std::string::npos);
    EXPECT_EQ(copy->GetTransform()->Parent(), parent->GetTransform());
    EXPECT_NE(copy->GetTransform()->Find("Bg Image"), nullptr);
    // An unknown key gives null and logs an error that names the key.
    EXPECT_EQ(Templates::Instantiate("Prefabs/Missing"), nullptr);
    EXPECT_TRUE(Log::Contains("Prefabs/Missing", LogLevel::Error));
}

TEST_F(SceneObjectTest, SceneLoadReplacesObjectsButKeepsSurvivors) {
    struct Tracker : Component {
        // Points at a flag outside the component, because the component itself is gone by the time
        // the flag is read.
        bool* destroyed;
        void OnDestroy() override { *destroyed = true; }
    };
    // The survivor is destroyed only when the fixture resets the world, after this body returns.
    static bool stayDestroyed, goneDestroyed;
    // Statics keep their values when the test is repeated in the same process, so they are cleared
    // at the start.
    stayDestroyed = goneDestroyed = false;
    SceneManager::Register("Next", [](Scene&) { GameObject::Create("fresh"); });
    auto* stay = GameObject::Create("stay");
    stay->AddComponent<Tracker>()->destroyed = &stayDestroyed;
    SceneManager::DontDestroyOnLoad(stay);
    GameObject::Create("gone")->AddComponent<Tracker>()->destroyed = &goneDestroyed;
    SceneManager::LoadScene("Next");
    EXPECT_NE(GameObject::Find("gone"), nullptr);  // switch waits for the end of the frame
    Step();
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Next");
    EXPECT_TRUE(goneDestroyed);
    EXPECT_FALSE(stayDestroyed);
    EXPECT_NE(GameObject::Find("stay"), nullptr);
    EXPECT_NE(GameObject::Find("fresh"), nullptr);
    // A name that was not registered logs an error and leaves the current scene active.
    SceneManager::LoadScene("NoSuchScene");
    Step();
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Next");
    EXPECT_TRUE(Log::Contains("NoSuchScene", LogLevel::Error));
}

TEST_F(SceneObjectTest, ScenesKeepCreationOrderThroughRemovalsAndMoves) {
    // Destroyed objects keep their slot here, so index i goes on matching the name "o" + i.
    std::vector<Ref<GameObject>> made;
    for (int i = 0; i < 12; ++i) made.emplace_back(GameObject::Create("o" + std::to_string(i)));
    // Made last, so it is listed after o11 even though its parent is o1: the list follows creation
    // and not the hierarchy.
    GameObject::Create("o1c", made[1].Get());
    auto names = [](Scene* scene) {
        std::string out;
        for (GameObject* go : scene->Objects()) out += go->Name() + " ";
        return out;
    };
    // Enough removals to sweep the holes away, then moves out and back in.
    for (int i : {0, 2, 3, 5, 6, 8, 9}) World::Get().DestroyImmediate(made[i].Get());
    EXPECT_EQ(names(SceneManager::ActiveScene()), "o1 o4 o7 o10 o11 o1c ");
    // Moved in the order 10, 4, 1 yet listed as o1, o4, o10. The child o1c is not named in a move
    // of its own but travels with o1.
    SceneManager::DontDestroyOnLoad(made[10].Get());
    SceneManager::DontDestroyOnLoad(made[4].Get());
    SceneManager::DontDestroyOnLoad(made[1].Get());
    EXPECT_EQ(names(SceneManager::SurvivorScene()), "o1 o4 o10 o1c ");
    EXPECT_EQ(names(SceneManager::ActiveScene()), "o7 o11 ");
    // Returning objects go back to their place by age, ahead of o7 and o11, instead of to the end.
    Scene::MoveSubtree(made[4].Get(), SceneManager::ActiveScene());
    Scene::MoveSubtree(made[1].Get(), SceneManager::ActiveScene());
    EXPECT_EQ(names(SceneManager::ActiveScene()), "o1 o4 o7 o11 o1c ");
    EXPECT_EQ(SceneManager::ActiveScene()->ObjectCount(), 5u);
    std::string roots;
    for (GameObject* go : SceneManager::ActiveScene()->Roots()) roots += go->Name() + " ";
    // Roots leaves out o1c, so it gives four names where ObjectCount gives five.
    EXPECT_EQ(roots, "o1 o4 o7 o11 ");
    EXPECT_EQ(GameObject::Find("o4"), made[4].Get());
    // o4 has been in both scenes, and its removal must not disturb either list.
    World::Get().DestroyImmediate(made[4].Get());
    EXPECT_EQ(names(SceneManager::SurvivorScene()), "o10 ");
    EXPECT_EQ(names(SceneManager::ActiveScene()), "o1 o7 o11 o1c ");
}

TEST_F(SceneObjectTest, BackgroundLoadHoldsAtNinetyPercent) {
    SceneManager::Register("Battle", [](Scene&) {});
    auto op = SceneManager::LoadSceneAsync("Battle");
    // Set before the first frame runs, so the switch cannot happen before the hold is in place.
    op->SetAllowSceneActivation(false);
    // Ten frames show that the load is waiting for permission and not just slow; a single frame
    // finishes it once it is allowed.
    Step(10);
    EXPECT_FLOAT_EQ(op->Progress(), 0.9f);
    EXPECT_FALSE(op->IsDone());
    EXPECT_NE(SceneManager::ActiveSceneName(), "Battle");
    op->SetAllowSceneActivation(true);
    Step();
    EXPECT_TRUE(op->IsDone());
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Battle");
}

TEST_F(SceneObjectTest, LoadStartedByTheNewScenesWakeSurvivesTheSwitch) {
    struct Starter : Component {
        std::shared_ptr<AsyncOperation> op;
        // Asks for the next load while the switch to Near is still under way. If finishing that
        // switch cleared the pending load, this request would be lost.
        void Awake() override { op = SceneManager::LoadSceneAsync("Far"); }
    };
    SceneManager::Register("Far", [](Scene&) {});
    SceneManager::Register("Near", [](Scene&) { GameObject::Create("starter")->AddComponent<Starter>(); });
    SceneManager::LoadScene("Near");
    Step();
    auto* starter = FindObjectsOfType<Starter>().at(0);
    // A copy of the shared pointer keeps the operation alive: the switch to Far destroys the
    // starter and the member that holds it.
    auto op = starter->op;
    ASSERT_TRUE(op);
    Step(5);
    EXPECT_TRUE(op->IsDone());
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Far");
}

TEST_F(SceneObjectTest, BuildIndexFollowsFirstRegistration) {
    // The count before registering is the index the next new name will get, so the test works
    // however many scenes are registered already.
    int first = SceneManager::SceneCountInBuildSettings();
    SceneManager::Register("IndexedA", [](Scene&) { GameObject::Create("a"); });
    SceneManager::Register("IndexedB", [](Scene&) {});
    SceneManager::Register("IndexedA", [](Scene&) { GameObject::Create("a2"); });  // keeps its place
    EXPECT_EQ(SceneManager::SceneNameByBuildIndex(first), "IndexedA");
    EXPECT_EQ(SceneManager::SceneNameByBuildIndex(first + 1), "IndexedB");
    EXPECT_EQ(SceneManager::SceneNameByBuildIndex(first + 2), "");
    SceneManager::LoadScene(first);
    Step();
    EXPECT_EQ(SceneManager::ActiveSceneName(), "IndexedA");
    // Registering the name again kept its index but replaced its builder, so the object of the
    // second one appears.
    EXPECT_NE(GameObject::Find("a2"), nullptr);
    // One index below the range and one just past its end, since first + 2 equals the number of
    // scenes now registered.
    for (int bad : {-1, first + 2}) {
        // Cleared so that the error found below was logged in this round.
        Log::ClearCaptured();
        SceneManager::LoadScene(bad);
        Step();
        EXPECT_EQ(SceneManager::ActiveSceneName(), "IndexedA");
        EXPECT_TRUE(Log::Contains("build index " + std::to_string(bad), LogLevel::Error));
    }
}
