// Framework utilities: the pool (groups, exact types, the group bound, clearing, destroyed entries),
// the framework singleton across a scene change, and the small helpers.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "fpframework/utility/Extension.h"
#include "fpframework/utility/FiniteStateMachine.h"
#include "fpframework/utility/UPoolManager.h"
#include "game/fpframework/FPWorld.h"

using namespace Korvane::Utility;
using engine::GameObject;
using engine::KeyCode;

namespace {
// Two types, one derived from the other, so that a pop matching the exact type can be told from
// one that also takes derived types.
struct Bullet : UPoolObject {};
struct Rocket : Bullet {};

constexpr const char* kBullet = "Prefabs/Test/Bullet";
constexpr const char* kRocket = "Prefabs/Other/Bullet";  // same last segment: the same group

void RegisterTemplates() {
    engine::Templates::Register(kBullet, [] {
        GameObject* go = GameObject::Create("Bullet");
        go->AddComponent<Bullet>();
        return go;
    });
    engine::Templates::Register(kRocket, [] {
        GameObject* go = GameObject::Create("Bullet");
        go->AddComponent<Rocket>();
        return go;
    });
}
}  // namespace

using UtilityTest = FPWorld;

TEST_F(UtilityTest, PopOrCreateReusesPushedObjects) {
    RegisterTemplates();
    UPoolManager* pool = UPoolManager::Instance();
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->GetGameObject()->Name(), "(singleton) Korvane.Utility.UPoolManager");
    Bullet* b = pool->PopOrCreate<Bullet>(kBullet);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->GetGameObject()->Name(), "Bullet");
    // Pushing switches the object off; the next PopOrCreate switches it on again and places it.
    b->Push();
    EXPECT_FALSE(b->GetGameObject()->ActiveSelf());
    glm::quat turn = glm::angleAxis(1.f, glm::vec3(0, 1, 0));
    Bullet* again = pool->PopOrCreate<Bullet>(kBullet, {1, 2, 3}, turn);
    EXPECT_EQ(again, b);
    EXPECT_TRUE(b->GetGameObject()->ActiveSelf());
    EXPECT_EQ(b->GetTransform()->Position(), glm::vec3(1, 2, 3));

    // Two templates named alike share a group; pops by group take derived types, by type exact ones.
    Rocket* r = pool->PopOrCreate<Rocket>(kRocket);
    r->Push();
    // The pool holds just the Rocket here, since b is in use: asking by type finds no Bullet,
    // while asking by group returns the Rocket as one. That pop takes the last entry of the group,
    // and the group goes with it.
    EXPECT_EQ(pool->Pop<Bullet>(), nullptr);
    EXPECT_EQ(pool->Pop<Bullet>("Bullet"), r);
    EXPECT_FALSE(pool->Contains("Bullet"));
    r->Push();
    EXPECT_EQ(pool->Pop<Rocket>(), r);
    EXPECT_TRUE(pool->Contains("Bullet"));  // emptied by a type pop: the group stays

    b->Push();
    pool->Clear();
    EXPECT_EQ(pool->Pop<Bullet>(), nullptr);
    EXPECT_EQ(pool->Pop<Bullet>([](Bullet*) { return true; }), nullptr);
    EXPECT_NE(pool->PopOrCreate<Bullet>(kBullet), b);

    // An object destroyed while pooled is dropped, not handed out.
    Bullet* gone = pool->PopOrCreate<Bullet>(kBullet);
    gone->Push();
    engine::Destroy(gone->GetGameObject());
    // The destruction takes effect during the step, while the object is still in the pool.
    Step();
    Bullet* fresh = pool->PopOrCreate<Bullet>(kBullet);
    ASSERT_NE(fresh, nullptr);
    EXPECT_TRUE(fresh->GetGameObject()->ActiveSelf());
}

