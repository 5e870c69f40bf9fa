// Scenery scripts: crow neighbours, the helicopter's mute and exit, the train's rhythm, the light
// curve's pass boundary, ParticalDepth on inactive children and the image glint cut short.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIFactory.h"
#include "foundation/SaveData.h"
#include "game/foundation/DataAssetsFixture.h"
#include "scenes/scenery/CrowAI.h"
#include "scenes/scenery/HelicopterController.h"
#include "scenes/scenery/ImageSlider.h"
#include "scenes/scenery/LightBehaviorAuto.h"
#include "scenes/scenery/ParticalDepth.h"
#include "scenes/scenery/SceneryDemo.h"
#include "scenes/scenery/TrainController.h"

using engine::GameObject;

namespace {

class SceneryTest : public DataAssetsFixture {
protected:
    // The small sphere is what lets other crows find this one. animRandom is set before the first
    // frame runs, so the component never starts with its own value.
    CrowAI* Crow(const std::string& name, const glm::vec3& at) {
        GameObject* go = GameObject::Create(name);
        go->GetTransform()->SetPosition(at);
        go->AddComponent<engine::SphereCollider>()->SetRadius(0.1f);
        auto* c = go->AddComponent<CrowAI>();
        c->animRandom = 100.f;  // keep it where it is
        return c;
    }
};

// The crow's own sphere is never counted, as the first row's zeros show, but a collider on its
// child is: the last row gets one neighbour although the other object is 10 away.
TEST_F(SceneryTest, CrowNeighbourCases) {
    struct Case {
        glm::vec3 other;
        bool childCollider;
        size_t separation, alignment;
        bool push;  // the random x push comes only with alignment neighbours
    } cases[] = {
        {{0.f, 0.f, 10.f}, false, 0, 0, false},  // nobody within 6: cruise and seek only
        {{0.f, 0.f, 2.f}, false, 1, 1, true},    // within 3: counts for all three
        {{0.f, 0.f, 5.f}, false, 0, 1, true},    // alignment and cohesion only
        {{0.f, 0.f, 0.f}, false, 1, 1, true},    // on the same spot: no separation push
        {{0.f, 0.f, 10.f}, true, 1, 1, true},    // a collider on the crow's own child counts
    };
    for (const Case& c : cases) {
        CrowAI* crow = Crow("Crow", {0.f, 0.f, 0.f});
        // The speed already equals the cruising speed, so cruising adds no force of its own to the
        // sums checked below.
        crow->velocity = crow->startVector3 = {0.f, 0.f, 1.f};
        GameObject* other = GameObject::Create("Other");
        other->GetTransform()->SetPosition(c.other);
        other->AddComponent<engine::SphereCollider>()->SetRadius(0.1f);
        if (c.childCollider)
            GameObject::Create("Wing", crow->GetGameObject())->AddComponent<engine::SphereCollider>();
        Step();
        crow->GetTransform()->SetPosition({0.f, 0.f, 0.f});  // its first frame moved it a little
        // CalcForce is called directly, so the lists and forces belong to the exact positions of
        // this row and not to those of the frame before.
        crow->CalcForce();
        EXPECT_EQ(crow->seaprationNeighbors.size(), c.separation) << c.other.z;
        EXPECT_EQ(crow->alignmentNeighbors.size(), c.alignment) << c.other.z;
        // On the same spot the direction between the two has no length, and normalising it would
        // give NaN, which would then spread into the sum.
        EXPECT_TRUE(std::isfinite(crow->sumForce.x) && std::isfinite(crow->sumForce.z));
        EXPECT_EQ(crow->sumForce.x >= 10.f, c.push) << c.other.z;
        if (c.other.z == 0.f) {
            EXPECT_EQ(crow->separationFirce, glm::vec3(0.f));
        }
        engine::Destroy(crow->GetGameObject());
        engine::Destroy(other);
        // Lets the destruction take effect, so that the next row's search does not find this row's
        // colliders.
        Step();
    }
}

TEST_F(SceneryTest, ACrowWithoutATargetCruisesOnly) {
    CrowAI* crow = Crow("Crow", {0.f, 0.f, 0.f});
    Step();
    crow->velocity = {0.f, 0.f, 3.f};
    crow->CalcForce();
    // The wanted speed of 1 less the actual 3, weighted by 0.1, gives -0.2. A seek or neighbour
    // force along z would show up as a difference.
    EXPECT_NEAR(crow->sumForce.z, (1.f - 3.f) * 0.1f, 1e-5f);
}

TEST_F(SceneryTest, TheHelicopterIsSilentWhenMutedAndGoneAtFiveSeconds) {
    for (bool mute : {true, false}) {
        // The setting has to be in place before the helicopter's first frame, because its volume
        // is chosen there and not looked up again.
        SaveData::Instance()->AudioMute = mute;
        GameObject* heli = GameObject::Create("Helicopter");
        auto* audio = heli->AddComponent<engine::AudioSource>();
        GameObject* prop = GameObject::Create("Propeller", heli);
        heli->AddComponent<HelicopterController>()->Propeller = prop;
        Step();
        EXPECT_FLOAT_EQ(audio->volume, mute ? 0.f : 1.f);
        SaveData::Instance()->AudioMute = false;  // unmuting later changes nothing
        Step(5);                                  // six frames: 0.1 s, one loop of 50 degrees
        EXPECT_NEAR(prop->GetTransform()->LocalEulerAngles().z, 50.f, 1.f);
        EXPECT_FLOAT_EQ(audio->volume, mute ? 0.f : 1.f);
        // With the six frames before, this makes 306, or 5.1 s, just past the exit at five
        // seconds. The object is switched off but still exists, so it can be read and must be
        // destroyed by hand.
        Step(60 * 5);
        EXPECT_FALSE(heli->ActiveSelf());
        EXPECT_FLOAT_EQ(audio->volume, 0.f);
        engine::Destroy(heli);
        Step();
    }
}

// One run of 200 units takes 12 s, after which the train waits at the end for the next departure.
// Frame 361 is the middle of the run and frame 2761, at 46 s, lies in the wait. At 51 s the second
// run is one second old, near -100 + 200/12 = -83, hence the bound of -80.
TEST_F(SceneryTest, TheTrainSetsOffEveryFiftySeconds) {
    GameObject* train = GameObject::Create("Train");
    train->GetTransform()->SetLocalPosition({-100.f, 0.f, 0.f});
    train->AddComponent<engine::AudioSource>();
    GameObject* end = GameObject::Create("End");
    end->GetTransform()->SetLocalPosition({100.f, 0.f, 0.f});
    train->AddComponent<TrainController>()->LastPos = end;
    Step(60 * 6 + 1);
    EXPECT_NEAR(train->GetTransform()->LocalPosition().x, 0.f, 1.f);  // halfway at 6 s of 12
    Step(60 * 40);
    EXPECT_FLOAT_EQ(train->GetTransform()->LocalPosition().x, 100.f);
    Step(60 * 5);  // 51 s: the second run has begun from the start
    EXPECT_LT(train->GetTransform()->LocalPosition().x, -80.f);
}

TEST_F(SceneryTest, TheLightEvaluatesOneAtTheEndOfAPassAndRestartsAfter) {
    GameObject* lamp = GameObject::Create("Lamp");
    auto* light = lamp->AddComponent<engine::Light>();
    auto* l = lamp->AddComponent<LightBehaviorAuto>();
    // The curve rises by 2 for each unit of time and goes on to 2, so readings a little beyond 1
    // still grow and are not cut off. At the end of a pass it is read at 1 and gives 2, which
    // GraphScaleY divides down to an intensity of 1.
    l->LightCurve = engine::AnimationCurve::Linear(0.f, 0.f, 2.f, 4.f);
    l->GraphScaleX = 0.5f;  // 30 frames a pass
    l->GraphScaleY = 2.f;
    Step(30);  // t = 0.5 exactly: the curve at 1, no restart
    EXPECT_NEAR(light->intensity, 1.f, 1e-3f);
    const float start = l->startTime;
    Step();  // t beyond 0.5: the pass restarts but this frame still reads beyond 1
    EXPECT_GT(l->startTime, start);
    // Frame 31 is at 0.517 s, so the curve is read at 1.033 and the intensity is about 1.033. The
    // new start time only takes effect in the next frame, which reads near 0 again.
    EXPECT_GT(light->intensity, 1.f);
    Step();
    EXPECT_LT(light->intensity, 0.1f);
}

TEST_F(SceneryTest, ParticalDepthLeavesInactiveChildrenAlone) {
    GameObject* fx = GameObject::Create("Fx");
    // The object is inactive while it is put together, so order is already 7 when ParticalDepth
    // first wakes. The results are there as soon as SetActive returns, without a Step.
    fx->SetActive(false);
    auto* own = fx->AddComponent<engine::ParticleSystem>();
    auto* on = GameObject::Create("On", fx)->AddComponent<engine::ParticleSystem>();
    GameObject* offObj = GameObject::Create("Off", fx);
    auto* off = offObj->AddComponent<engine::ParticleSystem>();
    offObj->SetActive(false);
    fx->AddComponent<ParticalDepth>()->order = 7;
    fx->SetActive(true);
    EXPECT_EQ(own->sortingOrder, 7);
    EXPECT_EQ(on->sortingOrder, 7);
    EXPECT_EQ(off->sortingOrder, 0);
}

TEST_F(SceneryTest, TheGlintStopsWhereItIsWhenDisabledAndRestartsFromTheStart) {
    engine::Canvas* canvas = engine::UIFactory::CreateCanvas("UI");
    engine::Image* image = engine::UIFactory::CreateImage("Glint", canvas->GetGameObject());
    auto* s = image->GetGameObject()->AddComponent<ImageSlider>();
    // Adding the component enables it at once, so it is switched off until the positions and
    // colours are set.
    s->SetEnabled(false);
    s->startPos = {-100.f, 0.f, 0.f};
    s->endPos = {100.f, 50.f, 0.f};
    s->low = {1.f, 0.f, 0.f, 0.1f};
    s->high = {0.f, 0.f, 0.f, 0.9f};
    s->SetEnabled(true);
    engine::Transform* t = image->GetTransform();
    Step(30);  // half a sweep
    const float x = t->LocalPosition().x;
    EXPECT_NEAR(x, 0.f, 5.f);
    // The alpha peaks near high's 0.9 in the middle of the sweep and starts from low's 0.1.
    EXPECT_GT(image->Color().a, 0.8f);
    s->SetEnabled(false);
    Step(30);
    EXPECT_FLOAT_EQ(t->LocalPosition().x, x);
    // Disabling ends the routine and puts the colour back to low, but leaves the position where it
    // was.
    EXPECT_EQ(image->Color(), s->low);
    EXPECT_FALSE(s->IsRoutineRunning("Effect"));
    s->SetEnabled(true);
    EXPECT_FLOAT_EQ(t->LocalPosition().x, -100.f);
    Step(60 * 2 + 30);  // into the second sweep: back from the start again
    EXPECT_NEAR(t->LocalPosition().x, 0.f, 5.f);
    // endPos has a y of 50, yet y stays 0 in mid-sweep: only x is moved.
    EXPECT_FLOAT_EQ(t->LocalPosition().y, 0.f);
}

TEST_F(SceneryTest, TheDemoRunsWithoutAnErrorAndItsOneShotsEnd) {
    RegisterSceneryTemplates();
    engine::SceneManager::Register("SceneryDemo", BuildSceneryDemo);
    engine::SceneManager::LoadSceneImmediate("SceneryDemo");
    // The reference is taken while the helicopter is still flying. After 20 s it is inactive but
    // not destroyed, so the reference stays valid, whereas the crate can no longer be found at
    // all.
    engine::Ref<GameObject> heli = GameObject::Find("Helicopter");
    ASSERT_TRUE(heli);
    Step(60 * 20);
    for (const auto& e : engine::Log::Captured()) EXPECT_NE(e.level, engine::LogLevel::Error) << e.text;
    EXPECT_FALSE(GameObject::Find("Crate"));
    ASSERT_TRUE(heli);
    EXPECT_FALSE(heli->ActiveSelf());
}

}  // namespace
