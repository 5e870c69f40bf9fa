/*
 * Checks how the ground under a position becomes a surface, and how that surface picks footstep
 * entries. Terrain goes through the texture detector, which maps a world position to a weight cell
 * and takes the heaviest layer; other colliders give their physics material. Matching then selects
 * the entries that share the texture or material and have clips to play. The last test covers the
 * separate ladder sound, a countdown that runs inside the climbing code. Textures and materials
 * are compared as shared pointers, so a test must use the same object on both sides.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Terrain.h"
#include "fpframework/player/FPController.h"
#include "fpframework/player/FootstepsSoundSystem.h"
#include "fpframework/utility/TerrainTextureDetector.h"
#include "game/fpframework/FPWorld.h"

namespace {

using Korvane::FootstepParam;
using Korvane::FootstepsSoundSystem;
using Korvane::SurfaceHelper;
using Korvane::Utility::TerrainTextureDetector;

// The path only labels the sprite; two calls with one name still give two different textures.
std::shared_ptr<engine::Sprite> Texture(const char* name) {
    auto s = std::make_shared<engine::Sprite>();
    s->path = name;
    return s;
}

class FootstepTest : public FPWorld {
protected:
    // A 40 x 40 terrain at (x, 0, z) of 4 x 4 cells: grass, with one dirt cell and one tie.
    engine::Terrain* MakeTerrain(float x, float z) {
        auto data = std::make_shared<engine::TerrainData>();
        // Forty units over 4 cells make each cell 10 wide. Rows follow z and columns follow x.
        data->size = {40, 0, 40};
        data->terrainLayers = {{"Grass", grass, {0.3f, 0.6f, 0.2f, 1}},
                               {"Dirt", dirt, {0.5f, 0.35f, 0.2f, 1}}};
        // Comes after the layers are set, since each cell holds one weight per layer; the test
        // that clears the layers calls it again for the same reason.
        data->SetAlphamapResolution(4, 4);
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c) data->SetAlpha(r, c, 0, 1);
        data->SetAlpha(1, 2, 0, 0.2f);  // row 1 (z 10..20), column 2 (x 20..30): dirt
        data->SetAlpha(1, 2, 1, 0.8f);
        data->SetAlpha(3, 3, 0, 0.5f);  // the far corner: a tie
        data->SetAlpha(3, 3, 1, 0.5f);
        engine::GameObject* go = engine::GameObject::Create("Terrain");
        go->GetTransform()->SetPosition({x, 0, z});
        go->SetActive(false);
        go->AddComponent<engine::Terrain>()->terrainData = data;
        // The terrain activated last becomes the active one, which the default detector and the
        // two-terrain test depend on.
        go->SetActive(true);
        return go->GetComponent<engine::Terrain>();
    }
    // Created anew for each test and shared by all terrains in it, so two terrains carry the same
    // two textures.
    std::shared_ptr<engine::Sprite> grass = Texture("Grass"), dirt = Texture("Dirt");
};

TEST_F(FootstepTest, TerrainPicksTheHeaviestLayerWithTiesToTheLowerAndClampsOutside) {
    engine::Terrain* t = MakeTerrain(0, 0);
    TerrainTextureDetector d;  // the active terrain
    struct Case {
        glm::vec3 at;
        int id;
    };
    // (29.9, 19.9) is still in the dirt cell, because 2.99 and 1.99 are cut down and not rounded.
    // Positions outside go to the nearest edge cell: x = -50 becomes column 0, (500, 500) the tied
    // corner, and z = -3 row 0, all of them layer 0.
    for (const Case& c :
         {Case{{5, 0, 5}, 0}, Case{{25, 0, 15}, 1}, Case{{35, 0, 35}, 0}, Case{{29.9f, 0, 19.9f}, 1},
          Case{{-50, 0, 15}, 0}, Case{{500, 0, 500}, 0}, Case{{25, 0, -3}, 0}}) {
        EXPECT_EQ(d.GetActiveTextureId(c.at), c.id) << c.at.x << "," << c.at.z;
    }
    EXPECT_EQ(d.GetActiveTexture({25, 0, 15}), dirt);
    // 25 / 40 * 4 = 2.5 and 15 / 40 * 4 = 1.5; the height is dropped and the fraction is kept.
    EXPECT_EQ(d.ConvertToSplatMapCoordinate({25, 7, 15}), glm::vec3(2.5f, 0, 1.5f));
    // No layers: no texture, id 0.
    t->terrainData->terrainLayers.clear();
    t->terrainData->SetAlphamapResolution(4, 4);
    TerrainTextureDetector bare(t);
    EXPECT_EQ(bare.GetActiveTextureId({25, 0, 15}), 0);
    EXPECT_EQ(bare.GetActiveTexture({25, 0, 15}), nullptr);
}

TEST_F(FootstepTest, SurfaceUnderfootConvertsWithTheTerrainThatWasHit) {
    engine::Terrain* first = MakeTerrain(0, 0);
    MakeTerrain(100, 0);  // now the active one
    Step();
    engine::RaycastHit hit;
    ASSERT_TRUE(engine::Physics::Raycast({25, 5, 15}, {0, -1, 0}, &hit));
    EXPECT_EQ(hit.collider->GetGameObject(), first->GetGameObject());
    // Measured from the active terrain at x = 100, this point would be at -75, clamp to column 0
    // and come out as grass. Dirt shows that the origin of the terrain that was hit is used. The
    // lookup without the cache must agree.
    EXPECT_EQ(SurfaceHelper::GetSurfaceType(hit.collider, {25, 5, 15}).texture, dirt);
    EXPECT_EQ(SurfaceHelper::GetSurfaceTypeUncached(hit.collider, {25, 5, 15}).texture, dirt);
    EXPECT_EQ(SurfaceHelper::GetSurfaceType(hit.collider, {5, 5, 5}).texture, grass);
    // A weight change reaches the kept copy.
    first->terrainData->SetAlpha(0, 0, 1, 2);
    // Cell (0, 0) now weighs dirt 2 against grass 1, so the same position changes its answer.
    EXPECT_EQ(SurfaceHelper::GetSurfaceType(hit.collider, {5, 5, 5}).texture, dirt);
}

TEST_F(FootstepTest, MaterialSurfacesAndEveryMatchingEntry) {
    auto metal = std::make_shared<engine::PhysicsMaterial>();
    metal->name = "Metal";
    engine::GameObject* floor = engine::GameObject::Create("Floor");
    auto* box = floor->AddComponent<engine::BoxCollider>();
    box->SetSharedMaterial(metal);
    engine::GameObject* bare = engine::GameObject::Create("Bare");
    auto* plain = bare->AddComponent<engine::BoxCollider>();
    EXPECT_EQ(SurfaceHelper::GetSurfaceType(box, {}).material, metal);
    EXPECT_FALSE(SurfaceHelper::GetSurfaceType(plain, {}));
    EXPECT_FALSE(SurfaceHelper::GetSurfaceType(nullptr, {}));

    auto clip = std::make_shared<engine::AudioClip>();
    std::vector<FootstepParam> list = {{"Metal A", metal, nullptr, {clip}},
                                       {"Grass", nullptr, grass, {clip}},
                                       {"Metal silent", metal, nullptr, {}},
                                       {"Metal B", metal, nullptr, {clip, clip}}};
    // Both metal entries with clips are returned, in list order; the one without clips is left out
    // though its material fits.
    auto played = FootstepsSoundSystem::Matching(list, SurfaceHelper::GetSurfaceType(box, {}));
    ASSERT_EQ(played.size(), 2u);
    EXPECT_EQ(played[0]->name, "Metal A");
    EXPECT_EQ(played[1]->name, "Metal B");
    EXPECT_EQ(FootstepsSoundSystem::Matching(list, {grass, nullptr}).size(), 1u);
    // Each entry leaves its texture or its material null, so an empty surface must not match on
    // null equalling null.
    EXPECT_TRUE(FootstepsSoundSystem::Matching(list, {}).empty());
}

TEST_F(FootstepTest, LadderSoundCountsDownOnlyAtFullForwardInput) {
    auto vertical = Axis("Vertical", Korvane::InputType::AnalogAxis);
    vertical->joystick = 0;
    vertical->axis = 1;
    // With sensitivity 1 and no dead zone the stick value arrives unchanged, so 0.99 really stays
    // below full input.
    vertical->sensitivity = 1;
    vertical->deadZone = 0;
    MakeManager({Config("Pad", {vertical, Axis("Horizontal", Korvane::InputType::AnalogAxis),
                                Button("Jump", engine::KeyCode::Space)})},
                "Pad");
    engine::GameObject::Create("StandaloneController")->AddComponent<Korvane::StandaloneController>();
    engine::GameObject* player = engine::GameObject::Create("Player");
    auto* cc = player->AddComponent<engine::CharacterController>();
    auto* audio = player->AddComponent<engine::AudioSource>();
    auto* cam = engine::GameObject::Create("Cam")->AddComponent<engine::Camera>();
    cam->GetTransform()->SetParent(player->GetTransform(), false);
    Korvane::FPClimb climb;
    climb.speed = 1;
    climb.playSoundCycle = 0.5f;
    climb.Init(player->GetTransform(), cam, cc, audio);
    // Puts the player on the ladder directly, with no trigger needed. From here the test calls
    // Climbing itself after each Step, which moves time and input on.
    climb.SetOnLadder(true);
    for (float value : {0.99f, 1.f}) {
        In().SetJoystickAxis(0, 1, value);
        float before = climb.PlaySoundCycle();
        // Six frames are 0.1 s, which at full input takes the cycle from 0.5 to 0.4.
        for (int i = 0; i < 6; ++i) {
            Step();
            climb.Climbing(nullptr);
        }
        if (value < 1)
            EXPECT_FLOAT_EQ(climb.PlaySoundCycle(), before) << "climbs, but no ladder sound";
        else
            EXPECT_NEAR(climb.PlaySoundCycle(), before - 0.1f, 1e-3f);
    }
    // Another 0.5 s would bring 0.4 down to -0.1, so a positive value means the countdown has
    // started again.
    for (int i = 0; i < 30; ++i) {
        Step();
        climb.Climbing(nullptr);
    }
    EXPECT_GT(climb.PlaySoundCycle(), 0.f) << "the cycle restarts after each sound";
}

}  // namespace
