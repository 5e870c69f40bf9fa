// The naval-turret prototype: who a bullet hurts, health loss per frame, one death while sinking,
// the mount's target choice, range reset and aiming cone, and the barrel's shot bound.
#include <gtest/gtest.h>

#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "scenes/prototype/AllPaoTong.h"
#include "scenes/prototype/NavalDemo.h"
#include "scenes/prototype/PaoTongScript.h"
#include "scenes/prototype/ShipController.h"
#include "scenes/prototype/TargetScript.h"
#include "support/HeadlessWorld.h"

using engine::GameObject;

namespace {

class NavalTest : public HeadlessWorld {
protected:
    void SetUp() override {
        HeadlessWorld::SetUp();
        RegisterNavalTemplates();
    }
    // A bare ship: tag, mount and controller, no barrel; it does not sail.
    ShipController* Ship(const std::string& name, const std::string& tag, glm::vec3 at = {0.f, 0.f, 0.f}) {
        GameObject* ship = GameObject::Create(name);
        ship->SetTag(tag);
        ship->GetTransform()->SetPosition(at);
        GameObject* mount = GameObject::Create(ShipController::kMountPath, ship);
        mount->AddComponent<AllPaoTong>();
        auto* c = ship->AddComponent<ShipController>();
        c->Hp = 100.f;
        c->radius = 1000.f;
        return c;
    }
    static AllPaoTong* Mount(ShipController* s) {
        return s->GetTransform()
            ->Find(ShipController::kMountPath)
            ->GetGameObject()
            ->GetComponent<AllPaoTong>();
    }
    static engine::Ref<GameObject> Hit(engine::PhysicsListener* l, const std::string& bulletName) {
        GameObject* b = GameObject::Create(bulletName);
        engine::Collision c;
        c.gameObject = b;
        l->OnCollisionEnter(c);
        return b;
    }
};

TEST_F(NavalTest, WhoABulletHurts) {
    struct Case {
        const char* ship;
        const char* bullet;
        bool hurts;
    } cases[] = {
        {"Alpha", "Bullet-Alpha", false},   // its own shot
        {"Alpha", "Bullet-Bravo", true},    // the other side's
        {"Alpha", "Bullet", false},         // no owner part: ignored, not out of range
        {"Alpha", "Shell-Bravo", false},    // not a bullet
        {"Al-pha", "Bullet-Al-pha", true},  // only "Al" is compared with "Al-pha"
    };
    for (const Case& c : cases) {
        ShipController* ship = Ship(c.ship, "Player");
        Step();
        engine::Ref<GameObject> bullet = Hit(ship, c.bullet);
        Step(12);
        EXPECT_EQ(ship->Hp, c.hurts ? 90.f : 100.f) << c.ship << " " << c.bullet;
        // A hit destroys the bullet; anything else is left alone.
        EXPECT_EQ(static_cast<bool>(bullet), !c.hurts) << c.ship << " " << c.bullet;
        engine::Destroy(ship->GetGameObject());
        if (bullet) engine::Destroy(bullet.Get());
        Step();
    }
}

TEST_F(NavalTest, TheTargetIsHurtOnlyByABareBullet) {
    struct Case {
        const char* bullet;
        bool hurts;
    } cases[] = {{"Bullet", true}, {"Bullet-Alpha", false}, {"Bullet-", false}};
    for (const Case& c : cases) {
        GameObject* go = GameObject::Create("Target");
        auto* t = go->AddComponent<TargetScript>();
        t->Hp = 50.f;
        Step();
        Hit(t, c.bullet);
        Step(12);
        EXPECT_EQ(t->Hp, c.hurts ? 40.f : 50.f) << c.bullet;
        engine::Destroy(go);
        Step();
    }
}

TEST_F(NavalTest, TwoHitsLoseTwentyOverTenFrames) {
    ShipController* ship = Ship("Alpha", "Player");
    Step();
    Hit(ship, "Bullet-Bravo");
    Hit(ship, "Bullet-Charlie");
    EXPECT_EQ(ship->Hp, 98.f);  // each routine takes its first point at once
    Step(9);
    EXPECT_EQ(ship->Hp, 80.f);
    Step(5);
    EXPECT_EQ(ship->Hp, 80.f);
}

TEST_F(NavalTest, ADyingShipDiesOnceAndSinksThenGoes) {
    ShipController* ship = Ship("Alpha", "Player");
    ship->Hp = 10.f;
    ship->DieEffect = "Prefabs/Naval/Sink";
    ship->DieEffectTime = 0.5f;  // 25 frames of sinking
    engine::Ref<GameObject> go = ship->GetGameObject();
    Step();
    Hit(ship, "Bullet-Bravo");
    Step(10);
    EXPECT_TRUE(ship->Die);
    EXPECT_EQ(engine::Log::Count("该死了"), 1u);
    // Still sinking: a hit shows its effect and destroys the bullet but loses nothing.
    const float y = ship->GetTransform()->Position().y;
    EXPECT_LT(y, 0.f);
    engine::Ref<GameObject> late = Hit(ship, "Bullet-Bravo");
    Step(3);
    EXPECT_FALSE(late);
    EXPECT_EQ(engine::Log::Count("该死了"), 1u);
    EXPECT_LE(ship->Hp, 0.f);
    Step(30);
    EXPECT_FALSE(go);
}

TEST_F(NavalTest, TheMountWaitsForFireStartTimeThenPicksTheNearest) {
    ShipController* ship = Ship("Alpha", "Player");
    ship->FireStartTime = 1.f;
    ShipController* far = Ship("Far", "Enemy", {0.f, 0.f, 800.f});
    ShipController* near = Ship("Near", "Enemy", {300.f, 0.f, 300.f});
    Step(30);
    EXPECT_FALSE(ship->NowEnemy);
    Step(40);
    EXPECT_EQ(ship->NowEnemy.Get(), near->GetGameObject());
    // Enemy ships pick the player.
    EXPECT_EQ(far->NowEnemy.Get(), ship->GetGameObject());
}

TEST_F(NavalTest, ATargetOutOfRangeIsDroppedAndTheSearchStartsAfresh) {
    ShipController* ship = Ship("Alpha", "Player");
    ShipController* enemy = Ship("Bravo", "Enemy", {0.f, 0.f, 500.f});
    Step(2);
    EXPECT_EQ(ship->NowEnemy.Get(), enemy->GetGameObject());
    enemy->GetTransform()->SetPosition({0.f, 0.f, 5000.f});
    Step();
    EXPECT_FALSE(ship->NowEnemy);
    EXPECT_EQ(Mount(ship)->distance, std::numeric_limits<float>::infinity());
    // Every frame out of range it is chosen (farther than infinity is still nearer) and dropped.
    Step(3);
    EXPECT_FALSE(ship->NowEnemy);
    enemy->GetTransform()->SetPosition({0.f, 0.f, 900.f});
    Step();
    EXPECT_EQ(ship->NowEnemy.Get(), enemy->GetGameObject());
}

TEST_F(NavalTest, TheAimingConeIsStrict) {
    struct Case {
        glm::vec3 enemyAt;
        float cone;
        bool turns;
    } cases[] = {
        {{0.f, 0.f, 500.f}, 360.f, false},   // straight ahead, level: exactly 180 degrees
        {{0.f, 0.f, -500.f}, 360.f, false},  // straight behind: the look is unrotated, no change
        {{500.f, 0.f, 0.f}, 360.f, true},    // 90 degrees
        {{500.f, 0.f, 0.f}, 180.f, false},   // 90 is not below 90
        {{500.f, 0.f, 0.f}, 181.f, true},
    };
    for (const Case& c : cases) {
        ShipController* ship = Ship("Alpha", "Player");
        ShipController* enemy = Ship("Bravo", "Enemy", c.enemyAt);
        AllPaoTong* m = Mount(ship);
        m->rotationAngle = c.cone;
        Step(3);
        const glm::quat r = m->GetTransform()->Rotation();
        const bool turned = std::abs(std::abs(r.w) - 1.f) > 1e-4f;
        EXPECT_EQ(turned, c.turns) << c.enemyAt.x << " " << c.enemyAt.z << " cone " << c.cone;
        EXPECT_EQ(ship->NowEnemy.Get(), enemy->GetGameObject());  // chosen either way
        engine::Destroy(ship->GetGameObject());
        engine::Destroy(enemy->GetGameObject());
        Step();
    }
}

TEST_F(NavalTest, EachShotAdvancesTheCounterUpToBulletNum) {
    engine::SceneManager::Register("NavalDemo", BuildNavalDemo);
    engine::SceneManager::LoadSceneImmediate("NavalDemo");
    Step();
    auto* barrel = GameObject::Find("Alpha")
                       ->GetTransform()
                       ->Find(ShipController::kBarrelPath)
                       ->GetGameObject()
                       ->GetComponent<PaoTongScript>();
    barrel->BulletNum = 2;
    // Before FireStartTime nothing is chosen: cycles recoil but count no shot.
    Step(60);
    EXPECT_EQ(barrel->shots, 0);
    EXPECT_TRUE(barrel->IsRoutineRunning("Shoot"));
    Step(60 * 8);
    EXPECT_EQ(barrel->shots, 2);
    EXPECT_FALSE(barrel->IsRoutineRunning("Shoot"));
}

TEST_F(NavalTest, TheDemoSinksAShipInAMinute) {
    engine::SceneManager::Register("NavalDemo", BuildNavalDemo);
    engine::SceneManager::LoadSceneImmediate("NavalDemo");
    ASSERT_TRUE(StepUntil([] { return engine::Log::Count("该死了") >= 2; }, 60 * 60));
    EXPECT_TRUE(engine::Log::Contains("该死了"));
}

}  // namespace
