// The demo's soldiers on the real scene: the nav mesh is built, they patrol, see the player
// standing in the open and shoot at him.
#include <gtest/gtest.h>

#include "engine/core/FindObjects.h"
#include "engine/core/SceneManager.h"
#include "engine/navigation/NavMesh.h"
#include "fpframework/ai/AIBehaviour.h"
#include "fpframework/demo/FPDemoScene.h"
#include "fpframework/player/FPController.h"
#include "fpframework/player/PlayerHealth.h"
#include "game/fpframework/FPWorld.h"

using namespace Korvane;

using FPDemoCombatTest = FPWorld;

TEST_F(FPDemoCombatTest, SoldiersPatrolThenSeeAndShootThePlayer) {
    RegisterFPDemo();
    engine::SceneManager::LoadSceneImmediate(kFPDemoScene);
    Step();
    auto soldiers = engine::FindObjectsOfType<AI::AIBehaviour>();
    ASSERT_EQ(soldiers.size(), 3u);
    EXPECT_TRUE(engine::NavMesh::Get().HasMesh());
    glm::vec3 start = soldiers[0]->GetTransform()->Position();
    auto* health = engine::GameObject::Find("Player")->GetComponent<PlayerHealth>();
    bool seen = false;
    for (int i = 0; i < 60 * 20 && health->Health() == 100; ++i) {
        Step();
        for (auto* s : soldiers) seen = seen || s->Target();
        if (i == 120) {
            EXPECT_GT(glm::distance(soldiers[0]->GetTransform()->Position(), start), 50.f);
        }
    }
    EXPECT_TRUE(seen);
    EXPECT_LT(health->Health(), 100);
}
