// Typed component registries: creation order, late creation, and changes made during a walk.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "support/HeadlessWorld.h"

using namespace engine;

namespace {

// Checks the lists World keeps of components by type, reached through Registry<T>(). Make()
// creates tagged members, and Walked() joins the tags of those a walk visits, so a short string
// such as "abc" shows both membership and order. The tests enable, disable, create and destroy
// members before and during walks and compare these strings. Another test makes hundreds of
// component types to compare ComponentCast with dynamic_cast.
struct Tagged : Component {
    std::string tag;
};
struct Special : Tagged {};
struct Other : Component {};

// The first call in a world may also be the first request for this registry, which must then pick
// up the members that already exist.
std::string Walked() {
    std::string out;
    World::Get().Registry<Tagged>().ForEachEnabled([&](Tagged& t) { out += t.tag; });
    return out;
}

Tagged* Make(const std::string& tag, bool special = false) {
    auto* go = GameObject::Create(tag);
    Tagged* t = special ? go->AddComponent<Special>() : go->AddComponent<Tagged>();
    t->tag = tag;
    return t;
}

// Many concrete types, a third of them with a listener part that sits after the component part.
struct Listener {
    // Makes the type polymorphic, which the dynamic_cast from Listener back to Component needs.
    virtual ~Listener() = default;
    int heard = 0;
};
template <int N>
struct Plain : Component {};
template <int N>
struct Heard : Component, Listener {};
constexpr int kManyTypes = 300;  // more than a cast cache could hold

template <int... N>
std::vector<Component*> MakeMany(std::integer_sequence<int, N...>) {
    std::vector<Component*> out;
    // Each K is a type of its own, so one call per number in the sequence creates one object of
    // each type, in rising order.
    auto one = [&]<int K>() {
        GameObject* go = GameObject::Create("many");
        if (K % 3 == 0)
            out.push_back(go->AddComponent<Heard<K>>());
        else
            out.push_back(go->AddComponent<Plain<K>>());
    };
    (one.template operator()<N>(), ...);
    return out;
}

}  // namespace

using ComponentRegistryTest = HeadlessWorld;

TEST_F(ComponentRegistryTest, CastsAndMembershipHoldForMoreTypesThanTheCastCacheHolds) {
    // Asked for before anything is made, so members have to enter as they are created and not by a
    // later back-fill.
    auto& listeners = World::Get().Registry<Listener>();
    const std::vector<Component*> made = MakeMany(std::make_integer_sequence<int, kManyTypes>());
    size_t heard = 0;
    for (int pass = 0; pass < 2; ++pass)  // the first pass fills the cache, the second reads it
        for (Component* c : made) {
            Listener* expected = dynamic_cast<Listener*>(c);
            ASSERT_EQ(ComponentCast<Listener>(c), expected);
            if (expected && pass == 0) ++heard;
        }
    // The multiples of three from 0 to 297: (300 + 2) / 3 = 100, rounded up by the added 2.
    EXPECT_EQ(heard, static_cast<size_t>((kManyTypes + 2) / 3));
    EXPECT_EQ(listeners.Size(), heard);
    for (size_t i = 0; i < made.size(); i += 2) Destroy(made[i]->GetGameObject());
    // Destroy() is deferred, so the registry is only compared after a frame has passed.
    Step();
    size_t left = 0;
    // Visits the odd indices alone, because the even ones now point to freed components. Fifty
    // listeners remain: 3, 9 and so on up to 297.
    for (size_t i = 1; i < made.size(); i += 2)
        if (dynamic_cast<Listener*>(made[i])) ++left;
    EXPECT_EQ(listeners.Size(), left);
    for (Listener* l : listeners.Items()) EXPECT_NE(dynamic_cast<Component*>(l), nullptr);
}

TEST_F(ComponentRegistryTest, KeepsCreationOrderWhateverTheEnableOrderAndBackFillsWhenAskedLate) {
    Tagged* a = Make("a");
    Make("b", true);  // a derived type is a member too
    GameObject::Create("x")->AddComponent<Other>();
    a->SetEnabled(false);
    Make("c");
    a->SetEnabled(true);  // enabled last, still walked first
    // The registry did not exist while a, b and c were made.
    EXPECT_EQ(Walked(), "abc");
    EXPECT_EQ(World::Get().Registry<Tagged>().Size(), 3u);
    EXPECT_EQ(World::Get().Registry<Special>().Size(), 1u);
    Make("d");
    EXPECT_EQ(Walked(), "abcd");
}

TEST_F(ComponentRegistryTest, WalksOnlyEnabledMembersOfActiveObjects) {
    Make("a");
    Tagged* b = Make("b");
    Tagged* c = Make("c");
    b->SetEnabled(false);
    c->GetGameObject()->SetActive(false);
    EXPECT_EQ(Walked(), "a");
    c->GetGameObject()->SetActive(true);
    EXPECT_EQ(Walked(), "ac");
}

TEST_F(ComponentRegistryTest, ChangesDuringAWalkTakeEffectSafely) {
    struct Case {
        const char* name;
        // What the handler does when it reaches "a".
        std::function<void(Tagged* b)> atA;
        // Tags visited by the walk in which atA runs.
        const char* walked;
        // Tags visited by the next walk, one frame later.
        const char* after;
    };
    const Case cases[] = {
        {"destroying the next member skips it",
         [](Tagged* b) { World::Get().DestroyImmediate(b->GetGameObject()); }, "ac", "ac"},
        {"disabling the next member leaves it in this walk only", [](Tagged* b) { b->SetEnabled(false); },
         "abc", "ac"},
        {"a member made meanwhile waits for the next walk", [](Tagged*) { Make("n"); }, "abc", "abcn"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case starts from an empty world, or members of the case before would show up in
        // its walk.
        ResetEngine();
        Make("a");
        Tagged* b = Make("b");
        Make("c");
        std::string out;
        bool done = false;
        World::Get().Registry<Tagged>().ForEachEnabled([&](Tagged& t) {
            out += t.tag;
            // The flag lets the handler act once per case, however often "a" is visited.
            if (t.tag == "a" && !done) {
                done = true;
                c.atA(b);
            }
        });
        EXPECT_EQ(out, c.walked);
        Step();  // deferred destruction lands
        EXPECT_EQ(Walked(), c.after);
    }
}

TEST_F(ComponentRegistryTest, FreedMembersLeaveAndAResetEmptiesEveryRegistry) {
    Make("a");
    Tagged* b = Make("b");
    Make("c");
    EXPECT_EQ(Walked(), "abc");
    Destroy(b->GetGameObject());
    Step();
    EXPECT_EQ(World::Get().Registry<Tagged>().Size(), 2u);
    EXPECT_EQ(Walked(), "ac");
    // The registry is asked for again after the reset instead of being kept in a reference across
    // it.
    ResetEngine();
    EXPECT_EQ(World::Get().Registry<Tagged>().Size(), 0u);
    Make("z");
    EXPECT_EQ(Walked(), "z");
}
