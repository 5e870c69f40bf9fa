// Clip banks, run-time clip events, cross-fades and the queued cross-fade.
#include <gtest/gtest.h>

#include "engine/animation/ClipEvents.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "support/HeadlessWorld.h"

using namespace engine;

namespace {

// Hears clip events through a fixed table, as the game's handlers do.
class Handler : public Component, public ClipEventReceiver {
public:
    struct Heard {
        std::string name;
        float parameter;
        double at;
    };
    std::vector<Heard> heard;
    void Strike(float damage) { heard.push_back({"Strike", damage, Time::TimeSinceStart()}); }
    void Melt() { heard.push_back({"Melt", 0, Time::TimeSinceStart()}); }
    void OnClipEvent(const AnimationEvent& e) override { table.Dispatch(*this, e); }
    static inline const ClipEventTable<Handler> table{{"Strike", &Handler::Strike}, {"Melt", &Handler::Melt}};
};

class ClipPlayerTest : public HeadlessWorld {
protected:
    static void SetUpTestSuite() {
        ClipBank::Register("walker", {{"Walk_1", 1.f, true},
                                      {"Attack_M_1", 1.f, false},
                                      {"Idle_1", 2.f, true},
                                      {"Death_From_Stroke_1", 1.5f, false}});
    }
    ClipPlayer* Spawn(const std::string& name, Handler** handler = nullptr) {
        GameObject* root = GameObject::Create(name);
        GameObject* model = GameObject::Create("jiangshi", root);
        GameObject::Create("Leg_L", model);
        auto* p = model->AddComponent<ClipPlayer>("walker");
        auto* h = model->AddComponent<Handler>();
        if (handler) *handler = h;
        return p;
    }
};

TEST_F(ClipPlayerTest, EventsFireOncePerPassAndAreSharedByInstancesOfTheModel) {
    Handler *ha, *hb;
    ClipPlayer* a = Spawn("a", &ha);
    ClipPlayer* b = Spawn("b", &hb);
    ASSERT_EQ(a->GetClip("Walk_1"), b->GetClip("Walk_1"));  // one clip per model
    a->GetClip("Walk_1")->AddEvent({"Strike", 0.25f, 7.f});
    a->GetClip("Walk_1")->AddEvent({"NoSuchHandler", 0.5f, 0.f});  // dropped by the table
    ASSERT_EQ(b->GetClip("Walk_1")->Events().size(), 2u);
    EXPECT_TRUE(b->GetClip("Walk_1")->HasEvent("Strike"));

    a->Play("Walk_1");
    b->Play("Walk_1");
    Step(150);  // 2.5 s: passes the 0.25 s mark at 0.25, 1.25 and 2.25
    for (Handler* h : {ha, hb}) {
        ASSERT_EQ(h->heard.size(), 3u);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(h->heard[i].name, "Strike");
            EXPECT_FLOAT_EQ(h->heard[i].parameter, 7.f);
            EXPECT_NEAR(h->heard[i].at, 0.25 + i + 1.0 / 60, 1.0 / 60 + 1e-6);
        }
    }
    // An event at the very end of a clip that plays once fires once, as it ends.
    a->GetClip("Death_From_Stroke_1")->AddEvent({"Melt", 1.5f, 0.f});
    ha->heard.clear();
    a->CrossFade("Death_From_Stroke_1", 0.1f);
    Step(120);
    ASSERT_EQ(ha->heard.size(), 1u);
    EXPECT_EQ(ha->heard[0].name, "Melt");
    EXPECT_FALSE(a->IsPlaying("Death_From_Stroke_1"));
    EXPECT_FALSE(a->IsPlaying());
}

