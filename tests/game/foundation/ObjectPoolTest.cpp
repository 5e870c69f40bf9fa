// Keyed object pool: reuse of switched-off copies, dead entries, timed collection, clearing.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "foundation/Clone.h"
#include "foundation/ObjectPool.h"
#include "support/HeadlessWorld.h"

using engine::GameObject;

namespace {

const TemplateAsset kMark{"Tests/PoolMark"};

// Each test starts in the empty scene "PoolA" with a pool and one registered template whose
// factory makes a new object per call. "PoolB" is there for the test that changes scene.
class ObjectPoolTest : public HeadlessWorld {
protected:
    void SetUp() override {
        HeadlessWorld::SetUp();
        engine::Templates::Register(kMark.path, [] { return GameObject::Create("PoolMark"); });
        engine::SceneManager::Register("PoolA", [](engine::Scene&) {});
        engine::SceneManager::Register("PoolB", [](engine::Scene&) {});
        engine::SceneManager::LoadSceneImmediate("PoolA");
        pool = ObjectPool::Instance();
    }
    // By default a copy is taken without timed collection, so it stays active until a test
    // switches it off.
    GameObject* Take(const std::string& key = "Mark", float time = 0, bool collect = false) {
        return pool->CreateObject(key, kMark, time, collect);
    }
    ObjectPool* pool = nullptr;
};

TEST_F(ObjectPoolTest, FreeMeansSwitchedOff) {
    GameObject* a = Take();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->GetScene(), engine::SceneManager::ActiveScene());
    // Copies come back active; the pool neither activates nor places them.
    a->SetActive(false);
    EXPECT_EQ(Take(), a);  // handed out but left off: handed out again
    a->SetActive(true);
    GameObject* b = Take();
    // Both copies are active now, so the pool had nothing free under this key and had to make
    // another.
    EXPECT_NE(b, a);
    EXPECT_EQ(pool->cache["Mark"].size(), 2u);
    // The same template under another key gets its own list: copies are shared by key, not by
    // template.
    EXPECT_NE(Take("Other"), nullptr);
    EXPECT_EQ(pool->cache.size(), 2u);
    // A template that was never registered yields null instead of an empty object.
    EXPECT_EQ(pool->CreateObject("Nothing", TemplateAsset{"Tests/Missing"}, 0, false), nullptr);
}

TEST_F(ObjectPoolTest, DeadCopiesAreDroppedAfterASceneChange) {
    GameObject* a = Take();
    // Switched off, this copy would be the next one handed out. It belongs to "PoolA" and dies
    // with it, so the pool must notice the dead entry and not return it.
    a->SetActive(false);
    engine::SceneManager::LoadScene("PoolB");
    Step();
    EXPECT_EQ(ObjectPool::Instance(), pool);  // the pool survives
    GameObject* fresh = Take();
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->GetScene()->Name(), "PoolB");
    // One entry, not two: the dead copy was removed from the list when the new one was added.
    EXPECT_EQ(pool->cache["Mark"].size(), 1u);
}

TEST_F(ObjectPoolTest, TimedCollectionSwitchesOffOnlyItsOwnHandOut) {
    GameObject* a = Take("Mark", 0.5f, true);
    Step(33);  // 0.55 s
    EXPECT_FALSE(a->ActiveSelf());

    // Switched off early and handed out again with a longer life: the first timer must not
    // cut the second life short.
    a->SetActive(true);
    GameObject* b = Take("Mark", 0.5f, true);
    // The first copy is active again, so a second one is made and its timers start from a clean
    // slate.
    ASSERT_NE(b, a);
    b->SetActive(false);
    Step(15);  // 0.25 s into b's first life
    // b was off, so it is reused while its first 0.5 s timer still has 0.25 s to run.
    ASSERT_EQ(Take("Mark", 1.0f, true), b);
    b->SetActive(true);
    // 15 + 24 = 39 frames is 0.65 s after the first hand-out but only 0.4 s after the second, so b
    // must still be on.
    Step(24);  // 0.65 s: the first timer has fired
    EXPECT_TRUE(b->ActiveSelf());
    // 24 + 40 = 64 frames is about 1.07 s after the second hand-out, just past its 1.0 s.
    Step(40);  // 1.3 s: the second timer has fired
    EXPECT_FALSE(b->ActiveSelf());
}

