/*
 * Checks the player's health and what hangs on it: regeneration, the death event, the movement
 * lock, fall damage, respawning and the kill camera. Damage is applied by direct calls, and
 * stepped frames then run the delayed work, such as healing or the respawn countdown. Fall damage
 * is mostly tested on an inactive player, so that the test alone decides when the player counts as
 * airborne or landed. Spawner tests watch a player from a second object and bring it back at a new
 * place. Game time advances by 1/60 s per frame.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Text.h"
#include "fpframework/ShakeCamera.h"
#include "fpframework/player/FPController.h"
#include "fpframework/player/PlayerHealth.h"
#include "fpframework/player/SpawnManager.h"
#include "game/fpframework/FPWorld.h"

namespace {

using Korvane::PlayerHealth;

class PlayerHealthTest : public FPWorld {
protected:
    // The default settings heal 10 points every 1 s after a wait of 3 s. The object stays inactive
    // until the fields are set, so that health starts from `start`.
    PlayerHealth* MakePlayer(int start = 100, int max = 100, bool regen = false,
                             Korvane::RegenirationSettings settings = {1, 10, 3}) {
        engine::GameObject* go = engine::GameObject::Create("Player");
        go->SetActive(false);
        auto* h = go->AddComponent<PlayerHealth>();
        h->startHealth = start;
        h->maxHealth = max;
        h->useRegeniration = regen;
        h->regenerationSettings = settings;
        go->SetActive(true);
        return h;
    }
    // Runs frames until `seconds` of game time have passed.
    void Seconds(float seconds) { Step(static_cast<int>(std::lround(seconds * 60))); }
};

TEST_F(PlayerHealthTest, RegenerationWaitsStepsOvershootsAndClamps) {
    PlayerHealth* h = MakePlayer(100, 100, true);
    h->TakeDamage(15);
    EXPECT_EQ(h->health, 85);
    EXPECT_EQ(ShakeCamera::Instance()->ShakeEvents().size(), 1u);  // every hit shakes
    Seconds(2.9f);
    EXPECT_EQ(h->health, 85);
    // Now 3.1 s after the hit, just past the wait, so one portion of 10 has been added.
    Seconds(0.2f);
    EXPECT_EQ(h->health, 95);
    Seconds(1);
    // At 95 the health is still below 100, so a full 10 is added. The next interval finds it above
    // the maximum, sets it to 100 and ends the routine.
    EXPECT_EQ(h->health, 105);  // above the ceiling for one interval
    Seconds(1);
    EXPECT_EQ(h->health, 100);
    EXPECT_FALSE(h->RegenerationRunning());
}

TEST_F(PlayerHealthTest, SecondHitRestartsTheWait) {
    PlayerHealth* h = MakePlayer(100, 100, true);
    h->TakeDamage(15);
    Seconds(2);
    h->TakeDamage(10);
    Seconds(2.9f);  // 4.9 s after the first hit, 2.9 after the second
    // The first wait alone would have ended at 3 s and healed by now; the second hit has to
    // replace it.
    EXPECT_EQ(h->health, 75);
    Seconds(0.2f);
    EXPECT_EQ(h->health, 85);
}

TEST_F(PlayerHealthTest, DeathIsAnnouncedOnceAndRegenerationRevives) {
    PlayerHealth* h = MakePlayer(10, 100, true);
    int deaths = 0;
    h->onDeadEvent.Add([&] { ++deaths; });
    h->TakeDamage(15);
    // Health is not held at zero, so the overkill counts: one portion of 10 brings -5 up to 5,
    // which is alive again.
    EXPECT_EQ(h->health, -5);
    EXPECT_FALSE(h->IsAlive());
    Seconds(1);
    // Sixty frames spent dead must still give a single event.
    EXPECT_EQ(deaths, 1);
    // 3.2 s after the hit: the wait goes on while the player is dead.
    Seconds(2.2f);
    EXPECT_EQ(h->health, 5);
    EXPECT_TRUE(h->IsAlive());
    h->TakeDamage(20);
    Step(3);
    EXPECT_EQ(deaths, 2);  // a new death is a new announcement
}

TEST_F(PlayerHealthTest, DeathLocksMovementAndLifeUnlocksIt) {
    engine::GameObject* go = engine::GameObject::Create("Player");
    go->SetActive(false);
    auto* controller = go->AddComponent<Korvane::FPController>();
    auto* h = go->AddComponent<PlayerHealth>();
    // Both are lowered to 50, so the 60 damage kills, and setting 50 again is full health.
    h->startHealth = h->maxHealth = 50;
    go->SetActive(true);
    Step();
    h->TakeDamage(60);
    Step();
    EXPECT_TRUE(controller->lockMovement);
    h->SetHealth(50);
    Step();
    EXPECT_FALSE(controller->lockMovement);
}

TEST_F(PlayerHealthTest, FallBands) {
    struct Case {
        float fall;
        int damage;
    };
    for (const Case& k : {Case{4, 10}, Case{5, 0}, Case{1.5f, 0}, Case{7, 50}}) {
        PlayerHealth* h = MakePlayer();
        // While active, the component's own frames would also move the fall measure.
        h->GetGameObject()->SetActive(false);  // falls driven by hand
        // Each band is lower bound, upper bound, damage, with both bounds excluded. A fall of 4
        // costs 10 and one of 7 costs 50, while exactly 5 lies between the bands and costs
        // nothing.
        h->fallDamages = {{2, 5, 10}, {5, 100, 50}};
        engine::Transform* t = h->GetTransform();
        t->SetPosition({0, 20, 0});
        // False means airborne and records the height; the call with true is the landing, which
        // compares against it.
        h->FallDamage(false);
        ASSERT_FLOAT_EQ(h->LastHeightPosition(), 20);
        t->SetPosition({0, 20 - k.fall, 0});
        h->FallDamage(true);
        EXPECT_EQ(100 - h->health, k.damage) << k.fall;
        // A fall no band takes is still measured from its top.
        EXPECT_FLOAT_EQ(h->LastHeightPosition(), k.damage ? 20 - k.fall : 20) << k.fall;
    }
}

TEST_F(PlayerHealthTest, MeasureStartsAtZeroAndPercent) {
    PlayerHealth* h = MakePlayer();
    h->GetGameObject()->SetActive(false);
    h->fallDamages = {{2, 5, 10}};
    h->GetTransform()->SetPosition({0, -3, 0});
    // No airborne call came first, so the drop is measured from 0: from there to -3 is 3, inside
    // the band from 2 to 5.
    h->FallDamage(true);
    EXPECT_EQ(h->health, 90);
    h->health = 30;
    h->maxHealth = 120;
    // 30 of 120 is 25 percent; with the current maximum ignored it would read 30.
    EXPECT_FLOAT_EQ(h->HealthPercent(), 25);
}

TEST_F(PlayerHealthTest, RespawnResetsTheFallMeasure) {
    PlayerHealth* h = MakePlayer();
    // Any drop of more than 1 would be deadly, so a measure left at 10 would show at once when the
    // player lands at 0.
    h->fallDamages = {{1, 1000, 200}};
    h->GetTransform()->SetPosition({0, 10, 0});
    Step();  // airborne at 10
    h->SetHealth(0);
    // A frame has to see the player dead, and another one later alive, for the return to life to
    // be noticed.
    Step();
    h->GetTransform()->SetPosition({0, 0, 0});
    h->SetHealth(100);
    Step();
    h->FallDamage(true);
    EXPECT_EQ(h->health, 100);
}

// Adds a spawner to the health fixture: a circle of radius 2 around (50, 50) in x and z, with a
// countdown of 3 s. Its panel begins hidden, and its text can be read by the test.
class SpawnManagerTest : public PlayerHealthTest {
protected:
    Korvane::SpawnManager* MakeSpawner(PlayerHealth* h, bool autoSpawn) {
        engine::GameObject* go = engine::GameObject::Create("Spawn");
        go->GetTransform()->SetPosition({50, 0, 50});
        go->SetActive(false);
        auto* s = go->AddComponent<Korvane::SpawnManager>();
        s->shape = Korvane::SpawnShape::Circle;
        s->radius = 2;
        s->time = 3;
        s->autoSpawn = autoSpawn;
        s->spawnKey = engine::KeyCode::Space;
        s->player = h->GetTransform();
        engine::GameObject* panel = engine::GameObject::Create("RespawnPanel");
        panel->SetActive(false);
        s->panel = panel->GetTransform();
        s->message = engine::GameObject::Create("Text")->AddComponent<engine::Text>();
        go->SetActive(true);
        return s;
    }
};

TEST_F(SpawnManagerTest, AutoSpawnCountsDownAndBringsThePlayerBack) {
    PlayerHealth* h = MakePlayer();
    Korvane::SpawnManager* s = MakeSpawner(h, true);
    Step();
    h->TakeDamage(100);
    std::vector<std::string> texts;
    int frames = 0;
    // The limit of 400 frames keeps a missed respawn from looping forever; the expected 3 s are
    // 180.
    while (!h->IsAlive() && frames < 400) {
        Step();
        ++frames;
        const std::string& t = s->message->GetText();
        // Keeps a text only when it differs from the last one, so the list shows the order of
        // messages and not their length in frames.
        if (texts.empty() || texts.back() != t) texts.push_back(t);
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"Respawn after: 3", "Respawn after: 2", "Respawn after: 1",
                                               "Respawn after: "}));
    EXPECT_NEAR(frames / 60.f, 3, 0.1f);
    EXPECT_EQ(h->health, 100);
    glm::vec3 at = h->GetTransform()->Position();
    // Compares x and z only; the extra 0.001 absorbs rounding for a point on the rim.
    EXPECT_LE(glm::distance(glm::vec2(at.x, at.z), glm::vec2(50, 50)), 2.001f);
    // The panel outlasts the respawn by one frame.
    EXPECT_TRUE(s->panel->GetGameObject()->ActiveSelf());
    Step();
    EXPECT_FALSE(s->panel->GetGameObject()->ActiveSelf());
}

TEST_F(SpawnManagerTest, KeySpawnWaitsForThePressAfterTheCountdown) {
    PlayerHealth* h = MakePlayer();
    Korvane::SpawnManager* s = MakeSpawner(h, false);
    Step();
    h->TakeDamage(100);
    // Half a second in, so the first press falls well inside the countdown.
    Step(30);
    In().PressKey(engine::KeyCode::Space);
    Step();
    In().ReleaseKey(engine::KeyCode::Space);
    // The countdown is over by now, at about 3.9 s, and the early press must not have been stored.
    Step(200);
    EXPECT_FALSE(h->IsAlive());  // a press during the countdown does nothing
    EXPECT_EQ(s->message->GetText(), "Respawn after: Press the \"Space\" Key");
    In().PressKey(engine::KeyCode::Space);
    Step();
    EXPECT_TRUE(h->IsAlive());
    In().ReleaseKey(engine::KeyCode::Space);
}

}  // namespace

namespace {

// This fixture comes from the unnamed namespace above; all unnamed namespaces in one source file
// are the same one. KillCam is a plain object here, so each Play call takes the place of one frame
// while the player is dead.
TEST_F(PlayerHealthTest, KillCamSwapsViewsAndReleasesTheRagdollFromTheSecondFrame) {
    engine::GameObject* fpCamera = engine::GameObject::Create("FPCamera");
    engine::GameObject* deathCamera = engine::GameObject::Create("DeathCamera");
    deathCamera->SetActive(false);
    engine::GameObject* ragdoll = engine::GameObject::Create("PlayerRagdoll");
    auto* limb = ragdoll->AddComponent<engine::Rigidbody>();
    // The limb begins kinematic, which is also the state Reset must restore after the release.
    limb->SetKinematic(true);
    ragdoll->SetActive(false);
    engine::GameObject* player = engine::GameObject::Create("Player");
    auto* cc = player->AddComponent<engine::CharacterController>();
    Korvane::KillCam cam;
    cam.killCamera = deathCamera->GetTransform();
    cam.playerModel = ragdoll;
    cam.Init(fpCamera->GetTransform(), cc);
    cam.Play();
    EXPECT_TRUE(deathCamera->ActiveSelf());
    EXPECT_TRUE(ragdoll->ActiveSelf());
    EXPECT_FALSE(fpCamera->ActiveSelf());
    EXPECT_FALSE(cc->Enabled());
    EXPECT_TRUE(limb->IsKinematic());  // hidden when the frame began: nothing released yet
    cam.Play();
    EXPECT_FALSE(limb->IsKinematic());
    // Undoes everything at once: views swapped back, ragdoll hidden and frozen, and the character
    // controller enabled again.
    cam.Reset();
    EXPECT_FALSE(deathCamera->ActiveSelf());
    EXPECT_FALSE(ragdoll->ActiveSelf());
    EXPECT_TRUE(fpCamera->ActiveSelf());
    EXPECT_TRUE(cc->Enabled());
    EXPECT_TRUE(limb->IsKinematic());
}

}  // namespace
