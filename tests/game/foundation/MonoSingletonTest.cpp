// Scene-component singletons: find, create, duplicates, destroyed instances, scene changes.
#include <gtest/gtest.h>

#include "engine/core/FindObjects.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "foundation/GameManager.h"
#include "foundation/MonoSingleton.h"
#include "support/HeadlessWorld.h"

using engine::GameObject;
using engine::SceneManager;

namespace {

// Its Awake replaces the base wake step, so it has to call DontDestroyOnLoad itself or it would go
// down with its scene. The counter starts at 0 in every new component.
class SurvivingManager : public MonoSingleton<SurvivingManager> {
public:
    int awakes = 0;

protected:
    void Awake() override {
        ++awakes;
        SceneManager::DontDestroyOnLoad(GetGameObject());
    }
};

// An abstract base is only ever found, as a derived component.
class AbstractManager : public MonoSingleton<AbstractManager> {
public:
    // The pure virtual member makes the type impossible to construct, which is the condition
    // AnAbstractTypeIsFoundButNeverMade depends on.
    virtual int Kind() const = 0;
};
class ConcreteManager : public AbstractManager {
public:
    int Kind() const override { return 1; }
};

// Plain base wake step: survives.
class PlainManager : public MonoSingleton<PlainManager> {};

// Own empty wake step replaces the base's: dies with its scene.
class SceneBoundManager : public MonoSingleton<SceneBoundManager> {
protected:
    void Awake() override {}
};

// Both scene builders are empty, so the objects in a scene are the ones a test creates or the
// singletons create on access. Two names are registered so that a test can leave one scene for the
// other.
class MonoSingletonTest : public HeadlessWorld {
protected:
    void SetUp() override {
        HeadlessWorld::SetUp();
        SceneManager::Register("One", [](engine::Scene&) {});
        SceneManager::Register("Two", [](engine::Scene&) {});
        // The immediate form makes "One" active before the test body runs, giving new objects a
        // scene to belong to.
        SceneManager::LoadSceneImmediate("One");
    }
};

TEST_F(MonoSingletonTest, FirstAccessCreatesOneObjectNamedAfterTheClass) {
    PlainManager* first = PlainManager::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetGameObject()->Name(), "PlainManager");
    EXPECT_EQ(PlainManager::Instance(), first);
    EXPECT_EQ(engine::FindObjectsOfType<PlainManager>().size(), 1u);
    // The base wake step moved it to the survivors.
    EXPECT_EQ(first->GetGameObject()->GetScene(), SceneManager::SurvivorScene());
    EXPECT_NE(GameManager::Instance(), nullptr);
}

TEST_F(MonoSingletonTest, FindsAnExistingComponentAndLogsDuplicates) {
    auto* a = GameObject::Create("holderA")->AddComponent<SceneBoundManager>();
    GameObject::Create("holderB")->AddComponent<SceneBoundManager>();
    // With two components present, the one created first is the expected answer.
    EXPECT_EQ(SceneBoundManager::Instance(), a);
    EXPECT_EQ(SceneBoundManager::Instance(), a);
    // Two calls to Instance but one log line: the duplicate is reported when the search runs, and
    // the second call returns the remembered component without searching again.
    EXPECT_EQ(engine::Log::Count("SceneBoundManager的实例在当前场景不唯一"), 1u);
    // No object carries the class name, so the existing component was adopted and nothing was
    // created.
    EXPECT_EQ(GameObject::Find("SceneBoundManager"), nullptr);
}

TEST_F(MonoSingletonTest, DestroyedInstanceIsReplaced) {
    PlainManager* first = PlainManager::Instance();
    // From here on `first` dangles. It is not compared with `second`, because a new object may
    // reuse the same address and equality would prove nothing.
    engine::World::Get().DestroyImmediate(first->GetGameObject());
    PlainManager* second = PlainManager::Instance();
    ASSERT_NE(second, nullptr);
    EXPECT_FALSE(second->IsDestroying());
    EXPECT_EQ(engine::FindObjectsOfType<PlainManager>().size(), 1u);

    // A survivor whose own wake step replaced the base's is also found again after destruction.
    SurvivingManager* s = SurvivingManager::Instance();
    engine::Destroy(s->GetGameObject());
    // Unlike DestroyImmediate above, Destroy needs a frame to pass before the object is gone and
    // the next access has to make another.
    Step();
    EXPECT_EQ(SurvivingManager::Instance()->awakes, 1);
}

TEST_F(MonoSingletonTest, SceneChangeKeepsSurvivorsAndRemakesSceneBoundOnes) {
    SurvivingManager* keeper = SurvivingManager::Instance();
    PlainManager* plain = PlainManager::Instance();
    SceneBoundManager* bound = SceneBoundManager::Instance();
    // The raw pointer cannot be tested once its component dies. The Ref can, and reads as false
    // after the scene change.
    engine::Ref<SceneBoundManager> boundRef(bound);
    SceneManager::LoadScene("Two");
    // LoadScene only requests the change, and the frame run here carries it out.
    Step();
    EXPECT_EQ(SurvivingManager::Instance(), keeper);
    EXPECT_EQ(PlainManager::Instance(), plain);
    EXPECT_FALSE(boundRef);
    SceneBoundManager* fresh = SceneBoundManager::Instance();
    ASSERT_NE(fresh, nullptr);
    // The replacement is created in the scene active at the time of access, which is now "Two".
    EXPECT_EQ(fresh->GetGameObject()->GetScene(), SceneManager::ActiveScene());
}

}  // namespace

TEST_F(MonoSingletonTest, AnAbstractTypeIsFoundButNeverMade) {
    // With no derived component around, the lookup ends in null and an error line instead of a new
    // object.
    EXPECT_EQ(AbstractManager::Instance(), nullptr);
    EXPECT_TRUE(engine::Log::Contains("AbstractManager is abstract", engine::LogLevel::Error));
    EXPECT_EQ(GameObject::Find("AbstractManager"), nullptr);
    auto* concrete = GameObject::Create("Controller")->AddComponent<ConcreteManager>();
    // The earlier null was not remembered: the search runs again and accepts a component of a
    // derived type.
    EXPECT_EQ(AbstractManager::Instance(), concrete);
}
