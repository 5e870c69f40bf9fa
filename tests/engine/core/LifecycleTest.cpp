// Lifecycle order of components: wake, enable, start, update, disable, destroy.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/RenderService.h"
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
// Switches on the objects it is given when it starts.
class Starter : public Component {
public:
    std::vector<GameObject*> wake;

protected:
    void Start() override {
        if (journal) journal->push_back("b:Start");
        for (GameObject* g : wake) g->SetActive(true);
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

namespace {
// Notes, in its hooks, whether its object's first child counts as active.
class ChildWatcher : public Component {
public:
    std::vector<std::string> seen;

protected:
    void OnEnable() override { seen.push_back(std::string("enable:") + ChildState()); }
    void OnDisable() override { seen.push_back(std::string("disable:") + ChildState()); }

private:
    const char* ChildState() const {
        Transform* child = GetTransform()->GetChild(0);
        return child && child->GetGameObject()->ActiveInHierarchy() ? "child active" : "child inactive";
    }
};
}  // namespace

TEST_F(LifecycleTest, AnActivationSetsTheWholeSubtreeBeforeAnyHookRunsParentFirst) {
    auto* parent = GameObject::Create("parent");
    auto* child = GameObject::Create("child", parent);
    auto* grandchild = GameObject::Create("grandchild", child);
    child->AddComponent<Probe>()->tag = "c";
    grandchild->AddComponent<Probe>()->tag = "g";
    parent->SetActive(false);
    auto* watcher = parent->AddComponent<ChildWatcher>();
    log.clear();
    parent->SetActive(true);
    parent->SetActive(false);
    EXPECT_EQ(watcher->seen, (std::vector<std::string>{"enable:child active", "disable:child inactive"}));
    EXPECT_EQ(log, (std::vector<std::string>{"c:OnEnable", "g:OnEnable", "c:OnDisable", "g:OnDisable"}));
}

// Starts run in creation order before any update: one a start switches on later in that order
// starts in the same pass, one earlier starts on its first update.
TEST_F(LifecycleTest, StartsSwitchedOnByAStartKeepCreationOrder) {
    auto* a = GameObject::Create("a");
    a->SetActive(false);
    a->AddComponent<Probe>()->tag = "a";
    auto* starter = GameObject::Create("b")->AddComponent<Starter>();
    auto* c = GameObject::Create("c");
    c->SetActive(false);
    c->AddComponent<Probe>()->tag = "c";
    starter->wake = {a, c};
    Step();
    EXPECT_EQ(log, (std::vector<std::string>{"b:Start", "a:Awake", "a:OnEnable", "c:Awake", "c:OnEnable",
                                             "c:Start", "a:Start", "a:Update", "c:Update"}));
}

namespace {
// Notes its tag in the walk the test watches.
struct Beat : Component {
    static inline std::string watched;
    std::string tag;
    void Note(const char* hook) {
        if (journal && watched == hook) journal->push_back(tag);
    }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
};
// On its first watched call, switches on one component before it and two after it (one by its
// object), and switches off the one right after it.
struct Switcher : Beat {
    Beat *before = nullptr, *next = nullptr, *later = nullptr, *last = nullptr;
    bool armed = false;
    void Act(const char* hook) {
        Note(hook);
        if (!armed || watched != hook) return;
        armed = false;
        before->SetEnabled(true);
        next->SetEnabled(false);
        later->SetEnabled(true);
        last->GetGameObject()->SetActive(true);
    }
    void Update() override { Act("Update"); }
    void LateUpdate() override { Act("LateUpdate"); }
    void FixedUpdate() override { Act("FixedUpdate"); }
};
}  // namespace

// A component switched on during a walk is reached in that walk when it comes later in creation
// order, and waits for the next walk when it comes earlier; one switched off is passed over.
TEST_F(LifecycleTest, SwitchesDuringAWalkKeepCreationOrder) {
    for (const char* hook : {"Update", "LateUpdate", "FixedUpdate"}) {
        SCOPED_TRACE(hook);
        auto beat = [](const char* tag) {
            auto* b = GameObject::Create(tag)->AddComponent<Beat>();
            b->tag = tag;
            return b;
        };
        Beat* a = beat("a");
        auto* s = GameObject::Create("s")->AddComponent<Switcher>();
        s->tag = "s";
        Beat* b = beat("b");
        Beat* c = beat("c");
        Beat* d = beat("d");
        Step(3);  // all started
        a->SetEnabled(false);
        c->SetEnabled(false);
        d->GetGameObject()->SetActive(false);
        s->before = a, s->next = b, s->later = c, s->last = d;
        s->armed = true;
        log.clear();
        Beat::watched = hook;
        Step(6);
        Beat::watched.clear();
        ASSERT_GE(log.size(), 7u);
        EXPECT_EQ(std::vector<std::string>(log.begin(), log.begin() + 7),
                  (std::vector<std::string>{"s", "c", "d", "a", "s", "c", "d"}));
        RestartWorld();
        Log::SetEcho(false);
    }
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
int phaselessRenders = 0;
struct PhaselessService : Service {
    void Render() override { ++phaselessRenders; }
};
}  // namespace

// The engine's services fill every entry of the phase table; a service the table does not list
// runs in no phase, and a second install of a type is refused.
TEST_F(LifecycleTest, PhaseTableDecidesWhoRunsWhen) {
    for (Phase p :
         {Phase::BeginFrame, Phase::FixedStep, Phase::AfterUpdate, Phase::AfterLateUpdate, Phase::Render})
        for (Service* s : World::Get().PhaseServices(p)) EXPECT_NE(s, nullptr);
    EXPECT_EQ(World::Get().PhaseServices(Phase::Render).front(), World::Get().FindService<RenderService>());
    phaselessRenders = 0;
    auto& first = World::Get().Install<PhaselessService>("PhaselessService");
    auto& second = World::Get().Install<PhaselessService>("PhaselessService");
    EXPECT_EQ(&first, World::Get().FindService<PhaselessService>());
    EXPECT_EQ(&first, &second);
    EXPECT_TRUE(Log::Contains("service installed twice", LogLevel::Error));
    Step(3);
    EXPECT_EQ(phaselessRenders, 0);
}

namespace {
struct EarlierService : Service {};
struct LaterService : Service {
    bool* sawSelf = nullptr;
    bool* sawEarlier = nullptr;
    ~LaterService() override {
        *sawSelf = World::Get().FindService<LaterService>() != nullptr;
        *sawEarlier = World::Get().FindService<EarlierService>() != nullptr;
    }
};
}  // namespace

// A reset tears services down latest first: one going no longer finds itself but still finds those
// installed before it; afterwards none is found, and one installed again is found again.
TEST_F(LifecycleTest, ResetForgetsServicesLatestFirst) {
    bool sawSelf = true, sawEarlier = false;
    World::Get().Install<EarlierService>("EarlierService");
    auto& later = World::Get().Install<LaterService>("LaterService");
    later.sawSelf = &sawSelf;
    later.sawEarlier = &sawEarlier;
    ASSERT_EQ(World::Get().FindService<LaterService>(), &later);
    World::Reset();
    EXPECT_FALSE(sawSelf);
    EXPECT_TRUE(sawEarlier);
    EXPECT_EQ(World::Get().FindService<EarlierService>(), nullptr);
    EXPECT_EQ(World::Get().FindService<LaterService>(), nullptr);
    auto& again = World::Get().Install<EarlierService>("EarlierService");
    EXPECT_EQ(World::Get().FindService<EarlierService>(), &again);
}

namespace {
// Destroys its target at once from whichever hook the case names.
struct ImmediateDestroyer : Component {
    std::string when;
    GameObject* target = nullptr;
    bool targetAliveAfter = false;
    void Act(const char* hook) {
        if (when != hook || !target) return;
        Ref<GameObject> ref = target;
        World::Get().DestroyImmediate(target);
        targetAliveAfter = static_cast<bool>(ref);
        target = nullptr;
    }
    void Start() override { Act("Start"); }
    void Update() override { Act("Update"); }
    void LateUpdate() override { Act("LateUpdate"); }
    void FixedUpdate() override { Act("FixedUpdate"); }
    void OnAppPause(bool) override { Act("OnAppPause"); }
};
}  // namespace

// Inside any walk of the world an immediate destruction takes the deferred path: the target stays
// readable to the end of the frame, and the first such request is logged once.
TEST_F(LifecycleTest, DestroyImmediateDuringAWalkIsDeferred) {
    for (const char* hook : {"Start", "Update", "LateUpdate", "FixedUpdate", "OnAppPause"}) {
        SCOPED_TRACE(hook);
        Log::ClearCaptured();
        auto* d = GameObject::Create("d")->AddComponent<ImmediateDestroyer>();
        GameObject* target = GameObject::Create("target");
        Ref<GameObject> ref = target;
        d->when = hook;
        d->target = target;
        Step(2);
        if (std::string(hook) == "OnAppPause") {
            World::Get().SetAppPaused(true);
            World::Get().SetAppPaused(false);
            EXPECT_TRUE(ref);  // deferred: gone with the next frame's flush
            Step();
        }
        EXPECT_TRUE(d->targetAliveAfter);
        EXPECT_FALSE(ref);
        EXPECT_EQ(Log::Count("during a walk"), 1u);
        RestartWorld();
        Log::SetEcho(false);
    }
    // Outside a walk it is immediate.
    Ref<GameObject> now = GameObject::Create("now");
    World::Get().DestroyImmediate(now.Get());
    EXPECT_FALSE(now);
}

TEST_F(LifecycleTest, ImmediateSceneLoadDuringAWalkIsDeferred) {
    static std::string sceneDuringUpdate;
    struct Loader : Component {
        void Update() override {
            SceneManager::LoadSceneImmediate("Next");
            sceneDuringUpdate = SceneManager::ActiveSceneName();
        }
    };
    SceneManager::Register("Next", [](Scene&) {});
    Ref<Loader> loader = GameObject::Create("loader")->AddComponent<Loader>();
    Step(2);  // started in the first frame, updated in the second
    EXPECT_FALSE(loader);
    EXPECT_EQ(sceneDuringUpdate, "Untitled");
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Next");
    EXPECT_TRUE(Log::Contains("during a walk", LogLevel::Warning));
}

TEST_F(LifecycleTest, AnUnloadKeepsHookOrderWhenAHookDestroysAnotherTreeAtOnce) {
    // "a" and "c" are roots of the unloading scene; a's OnDisable destroys the survivor "s" at once.
    struct Destroyer : Probe {
        Ref<GameObject> target;
        void OnDisable() override {
            Probe::OnDisable();
            World::Get().DestroyImmediate(target.Get());
        }
    };
    SceneManager::Register("Next", [](Scene&) {});
    auto probe = [](GameObject* go, const char* tag) { go->AddComponent<Probe>()->tag = tag; };
    GameObject* s = GameObject::Create("s");
    probe(s, "s");
    probe(GameObject::Create("s1", s), "s1");
    SceneManager::DontDestroyOnLoad(s);
    GameObject* a = GameObject::Create("a");
    auto* d = a->AddComponent<Destroyer>();
    d->tag = "a";
    d->target = s;
    probe(GameObject::Create("a1", a), "a1");
    probe(GameObject::Create("c"), "c");
    Step();
    log.clear();
    SceneManager::LoadSceneImmediate("Next");
    EXPECT_EQ(log, (std::vector<std::string>{"a:OnDisable", "s:OnDisable", "s1:OnDisable", "s:OnDestroy",
                                             "s1:OnDestroy", "a1:OnDisable", "a:OnDestroy", "a1:OnDestroy",
                                             "c:OnDisable", "c:OnDestroy"}));
    EXPECT_EQ(SceneManager::SurvivorScene()->ObjectCount(), 0u);
    EXPECT_EQ(SceneManager::ActiveScene()->ObjectCount(), 0u);
}
