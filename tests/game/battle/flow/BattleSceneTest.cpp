// The battle scene's layout: what zombies stand on and walk to lies inside the hero's aiming
// windows, and the zombies' parent, slots and flight points share one pose.
#include <gtest/gtest.h>

#include <cmath>

#include "BattleFixture.h"
#include "battle/zombies/HeroMananger.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

class BattleSceneTest : public BattleFixture {};

TEST_F(BattleSceneTest, ZombiePlacesLieInsideTheAimingWindows) {
    Enter();
    engine::Transform* eye = Hero()->FpsCamera->GetTransform();
    HeroMananger* slots = HeroMananger::_HeroMananger.Get();
    ASSERT_TRUE(slots);
    engine::Transform* parent = Reader()->GetTransform()->Parent();
    EXPECT_EQ(parent->Position(), slots->GetTransform()->Position());
    EXPECT_EQ(parent->EulerAngles(), slots->GetTransform()->EulerAngles());
    EXPECT_EQ(slots->AttackPointDic.size(), 8u);
    EXPECT_EQ(slots->longAttackPoint.size(), 3u);
    EXPECT_EQ(slots->longAttackTarget.size(), 3u);
    EXPECT_EQ(slots->BornAttackPoint.size(), 2u);
    EXPECT_EQ(slots->flightList.size(), 6u);
    ASSERT_EQ(Reader()->hatchTran.size(), 7u);

    // A zombie's head over each place it stands on (flyers fly at their points).
    auto inside = [&](const glm::vec3& at, const std::string& what) {
        const glm::vec3 d = at - eye->Position();
        const float yaw = glm::degrees(std::atan2(d.x, d.z));
        const float pitch = glm::degrees(std::atan2(d.y, std::hypot(d.x, d.z)));
        EXPECT_LT(std::abs(yaw), 60.f) << what;
        EXPECT_LT(std::abs(pitch), 40.f) << what;
    };
    const glm::vec3 head{0.f, 160.f, 0.f};
    for (auto& t : Reader()->hatchTran) inside(t->Position() + head, t->GetGameObject()->Name());
    for (auto& p : slots->AttackPointDic)
        inside(p.Transform->Position() + head, p.Transform->GetGameObject()->Name());
    for (auto& p : slots->longAttackPoint)
        inside(p.Transform->Position() + head, p.Transform->GetGameObject()->Name());
    for (auto& t : slots->flightList) inside(t->Position(), t->GetGameObject()->Name());
}