TEST_F(ObjectPoolTest, TimedCollectionRunsOnGameTime) {
    GameObject* a = Take("Mark", 0.2f, true);
    engine::Time::SetTimeScale(0);
    // One second of frames is five times the 0.2 s life, yet no game time passes at scale 0 and
    // the copy stays on.
    Step(60);
    EXPECT_TRUE(a->ActiveSelf());
    engine::Time::SetTimeScale(1);
    // 15 frames give 0.25 s of game time, enough to pass 0.2 s once the scale is back at 1.
    Step(15);
    EXPECT_FALSE(a->ActiveSelf());
}

TEST_F(ObjectPoolTest, ClearDestroysAndForgets) {
    // Clearing a key with no list must simply do nothing.
    pool->Clear("never used");
    // Refs are used because both objects are destroyed below, and a raw pointer could not tell.
    engine::Ref<GameObject> a = Take("A");
    engine::Ref<GameObject> b = Take("B");
    pool->Clear("A");
    // Destruction completes during the frame, so the Ref is read only after it.
    Step();
    EXPECT_FALSE(a);
    EXPECT_TRUE(b);
    EXPECT_EQ(pool->cache.count("A"), 0u);
    pool->ClearAll();
    Step();
    EXPECT_FALSE(b);
    EXPECT_TRUE(pool->cache.empty());
    // Clearing everything does not retire the pool: the key can be filled again.
    EXPECT_NE(Take("B"), nullptr);
}

TEST_F(ObjectPoolTest, PlacingFormMovesActivatesAndCounts) {
    // glm::quat takes w first, so (1, 0, 0, 0) is the identity rotation.
    GameObject* a = pool->CreateObject("P", kMark, glm::vec3(1, 2, 3), glm::quat(1, 0, 0, 0));
    EXPECT_TRUE(a->ActiveSelf());
    EXPECT_EQ(a->GetTransform()->Position(), glm::vec3(1, 2, 3));
    // The number is logged before it is raised: 0 for the first copy made.
    EXPECT_TRUE(engine::Log::Contains("实例化物体数量：0"));
    a->SetActive(false);
    // Reuse moves the copy to the new position but makes nothing, so the count stays at 1. The
    // next call finds it active, makes a second copy, logs 1 and leaves the counter at 2.
    EXPECT_EQ(pool->CreateObject("P", kMark, glm::vec3(4, 5, 6), glm::quat(1, 0, 0, 0)), a);
    EXPECT_EQ(a->GetTransform()->Position(), glm::vec3(4, 5, 6));
    pool->CreateObject("P", kMark, glm::vec3(0), glm::quat(1, 0, 0, 0));
    EXPECT_TRUE(engine::Log::Contains("实例化物体数量：1"));
    EXPECT_EQ(pool->i, 2);

    // Copies of a live object made from a template.
    GameObject* copy = pool->CreateObject("Live", a, 0, false);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, a);
}

// One plain value and one held pointer, to tell copying a member from copying what it points to.
struct Row {
    int Hp = 0;
    std::shared_ptr<std::vector<int>> shared;
};

TEST(CloneTest, CopiesValuesAndSharesHeldObjects) {
    auto row = std::make_shared<Row>(Row{10, std::make_shared<std::vector<int>>(std::vector<int>{1})});
    auto copy = Clone::DeepCopyNew(row);
    copy->Hp = 20;
    EXPECT_EQ(row->Hp, 10);
    // The pointers themselves are equal: both rows hold the same vector, so a change made through
    // one would show in the other.
    EXPECT_EQ(copy->shared, row->shared);
    EXPECT_EQ(Clone::DeepCopyNew(std::shared_ptr<Row>()), nullptr);
}

}  // namespace
