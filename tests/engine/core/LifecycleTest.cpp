// Lifecycle order of components: wake, enable, start, update, disable, destroy.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "support/HeadlessWorld.h"

using namespace engine;

namespace {
std::vector<std::string>* journal = nullptr;

class Probe : public Component {
public:
    std::string tag = "p";
    int updates = 0, fixed = 0, late = 0;
    void Note(const std::string& what) {
        if (journal) journal->push_back(tag + ":" + what);
    }

protected:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override {
        if (updates++ == 0) Note("Update");
    }
    void FixedUpdate() override { ++fixed; }
    void LateUpdate() override { ++late; }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
};

class Spawner : public Component {
public:
    GameObject* spawned = nullptr;

protected:
    void Update() override {
        if (!spawned) {
            spawned = GameObject::Create("child");
            spawned->AddComponent<Probe>()->tag = "s";
        }
    }
};
}  // namespace

class LifecycleTest : public HeadlessWorld {
protected:
    std::vector<std::string> log;
    void SetUp() override {
        HeadlessWorld::SetUp();
        journal = &log;
    }
    void TearDown() override {
        HeadlessWorld::TearDown();
        journal = nullptr;
    }
};

TEST_F(LifecycleTest, WakeAndEnableAreSynchronousStartWaitsForNextFrame) {
    auto* go = GameObject::Create("a");
    auto* p = go->AddComponent<Probe>();
    EXPECT_EQ(log, (std::vector<std::string>{"p:Awake", "p:OnEnable"}));
    Step();
    EXPECT_EQ(log, (std::vector<std::string>{"p:Awake", "p:OnEnable", "p:Start", "p:Update"}));
    EXPECT_EQ(p->updates, 1);
}

TEST_F(LifecycleTest, InactiveObjectWakesOnFirstActivationAndStartsOnce) {
    auto* go = GameObject::Create("a");
    go->SetActive(false);
    go->AddComponent<Probe>();
    EXPECT_TRUE(log.empty());
    Step(2);
    EXPECT_TRUE(log.empty());
    go->SetActive(true);
    EXPECT_EQ(log, (std::vector<std::string>{"p:Awake", "p:OnEnable"}));
    Step();
    go->SetActive(false);
    go->SetActive(true);
    Step();
    EXPECT_EQ(log, (std::vector<std::string>{"p:Awake", "p:OnEnable", "p:Start", "p:Update", "p:OnDisable",
                                             "p:OnEnable"}));
}

TEST_F(LifecycleTest, ParentActivationReachesChildrenAndHierarchyFlag) {
    auto* parent = GameObject::Create("parent");
    auto* child = GameObject::Create("child", parent);
    child->AddComponent<Probe>();
    parent->SetActive(false);
    EXPECT_TRUE(child->ActiveSelf());
    EXPECT_FALSE(child->ActiveInHierarchy());
    EXPECT_EQ(log.back(), "p:OnDisable");
    parent->SetActive(true);
    EXPECT_TRUE(child->ActiveInHierarchy());
    EXPECT_EQ(log.back(), "p:OnEnable");
}

TEST_F(LifecycleTest, ComponentEnableFlagRunsHooksAndStopsUpdates) {
    auto* p = GameObject::Create("a")->AddComponent<Probe>();
    Step();
    p->SetEnabled(false);
    EXPECT_EQ(log.back(), "p:OnDisable");
    int before = p->updates;
    Step(3);
    EXPECT_EQ(p->updates, before);
    p->SetEnabled(true);
    EXPECT_EQ(log.back(), "p:OnEnable");
}

TEST_F(LifecycleTest, BuilderWakesInCreationOrderAfterFieldsAreSet) {
    SceneManager::Register("LifeScene", [](Scene&) {
        auto* a = GameObject::Create("A")->AddComponent<Probe>();
        a->tag = "a";
        auto* b = GameObject::Create("B")->AddComponent<Probe>();
        b->tag = "b";
    });
    SceneManager::LoadSceneImmediate("LifeScene");
    EXPECT_EQ(log, (std::vector<std::string>{"a:Awake", "a:OnEnable", "b:Awake", "b:OnEnable"}));
}