TEST_F(UtilityTest, TheGroupBoundRefusesAndDestroys) {
    struct Item : IPoolObject<std::string> {
        explicit Item(std::string g) : group(std::move(g)) {}
        std::string group;
        int pushed = 0, failed = 0, created = 0;
        std::string Group() const override { return group; }
        void Create() override { ++created; }
        void OnPush() override { ++pushed; }
        void FailedPush() override { ++failed; }
    };
    // A bound of 3 lets in two groups, one fewer than the number. Once CanPush is false, pushes
    // are refused for a known group too: a2 fails although "a" exists.
    PoolManager<std::string, Item> pool(3);
    Item a("a"), b("b"), c("c"), a2("a");
    pool.Push("a", &a);
    pool.Push("b", &b);
    EXPECT_FALSE(pool.CanPush());
    pool.Push("c", &c);
    pool.Push("a", &a2);
    EXPECT_EQ(a.pushed + b.pushed, 2);
    EXPECT_EQ(c.failed + a2.failed, 2);
    EXPECT_EQ(pool.InctanceCount(), 2);
    EXPECT_EQ(pool.Pop<Item>("a"), &a);
    EXPECT_EQ(a.created, 1);

    RegisterTemplates();
    UPoolManager* scenePool = UPoolManager::Instance();
    // The same rule at the scene pool's own bound: 127 groups of one object are accepted, and the
    // next push is refused, which destroys the object and logs FailedPush.
    for (int i = 0; i < 127; ++i)
        scenePool->Push("g" + std::to_string(i), scenePool->CreateObject<Bullet>(kBullet, {}, {}));
    Bullet* refused = scenePool->CreateObject<Bullet>(kBullet, {}, {});
    refused->Push();
    EXPECT_TRUE(refused->GetGameObject()->IsDestroying());
    EXPECT_TRUE(engine::Log::Contains("FailedPush"));
}

TEST_F(UtilityTest, SingletonSurvivesSceneLoadsUntilDestroyed) {
    engine::SceneManager::Register("UtilNext", [](engine::Scene&) {});
    UPoolManager* pool = UPoolManager::Instance();
    engine::SceneManager::LoadScene("UtilNext");
    // The load happens in this step; the pool has to come through it as the same object.
    Step();
    EXPECT_EQ(UPoolManager::Instance(), pool);
    engine::Destroy(pool->GetGameObject());
    Step();
    // Once destroyed, the singleton is not made again: Instance returns null and logs a warning,
    // so callers have to allow for null.
    EXPECT_EQ(UPoolManager::Instance(), nullptr);
    EXPECT_TRUE(
        engine::Log::Contains("[Singleton] Instance 'Korvane.Utility.UPoolManager' already destroyed on "
                              "application quit. Won't create "
                              "again - returning null.",
                              engine::LogLevel::Warning));
    // Without a scene pool a push is a refusal.
    RegisterTemplates();
    GameObject* loose = engine::Templates::Instantiate(kBullet);
    loose->GetComponent<Bullet>()->Push();
    EXPECT_TRUE(loose->IsDestroying());
}

TEST_F(UtilityTest, Helpers) {
    struct Row {
        const char* in;
        const char* out;
    };
    // A space goes before a capital unless it is the first character or already follows a space,
    // so spaced text comes back unchanged. The last row has capitals of two bytes in UTF-8, so the
    // split must go by characters, not bytes.
    for (Row r : {Row{"MaxHealth", "Max Health"}, Row{"ABC", "A B C"}, Row{"Max Health", "Max Health"},
                  Row{"", ""}, Row{"ÉtéÀ", "Été À"}})
        EXPECT_EQ(Extension::AddSpaces(r.in), r.out) << r.in;
    EXPECT_FLOAT_EQ(Extension::GetPersent(50, 200), 25.f);
    // A rectangle of size zero leaves one possible point, its centre.
    EXPECT_EQ(Extension::RandomPositionInRectangle({1, 2, 3}, 0, 0), glm::vec3(1, 2, 3));
    for (int i = 0; i < 50; ++i) {
        glm::vec3 p = Extension::RandomPositionInCircle({10, 5, -10}, 2);
        EXPECT_EQ(p.y, 5.f);
        // The circle lies flat around (10, 5, -10), hence z + 10; the extra 0.0001 allows for
        // rounding.
        EXPECT_LE(glm::length(glm::vec2(p.x - 10, p.z + 10)), 2.0001f);
    }
    engine::Input::Scripted().PressKey(KeyCode::Z);
    engine::Input::Scripted().PressKey(KeyCode::B);
    Step();
    // Z was pressed first, yet B comes back, so the order of pressing does not decide. A frame
    // later both keys are still down but no longer newly pressed, and the result is None.
    EXPECT_EQ(Extension::GetPressedKey(), KeyCode::B);
    Step();
    EXPECT_EQ(Extension::GetPressedKey(), KeyCode::None);

    struct Owner {
        int a = 0, b = 0;
        void A() { ++a; }
        void B() { ++b; }
    } o;
    FiniteStateMachine fsm;
    // With no state set, updating does nothing and the state equals an empty one.
    fsm.UpdateState();
    EXPECT_TRUE(fsm.StateEquals({}));
    fsm.SetState({&o, &Owner::A});
    fsm.UpdateState();
    EXPECT_EQ(o.a, 1);
    // Equality takes in the method as well as the object: the same owner with B differs.
    EXPECT_TRUE(fsm.StateEquals({&o, &Owner::A}));
    EXPECT_FALSE(fsm.StateEquals({&o, &Owner::B}));
}
