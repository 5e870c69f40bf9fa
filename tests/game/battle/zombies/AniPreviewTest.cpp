// The developer scene "AniPreview": the button plays the chosen animation; a walk goes to the
// target and stops 20 units short of it; a death plays one of the two death clips by name.
#include <gtest/gtest.h>

#include <set>

#include "battle/zombies/AniHelp.h"
#include "battle/zombies/ZombieTemplates.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/core/FindObjects.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/ui/Button.h"
#include "scenes/AniPreview.h"
#include "support/HeadlessWorld.h"

namespace {

// Loads the real preview scene and works it as a user would, by invoking its buttons' onClick,
// then reads the result from the scene's AniHelp and its clip player. SetUp registers the scene,
// loads it, gives it two frames and finds the one AniHelp and the play button by tag. The tests
// set the animation type directly or step it with the Type button, and nothing plays until the
// play button is pressed.
class AniPreviewTest : public HeadlessWorld {
protected:
    void SetUp() override {
        HeadlessWorld::SetUp();
        ZombieTemplates::RegisterAll();
        engine::SceneManager::Register("AniPreview", BuildAniPreview);
        engine::SceneManager::LoadSceneImmediate("AniPreview");
        Step(2);
        auto helps = engine::FindObjectsOfType<AniHelp>();
        ASSERT_EQ(helps.size(), 1u);
        help = helps[0];
        ani = engine::GameObject::FindWithTag("Ani")[0]->GetComponent<engine::Button>();
    }
    // Found once in SetUp. Pressing the Model button replaces the object behind it, so look the
    // helper up again after that.
    AniHelp* help = nullptr;
    engine::Button* ani = nullptr;
};

TEST_F(AniPreviewTest, AWalkPressGoesToTheTargetAndStopsTwentyShort) {
    EXPECT_EQ(help->AnimatorType, AnimatorType::Idle_1);
    help->AnimatorType = AnimatorType::Walk_1;
    ani->onClick.Invoke();
    EXPECT_TRUE(help->animation->IsPlaying("Walk_1"));
    engine::Transform* t = help->GetTransform();
    const glm::vec3 target = help->AiPoint->Position();
    // Up to 20 s to come within 40 units; the further second lets the model finish its approach
    // before the distance is measured.
    ASSERT_TRUE(StepUntil([&] { return glm::distance(t->Position(), target) < 40.f; }, 60 * 20));
    Step(60);
    // Measured on the ground plane, so a difference in height between model and target does not
    // count.
    float d = glm::length(glm::vec2(t->Position().x - target.x, t->Position().z - target.z));
    EXPECT_NEAR(d, 20.f, 3.f);
    // An idle press stands the model at its fixed point.
    help->AnimatorType = AnimatorType::Idle_1;
    ani->onClick.Invoke();
    Step(30);
    EXPECT_FLOAT_EQ(help->navMeshAgent->Speed(), 0.f);
    EXPECT_NEAR(glm::distance(glm::vec2(t->Position().x, t->Position().z),
                              glm::vec2(help->m_Vector3.x, help->m_Vector3.z)),
                0.f, 1.f);
}

TEST_F(AniPreviewTest, DiePlaysOneOfTheTwoDeathsAndStopsTheTicks) {
    help->AnimatorType = AnimatorType::Die_1;
    ani->onClick.Invoke();
    engine::ClipPlayer* a = help->animation.Get();
    // Unequal booleans mean exactly one of the two clips plays, whichever was drawn.
    EXPECT_TRUE(a->IsPlaying("Death_Shooting") != a->IsPlaying("Death_From_Stroke"));
    Step(10);
    // Ten frames later a death still plays, so no tick has put another animation over it.
    EXPECT_TRUE(a->IsPlaying("Death_Shooting") || a->IsPlaying("Death_From_Stroke"));
}

TEST_F(AniPreviewTest, TypeStepsThroughTheTenTypesAndModelShowsTheNextKind) {
    auto* type = engine::GameObject::FindWithTag("Type")[0]->GetComponent<engine::Button>();
    std::set<AnimatorType> seen;
    for (int i = 0; i < 10; ++i) {
        // The type is noted before the press, so ten rounds cover the starting type and nine more;
        // the tenth press has to come back to Idle_1.
        seen.insert(engine::FindObjectsOfType<AniHelp>()[0]->AnimatorType);
        type->onClick.Invoke();
    }
    EXPECT_EQ(seen.size(), 10u);
    EXPECT_EQ(help->AnimatorType, AnimatorType::Idle_1);
    auto* model = engine::GameObject::FindWithTag("Model")[0]->GetComponent<engine::Button>();
    // A copy of the name, since the model it is read from is about to be replaced.
    const std::string first = help->animation->Model();
    model->onClick.Invoke();
    // Gives the old model time to go and the new one time to start; the count of one below fails
    // if both are still there.
    Step(2);
    auto helps = engine::FindObjectsOfType<AniHelp>();
    ASSERT_EQ(helps.size(), 1u);
    EXPECT_NE(helps[0]->animation->Model(), first);
    ani->onClick.Invoke();  // the replaced model's listener stays silent
    EXPECT_TRUE(helps[0]->animation->IsPlaying("Idle_1"));
}

}  // namespace