TEST_F(ClipPlayerTest, CrossFadeThenQueuedCrossFadeAfterTheStrike) {
    ClipPlayer* p = Spawn("z");
    EXPECT_EQ(p->DefaultClip()->Name(), "Walk_1");
    EXPECT_TRUE(p->Play());
    Step(30);
    p->CrossFade("Attack_M_1", 0.2f);
    p->CrossFadeQueued("Idle_1", 0.2f);
    p->CrossFadeQueued("Idle_1", 0.2f);  // asked again every tick by callers: still one
    Step(6);                             // 0.1 s: both blend
    EXPECT_TRUE(p->IsPlaying("Walk_1"));
    EXPECT_TRUE(p->IsPlaying("Attack_M_1"));
    EXPECT_FALSE(p->IsPlaying("Idle_1"));
    Step(24);  // 0.5 s: the walk has faded out
    EXPECT_FALSE(p->IsPlaying("Walk_1"));
    EXPECT_FALSE(p->IsPlaying("Idle_1"));
    EXPECT_NEAR(p->State("Attack_M_1")->time, 0.5f, 0.02f);
    Step(21);  // 0.85 s: less than the fade is left of the strike, the idle comes in
    EXPECT_TRUE(p->IsPlaying("Idle_1"));
    EXPECT_TRUE(p->IsPlaying("Attack_M_1"));
    Step(15);  // 1.1 s
    EXPECT_FALSE(p->IsPlaying("Attack_M_1"));
    EXPECT_TRUE(p->IsPlaying("Idle_1"));
    EXPECT_FLOAT_EQ(p->State("Idle_1")->weight, 1.f);
}

TEST_F(ClipPlayerTest, PlaySpeedStopAndMissingNames) {
    ClipPlayer* p = Spawn("z");
    EXPECT_FALSE(p->Play("Fly"));
    p->CrossFade("Fly");
    p->CrossFadeQueued("Fly");
    EXPECT_FALSE(p->IsPlaying());
    EXPECT_EQ(p->GetClip("Fly"), nullptr);
    EXPECT_EQ(p->State("Fly"), nullptr);

    p->Play("Idle_1");
    Step(30);
    float t = p->State("Idle_1")->time;
    p->Play("Idle_1");  // already playing: goes on where it is
    EXPECT_FLOAT_EQ(p->State("Idle_1")->time, t);
    p->State("Idle_1")->speed = 2.f;
    Step(30);
    EXPECT_NEAR(p->State("Idle_1")->time, t + 1.f, 0.02f);
    EXPECT_FLOAT_EQ(p->State("Idle_1")->Length(), 2.f);
    p->SetDefaultClip("");
    p->Stop();
    EXPECT_FALSE(p->Play());  // no default clip: nothing plays
    EXPECT_FALSE(p->IsPlaying());
}

TEST_F(ClipPlayerTest, WalkingSwingsTheLegsAndTheBodyBobs) {
    ClipPlayer* p = Spawn("z");
    Transform* leg = p->GetTransform()->Find("Leg_L");
    ASSERT_NE(leg, nullptr);
    p->Play("Walk_1");
    Step(15);  // a quarter of the stride: full swing
    EXPECT_GT(std::abs(leg->LocalEulerAngles().x), 20.f);
    EXPECT_GT(p->GetTransform()->LocalPosition().y, 0.f);
    p->Stop();
    Step();
    EXPECT_NEAR(
        glm::length(glm::vec3(leg->LocalRotation().x, leg->LocalRotation().y, leg->LocalRotation().z)), 0.f,
        1e-4f);
    EXPECT_NEAR(p->GetTransform()->LocalPosition().y, 0.f, 1e-5f);
}

// A handler that removes its zombie at once (a pool giving the model up, say) ends that
// player's frame; the other instance of the model goes on hearing its events.
TEST_F(ClipPlayerTest, AHandlerMayDestroyTheAnimatedObjectAtOnce) {
    struct Remover : Component, ClipEventReceiver {
        void OnClipEvent(const AnimationEvent&) override { World::Get().DestroyImmediate(GetGameObject()); }
    };
    Handler* hb;
    ClipPlayer* a = Spawn("a");
    ClipPlayer* b = Spawn("b", &hb);
    a->GetGameObject()->AddComponent<Remover>();
    a->GetClip("Idle_1")->AddEvent({"Strike", 0.1f, 1.f});
    a->GetClip("Idle_1")->AddEvent({"Melt", 0.1f, 0.f});
    Ref<ClipPlayer> gone(a);
    a->Play("Idle_1");
    b->Play("Idle_1");
    Step(30);
    EXPECT_FALSE(gone);
    EXPECT_EQ(hb->heard.size(), 2u);
}

}  // namespace
