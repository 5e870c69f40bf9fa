// The four throws on the gun range: each flies clear of the planks and the rig and lands 300 to
// 600 units ahead of the hero, where it goes off.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "battle/hero/CharacterControllerr.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "scenes/GameScenes.h"
#include "support/HeadlessWorld.h"

class HeroThrowTest : public HeadlessWorld {};

TEST_F(HeroThrowTest, EachThrowLandsThreeToSixHundredUnitsAhead) {
    RegisterGameScenes();
    for (int type : {7, 9, 10, 11}) {
        SCOPED_TRACE(type);
        engine::SceneManager::LoadSceneImmediate("HeroRange");
        Step(200);
        CharacterControllerr* hero = CharacterControllerr::Instance();
        ASSERT_TRUE(hero);
        const glm::vec3 from = hero->GetTransform()->Position();
        hero->Grenade(type);
        ASSERT_TRUE(StepUntil(
            [&] {
                return hero->NewItem && hero->NewItem->GetTransform()->Parent() &&
                       hero->NewItem->GetTransform()->Parent()->GetGameObject()->Name() == "BulletPool";
            },
            120));
        engine::Ref<engine::GameObject> item = hero->NewItem;
        glm::vec3 last = item->GetTransform()->Position();
        // A fire or cold bomb stays where it landed; the others go off there.
        for (int still = 0, i = 0; i < 300 && item->ActiveSelf() && still < 10; ++i) {
            Step(1);
            const glm::vec3 p = item->GetTransform()->Position();
            still = glm::length(p - last) < 0.01f ? still + 1 : 0;
            last = p;
        }
        // The hand grenade and the flash bomb go off on landing; the others stay.
        EXPECT_EQ(item->ActiveSelf(), type == 10 || type == 11);
        const float ahead = last.z - from.z;
        EXPECT_GE(ahead, 300.f);
        EXPECT_LE(ahead, 600.f);
    }
}