TEST_F(LifecycleTest, ObjectCreatedDuringUpdateStartsNextFrame) {
    auto* s = GameObject::Create("spawner")->AddComponent<Spawner>();
    Step(1);  // frame 1 starts the spawner, which spawns in its first update
    ASSERT_NE(s->spawned, nullptr);
    // Outside a builder the wake runs inside AddComponent, before the tag is set.
    EXPECT_EQ(log, (std::vector<std::string>{"p:Awake", "p:OnEnable"}));
    Step();
    EXPECT_EQ(log, (std::vector<std::string>{"p:Awake", "p:OnEnable", "s:Start", "s:Update"}));
}

TEST_F(LifecycleTest, DestructionIsDeferredAndHandlesGoAbsent) {
    auto* go = GameObject::Create("a");
    auto* p = go->AddComponent<Probe>();
    Ref<GameObject> ref(go);
    Ref<Probe> pref(p);
    Step();
    Destroy(go);
    Destroy(go);  // twice is harmless
    EXPECT_TRUE(ref);
    EXPECT_NE(log.back(), "p:OnDestroy");
    Step();
    EXPECT_FALSE(ref);
    EXPECT_FALSE(pref);
    EXPECT_EQ(log[log.size() - 2], "p:OnDisable");
    EXPECT_EQ(log.back(), "p:OnDestroy");
    EXPECT_EQ(GameObject::Find("a"), nullptr);
}

TEST_F(LifecycleTest, DelayedDestroyWaitsScaledTime) {
    auto* go = GameObject::Create("a");
    Ref<GameObject> ref(go);
    Destroy(go, 0.5f);
    Step(20);
    EXPECT_TRUE(ref);
    Step(15);
    EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, FixedStepsFollowScaledTimeAndStopAtScaleZero) {
    auto* p = GameObject::Create("a")->AddComponent<Probe>();
    Step(1);
    int f0 = p->fixed;
    Step(60);  // one second: 50 steps of 0.02
    EXPECT_NEAR(p->fixed - f0, 50, 1);
    Time::SetTimeScale(0);
    int f1 = p->fixed, u1 = p->updates;
    Step(30);
    EXPECT_EQ(p->fixed, f1);
    EXPECT_EQ(p->updates, u1 + 30);  // updates still run
}

TEST_F(LifecycleTest, PauseAndQuitReachEveryComponent) {
    struct Pauser : Component {
        std::vector<int> seen;
        void OnAppPause(bool p) override { seen.push_back(p ? 1 : 0); }
        void OnAppQuit() override { seen.push_back(9); }
    };
    auto* c = GameObject::Create("a")->AddComponent<Pauser>();
    World::Get().SetAppPaused(true);
    World::Get().SetAppPaused(false);
    World::Get().Quit();
    EXPECT_EQ(c->seen, (std::vector<int>{1, 0, 9}));
}

namespace {
int lateRenders = 0, earlyRenders = 0;
struct LateService : Service {
    int Order() const override { return 10; }
    void Render() override { ++lateRenders; }
};
// Makes a service that sorts after it while the world is walking the list.
struct EarlyService : Service {
    int Order() const override { return -10; }
    void Render() override {
        ++earlyRenders;
        World::Get().GetService<LateService>();
    }
};
}  // namespace

TEST_F(LifecycleTest, ServiceMadeDuringAPhaseRunsOncePerPhaseFromTheNextOn) {
    lateRenders = earlyRenders = 0;
    World::Get().GetService<EarlyService>();
    Step();
    EXPECT_EQ(earlyRenders, 1);
    EXPECT_EQ(lateRenders, 0);
    Step();
    EXPECT_EQ(earlyRenders, 2);
    EXPECT_EQ(lateRenders, 1);
}
