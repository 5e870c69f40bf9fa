// Developer aids: hit-zone tags and ColliderTriggle, event de-duplication, quality cycling,
// resolution halving, the pitch clamp, the ragdoll puppet's hand-over and the wave holder.
#include <gtest/gtest.h>

#include "battle/zombies/ColliderTriggle.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RagdollPuppet.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "foundation/GameLayers.h"
#include "game/foundation/DataAssetsFixture.h"
#include "scenes/devaids/ColliderHelp.h"
#include "scenes/devaids/DebugText.h"
#include "scenes/devaids/DevAidsDemo.h"
#include "scenes/devaids/MouseLook2.h"
#include "scenes/devaids/Test.h"
#include "scenes/devaids/WavePrefab.h"
#include "scenes/devaids/m_Debug.h"

using engine::GameObject;

namespace {

// Tests of a single component build their own few objects; those that need the whole figure call
// LoadDemo first.
class DevAidsTest : public DataAssetsFixture {
protected:
    // The scene name is registered before the load that looks it up. The two frames at the end let
    // the new components start, and they count towards the times in the tests: 62 further frames
    // make 64 since loading.
    void LoadDemo() {
        RegisterDevAidsAssets();
        engine::SceneManager::Register("DevAidsDemo", BuildDevAidsDemo);
        engine::SceneManager::LoadSceneImmediate("DevAidsDemo");
        Step(2);
    }
};

// The seventh and eighth rows hold two body parts in one name and so pin the order of choice:
// head, then arm, then leg. "middle" is what remains for a name with none of them.
TEST_F(DevAidsTest, TheTagTable) {
    struct Case {
        const char* name;
        const char* tag;
    } cases[] = {
        {"Bip001 Head", "Head"},
        {"Bip001 HeadNub", "Head"},
        {"Bip001 L UpperArm", "armL"},
        {"Bip001 R Hand", "armR"},
        {"Bip001 R Calf", "legR"},
        {"Bip001 L Foot", "legL"},
        {"Bip001 L Hand Bip001 L Thigh", "armL"},  // an arm text wins over a leg text
        {"Bip001 Head Bip001 R Foot", "Head"},     // the head wins over all
        {"Bip001 Spine", "middle"},
    };
    // STREQ compares characters, because TagFor's result and the literal in the table may be
    // different pointers to equal text.
    for (const Case& c : cases) EXPECT_STREQ(ColliderHelp::TagFor(c.name), c.tag) << c.name;
}

// Two bones of this small skeleton qualify and four objects are each left out for a different
// reason. The new tags are read before the first frame, since ColliderTriggle's own start then
// changes the foot's tag again.
TEST_F(DevAidsTest, ColliderAddTagsBoxesAndCapsulesOnlyAndAddsAgainOnASecondCall) {
    GameObject* root = GameObject::Create("Bip001");
    root->AddComponent<engine::BoxCollider>();  // the root itself is skipped
    GameObject* foot = GameObject::Create("Bip001 L Foot", root);
    foot->AddComponent<engine::BoxCollider>();
    GameObject* arm = GameObject::Create("Bip001 R Forearm", root);
    arm->AddComponent<engine::CapsuleCollider>();
    GameObject* ball = GameObject::Create("Bip001 R Hand", root);
    // A sphere is the wrong kind of collider, so this bone stays Untagged although its name alone
    // would give armR.
    ball->AddComponent<engine::SphereCollider>();
    GameObject* twin = GameObject::Create("Bip001", foot);  // named like the root: skipped
    twin->AddComponent<engine::BoxCollider>();
    GameObject* off = GameObject::Create("Bip001 L Calf", root);
    off->AddComponent<engine::BoxCollider>();
    // An inactive child is passed over, even though its box and its name would both qualify.
    off->SetActive(false);
    auto* help = GameObject::Create("Help")->AddComponent<ColliderHelp>();
    help->Parent = root->GetTransform();
    help->ColliderAdd();
    EXPECT_TRUE(engine::Log::Contains("绑定完成~~~~~~~~~~~~~~"));
    EXPECT_EQ(foot->Tag(), "legL");
    EXPECT_EQ(arm->Tag(), "armR");
    for (GameObject* g : {root, ball, twin, off}) {
        EXPECT_EQ(g->GetComponent<ColliderTriggle>(), nullptr) << g->Name();
        EXPECT_EQ(g->Tag(), "Untagged") << g->Name();
    }
    // Once its ColliderTriggle starts, the left foot becomes the one "LeftFoot" on layer 12.
    Step();
    EXPECT_EQ(foot->Tag(), "LeftFoot");
    EXPECT_EQ(foot->Layer(), GameLayers::LeftFoot);
    // ColliderAdd does not look for a ColliderTriggle that is already there. Each call adds one,
    // so two calls leave two on each qualifying bone.
    help->ColliderAdd();
    EXPECT_EQ(foot->GetComponents<ColliderTriggle>().size(), 2u);
    EXPECT_EQ(arm->GetComponents<ColliderTriggle>().size(), 2u);
    EXPECT_EQ(help->GetParent("Bip001 R Forearm"), arm->GetTransform());
    // An unknown name gives null as well as a log line, so a caller has to test the result before
    // using it.
    EXPECT_EQ(help->GetParent("nothing"), nullptr);
    EXPECT_TRUE(engine::Log::Contains("暂未查询到该节点     nothing"));
}

// The function name alone decides what counts as a duplicate. DebuDe adds m_DebuDe on its first
// call and nothing on its second; the direct call with 0.7 and 5 is dropped as well, because that
// name is already on the clip. Only "Other" is new, so four calls leave two events.
TEST_F(DevAidsTest, AnEventIsAddedOnceWhateverItsTimeAndTheFigureHearsIt) {
    LoadDemo();
    GameObject* figure = GameObject::Find("Figure");
    auto* debug = figure->GetComponent<m_Debug>();
    auto* clips = figure->GetComponent<engine::ClipPlayer>();
    engine::AnimationClip* attack = clips->GetClip("Attack1");
    ASSERT_NE(attack, nullptr);
    debug->DebuDe(clips);
    debug->DebuDe(clips);
    debug->NewMethod(attack, "m_DebuDe", 0.7f, 5.f);
    debug->NewMethod(attack, "Other", 0.3f, 1.f);
    ASSERT_EQ(attack->Events().size(), 2u);
    // 10000 comes from DebuDe, so the first event stayed as it was and the later 5 did not
    // overwrite it.
    EXPECT_FLOAT_EQ(attack->Events()[0].floatParameter, 10000.f);
    EXPECT_EQ(clips->GetClip("Jump_1")->Events().size(), 0u);
    clips->Play("Attack1");
    Step(20);
    EXPECT_TRUE(engine::Log::Contains("10000"));
    attack->ClearEvents();  // the bank outlives the test's world
}

TEST_F(DevAidsTest, KeysCrossFadeTheSecondFigure) {
    LoadDemo();
    auto* animator = GameObject::Find("AnimatorFigure")->GetComponent<engine::Animator>();
    engine::ScriptedInput& input = engine::Input::Scripted();
    struct Case {
        engine::KeyCode key;
        const char* state;
    } cases[] = {
        {engine::KeyCode::A, "Attack"}, {engine::KeyCode::B, "Walk_1"}, {engine::KeyCode::C, "Run_1"}};
    for (const Case& c : cases) {
        // Press and release go into separate input frames, so the key is seen going down before it
        // comes up. It must be up again before the next row, or two keys would be held at once.
        input.PressKey(c.key);
        input.NextFrame();
        input.ReleaseKey(c.key);
        input.NextFrame();
        Step(2);
        EXPECT_TRUE(animator->GetCurrentStateInfo(0).IsName(c.state)) << c.state;
    }
}

// For 0, 4 and 5 the index itself becomes the quality level and then moves on, with 5 wrapping to
// 0. Index 6 applies nothing but still wraps to 0, while 7 and -1 leave both the level and the
// index alone.
TEST_F(DevAidsTest, CutOpenCyclesTheSixLevels) {
    struct Case {
        int index;
        int quality;  // after the call (3 is the start level: nothing applied)
        int next;
    } cases[] = {{0, 0, 1}, {4, 4, 5}, {5, 5, 0}, {6, 3, 0}, {7, 3, 7}, {-1, 3, -1}};
    for (const Case& c : cases) {
        // The level is global and outlives each DebugText. Without the reset, the 5 applied by the
        // third row would still be there in the fourth, which expects 3.
        engine::Screen::ResetQualityLevel();
        auto* d = GameObject::Create("DebugText")->AddComponent<DebugText>();
        d->index = c.index;
        d->CutOpen();
        EXPECT_EQ(engine::Screen::QualityLevel(), c.quality) << c.index;
        EXPECT_EQ(d->index, c.next) << c.index;
    }
}

TEST_F(DevAidsTest, OpenTwiceHalvesTheResolutionOnce) {
    engine::Screen::SetSize(1280, 720);
    auto* d = GameObject::Create("DebugText")->AddComponent<DebugText>();
    d->Open();
    d->Open();
    Step();
    // One halving takes 1280x720 to 640x360; had both calls counted, it would be 320x180. The
    // second Step checks that later frames do not halve it again.
    EXPECT_EQ(engine::Screen::Width(), 640);
    EXPECT_EQ(engine::Screen::Height(), 360);
    Step();
    EXPECT_EQ(engine::Screen::Width(), 640);
    d->dEBUG(2);
    d->dEBUG(5);
    EXPECT_EQ(engine::Log::Count("222222"), 1u);
    EXPECT_EQ(engine::Log::Count("dsadsadsadsasd"), 1u);
}

TEST_F(DevAidsTest, PitchStaysWithinTwentyTwoDegrees) {
    GameObject* cam = GameObject::Create("Cam");
    auto* look = cam->AddComponent<MouseLook2>();
    // These limits are far wider than 22 degrees, so stopping at exactly 22 shows that the bound
    // does not come from minAngle and maxAngle.
    look->minAngle = -80.f;
    look->maxAngle = 80.f;
    engine::ScriptedInput& input = engine::Input::Scripted();
    for (float dy : {50.f, -50.f}) {
        for (int i = 0; i < 10; ++i) {
            input.MoveMouseBy({0.f, dy});
            input.NextFrame();
            Step();
            EXPECT_LE(std::abs(look->_rotationX), 22.f);
        }
        // The check inside the loop would also pass for a view that hardly moved; equality after
        // ten moves shows that the limit was really reached.
        EXPECT_FLOAT_EQ(std::abs(look->_rotationX), 22.f);
    }
    EXPECT_TRUE(engine::Log::Contains("        transform.localEulerAngles.y"));
}

TEST_F(DevAidsTest, ThePuppetLetsGoAfterASecond) {
    LoadDemo();
    GameObject* figure = GameObject::Find("Figure");
    auto* puppet = figure->GetComponent<engine::RagdollPuppet>();
    auto* head = figure->GetTransform()
                     ->Find("Bip001/Bip001 Head")
                     ->GetGameObject()
                     ->GetComponent<engine::Rigidbody>();
    EXPECT_EQ(puppet->BodyCount(), 15);
    EXPECT_FALSE(head->IsKinematic());  // simulated while the puppet holds it
    // With LoadDemo's two frames this makes 64, about 1.07 s at 60 frames a second, just past the
    // puppet's one second. Letting go disables the puppet, makes the head's body kinematic again
    // and leaves the figure playing a clip.
    Step(62);
    EXPECT_FALSE(puppet->Enabled());
    EXPECT_TRUE(head->IsKinematic());
    EXPECT_TRUE(figure->GetComponent<engine::ClipPlayer>()->IsPlaying("Shuailuopaqi_2"));
}

// Follows one fall through four clips: Jump_1, Shuai_1, Shuailuo_1 and Shuailuopaqi_2. The agent
// is off from the jump until Shuailuo_1, and the StandUp routine has ended once the last clip
// plays. Each Step overshoots its wait slightly, so changing a wait in the routine means changing
// the frame counts here.
TEST_F(DevAidsTest, FeiRagDollFallsAndStandsUpThroughItsClips) {
    LoadDemo();
    Step(70);  // the start's own fall is over
    GameObject* figure = GameObject::Find("Figure");
    auto* clips = figure->GetComponent<engine::ClipPlayer>();
    auto* agent = figure->GetComponent<engine::NavMeshAgent>();
    // The leading :: is needed. Inside a TEST_F body a plain Test would name testing::Test, the
    // base class of every fixture, and not the scene's component.
    auto* test = GameObject::Find("RagdollTest")->GetComponent<::Test>();
    test->FeiRagDoll();
    EXPECT_TRUE(clips->IsPlaying("Jump_1"));
    EXPECT_FALSE(agent->Enabled());
    // 22 frames are 0.367 s, just over the wait of 0.35 s.
    Step(22);  // 0.35 s: Shuailuo_1, and at once Shuai_1
    EXPECT_TRUE(test->IsRoutineRunning("StandUp"));
    EXPECT_TRUE(clips->IsPlaying("Shuai_1"));
    Step(25);  // 0.4 s later the agent is back and Shuailuo_1 plays
    EXPECT_TRUE(agent->Enabled());
    EXPECT_TRUE(clips->IsPlaying("Shuailuo_1"));
    // 0.9 of 1.2 s is 1.08 s, or 65 frames, so 70 lands shortly after the change of clip.
    Step(70);  // 0.9 of its 1.2 s
    EXPECT_TRUE(clips->IsPlaying("Shuailuopaqi_2"));
    EXPECT_FALSE(test->IsRoutineRunning("StandUp"));
    EXPECT_NEAR(test->GetTransform()->LocalPosition().y, 0.f, 1e-3f);
}

TEST_F(DevAidsTest, TheSoftwareCursorHidesTheSystemOneAndSitsAtTheMouse) {
    LoadDemo();
    engine::Input::Scripted().MoveMouse({300.f, 200.f});
    engine::Input::Scripted().NextFrame();
    Step(2);
    EXPECT_FALSE(engine::Input::CursorVisible());
    auto* rect = GameObject::Find("Cursor")->GetComponent<engine::RectTransform>();
    const glm::vec3 mouse = engine::Input::MousePosition();
    const float scale = GameObject::Find("UICanvas")->GetComponent<engine::Canvas>()->ScaleFactor();
    // Screen pixels become canvas units measured from the screen's centre, hence the subtraction
    // and the division by the scale. With a 1280x720 screen and a scale of 1, the mouse at (300,
    // 200) gives (-340, -160), and the offset makes it (-335, -165). That offset is half the 10x10
    // size, which puts the top left corner of a centred rectangle on the mouse.
    const glm::vec2 expected =
        (glm::vec2(mouse.x, mouse.y) - glm::vec2(engine::Screen::Width(), engine::Screen::Height()) * 0.5f) /
            scale +
        glm::vec2(5.f, -5.f);
    EXPECT_NEAR(rect->AnchoredPosition().x, expected.x, 1e-3f);
    EXPECT_NEAR(rect->AnchoredPosition().y, expected.y, 1e-3f);
    EXPECT_EQ(rect->SizeDelta(), glm::vec2(10.f, 10.f));
}

TEST_F(DevAidsTest, SavingAWaveFillsIdsLogsUnknownKindsAndRenamesTheHolder) {
    // Only luren1 has a row, so one enemy of the wave can be resolved to an id and the other,
    // wenzi, cannot.
    WriteTable("ZombiesData", "ID,DBEnemy\n100002,luren1\n");
    GameObject* holder = GameObject::Create("WavePrefab");
    auto* w = holder->AddComponent<WavePrefab>();
    w->Wave = 3;
    Class::WaveData wave;
    wave.dBEnemies.push_back({holder->GetTransform(), {{0, DBEnemy::luren1}, {5, DBEnemy::wenzi}}});
    // The braces copy the wave into WaveDic, so the ids filled in by Save are read from there and
    // not from the local variable.
    w->WaveDic = {wave};
    w->Save();
    EXPECT_EQ(w->WaveDic[0].dBEnemies[0].dBEnemies[0].id, 100002);
    EXPECT_EQ(w->WaveDic[0].dBEnemies[0].dBEnemies[1].id, 5);  // kept
    EXPECT_TRUE(engine::Log::Contains("wenzi该怪物不存在！", engine::LogLevel::Error));
    EXPECT_EQ(holder->Name(), "3");
}

}  // namespace
