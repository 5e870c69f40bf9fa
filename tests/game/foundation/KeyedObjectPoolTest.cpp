/*
 * Follows pooled copies of one small template through creation, closing, reuse and removal, with a
 * component that counts its resets. The pool is a shared instance whose lists are looked up by
 * key, here "Spark" and not the full template path. A copy has to be closed before the pool hands
 * it out again.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "foundation/IReset.h"
#include "foundation/KeyedObjectPool.h"
#include "support/HeadlessWorld.h"

namespace {
struct Resettable : engine::Component, IReset {
    int resets = 0;
    void ResetStatus() override { ++resets; }
};
const TemplateAsset kSpark{"Prefabs/Test/Spark"};
}  // namespace

class KeyedObjectPoolTest : public HeadlessWorld {
protected:
    void SetUp() override {
        HeadlessWorld::SetUp();
        engine::Templates::Register(kSpark.path, [] {
            auto* go = engine::GameObject::Create("Spark");
            go->AddComponent<Resettable>();
            return go;
        });
    }
};

TEST_F(KeyedObjectPoolTest, ReusesASwitchedOffCopyMovedResetAndOn) {
    auto* pool = KeyedObjectPool::Instance();
    auto* a = pool->CreateObject(kSpark, glm::vec3(1, 0, 0), glm::quat(1, 0, 0, 0));
    auto* b = pool->CreateObject(kSpark, glm::vec3(2, 0, 0), glm::quat(1, 0, 0, 0));
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    EXPECT_EQ(pool->keyedPool["Spark"].size(), 2u);
    pool->CloseObjectImmediately(a);
    auto* c = pool->CreateObject(kSpark, glm::vec3(5, 6, 7), glm::quat(1, 0, 0, 0));
    EXPECT_EQ(c, a);
    EXPECT_TRUE(c->ActiveSelf());
    EXPECT_EQ(c->GetTransform()->Position(), glm::vec3(5, 6, 7));
    // Only reuse calls ResetStatus: a was handed out twice and has one reset, b once and has none.
    EXPECT_EQ(c->GetComponent<Resettable>()->resets, 1);
    EXPECT_EQ(b->GetComponent<Resettable>()->resets, 0);

    pool->CloseObjectWithKey("NeverUsed");
    EXPECT_TRUE(a->ActiveSelf() && b->ActiveSelf());
    pool->CloseObjectDelay(b, 0.5f);
    // At 60 frames a second 20 frames are 0.33 s, short of the 0.5 s delay; 40 are 0.67 s, past
    // it.
    Step(20);
    EXPECT_TRUE(b->ActiveSelf());
    Step(20);
    EXPECT_FALSE(b->ActiveSelf());
    pool->CloseObjectWithKey("Spark");
    EXPECT_FALSE(a->ActiveSelf());

    engine::Ref<engine::GameObject> old(a);
    pool->RemoveAll();
    // The frame lets the removal finish, after which the Ref reads as empty.
    Step();
    EXPECT_FALSE(old);
    auto* fresh = pool->CreateObject(kSpark, glm::vec3(0), glm::quat(1, 0, 0, 0));
    ASSERT_NE(fresh, nullptr);
    // A size of 1 shows the old entries went too, or the list would hold three.
    EXPECT_EQ(pool->keyedPool["Spark"].size(), 1u);
}
