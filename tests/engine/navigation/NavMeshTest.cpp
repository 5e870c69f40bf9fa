// Nav mesh built from marked colliders, and agents walking on it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshSource.h"
#include "engine/physics/Collider.h"
#include "support/HeadlessWorld.h"

using namespace engine;

namespace {

// Sets the stage for the tests below. The ground box is 20 by 20 and 1 thick with its centre at y
// -0.5, so its top lies at y 0 and spans -10 to 10. The wall covers x -5 to 5 and z -0.5 to 0.5,
// leaving a gap of 5 units at either end.
class NavMeshTest : public HeadlessWorld {
protected:
    void SetUp() override {
        HeadlessWorld::SetUp();
        GameObject* ground = GameObject::Create("ground");
        ground->GetTransform()->SetPosition({0, -0.5f, 0});
        ground->AddComponent<BoxCollider>()->SetSize({20, 1, 20});
        ground->AddComponent<NavMeshSource>(NavMeshSource::Kind::Walkable);
        // A wall across the middle, open at both ends.
        GameObject* wall = GameObject::Create("wall");
        wall->GetTransform()->SetPosition({0, 1, 0});
        wall->AddComponent<BoxCollider>()->SetSize({10, 2, 1});
        wall->AddComponent<NavMeshSource>(NavMeshSource::Kind::Obstacle);
    }
    // With speed 4 and acceleration 50 an agent reaches full speed in 0.08 seconds, so the
    // distances in the tests are hardly affected by speeding up.
    NavMeshAgent* MakeAgent(const glm::vec3& at) {
        GameObject* go = GameObject::Create("walker");
        go->GetTransform()->SetPosition(at);
        auto* a = go->AddComponent<NavMeshAgent>();
        a->SetSpeed(4.f);
        a->SetAcceleration(50.f);
        return a;
    }
};

TEST_F(NavMeshTest, AgentWalksRoundTheWallAndStopsAtTheStoppingDistance) {
    // Start and goal face each other across the middle of the wall, so the direct line is blocked
    // and the way round must pass x 5 or -5.
    NavMeshAgent* agent = MakeAgent({0, 0, -5});
    agent->SetStoppingDistance(1.f);
    ASSERT_TRUE(agent->SetDestination({0, 0, 5}));
    // The test never calls Build, so the mesh has to come about by itself by the time a
    // destination is accepted.
    EXPECT_TRUE(NavMesh::Get().HasMesh());
    EXPECT_GE(agent->Corners().size(), 3u);  // not the straight line through the wall
    Transform* t = agent->GetTransform();
    float widest = 0;
    bool crossedWall = false;
    for (int i = 0; i < 600; ++i) {
        Step();
        glm::vec3 p = t->Position();
        widest = std::max(widest, std::abs(p.x));
        // The wall's own footprint, checked after each step and not just at the end, so a shortcut
        // on the way is caught.
        if (std::abs(p.z) < 0.5f && std::abs(p.x) < 5.f) crossedWall = true;
    }
    EXPECT_FALSE(crossedWall);
    EXPECT_GT(widest, 5.f);
    glm::vec3 end = t->Position();
    // The agent halts one unit short of the goal. RemainingDistance goes on reporting that unit,
    // so code waiting for arrival has to compare with the stopping distance, not with zero.
    EXPECT_NEAR(glm::length(end - glm::vec3(0, 0, 5)), 1.f, 0.05f);
    EXPECT_NEAR(end.y, 0.f, 0.2f);
    // Compared exactly: the velocity is set to zero on stopping, not left to fade.
    EXPECT_EQ(agent->Velocity(), glm::vec3(0.f));
    EXPECT_NEAR(agent->RemainingDistance(), 1.f, 0.05f);
    // Facing where it last walked: roughly towards +z.
    EXPECT_GT(t->Forward().z, 0.5f);
}

// Zombies walk under a shared group object: the agent moves its own object, not the group.
TEST_F(NavMeshTest, AgentUnderAGroupMovesItselfOnly) {
    GameObject* group = GameObject::Create("group");
    group->GetTransform()->SetPosition({1, 0, 0});
    NavMeshAgent* agent = MakeAgent({-8, 0, -5});
    agent->GetTransform()->SetParent(group->GetTransform(), true);
    // At x -8 the walk is clear of the wall, whose end is at -5, so the agent only has to go
    // straight towards +z.
    ASSERT_TRUE(agent->SetDestination({-8, 0, 5}));
    Step(120);
    // Exact comparisons, as the group must not be written to at all. The rotation counts too,
    // because an agent turns to face the way it walks.
    EXPECT_EQ(group->GetTransform()->Position(), glm::vec3(1, 0, 0));
    EXPECT_EQ(group->GetTransform()->EulerAngles(), glm::vec3(0.f));
    EXPECT_GT(agent->GetTransform()->Position().z, 0.f);
}

TEST_F(NavMeshTest, SpeedZeroStopsAndDisabledAgentLeavesTheTransformAlone) {
    NavMeshAgent* agent = MakeAgent({-8, 0, -5});
    ASSERT_TRUE(agent->SetDestination({-8, 0, 5}));
    Step(30);
    glm::vec3 p = agent->GetTransform()->Position();
    EXPECT_GT(p.z, -5.f);
    // The destination stays set; only the speed holds the agent, and it must not creep, so the
    // positions are compared exactly.
    agent->SetSpeed(0.f);
    Step(30);
    EXPECT_EQ(agent->GetTransform()->Position(), p);
    // The speed is restored first, so that being disabled is the only thing left that can keep the
    // agent in place.
    agent->SetSpeed(4.f);
    agent->SetEnabled(false);
    Step(30);
    EXPECT_EQ(agent->GetTransform()->Position(), p);
    // Moved by code while disabled: on enabling, the agent walks on from there.
    agent->GetTransform()->SetPosition({8, 0, 5});
    agent->SetEnabled(true);
    ASSERT_TRUE(agent->SetDestination({8, 0, 8}));
    // The goal is 3 units from where the object was put. An agent that kept its old position would
    // set out from the far side of the ground instead.
    EXPECT_TRUE(StepUntil([&] { return agent->RemainingDistance() < 0.01f; }, 300));
    EXPECT_NEAR(agent->GetTransform()->Position().z, 8.f, 0.05f);
}

TEST_F(NavMeshTest, WarpResetPathAndOffMeshTargets) {
    NavMeshAgent* agent = MakeAgent({-8, 0, -8});
    ASSERT_TRUE(agent->Warp({8, 0, -8}));
    EXPECT_NEAR(agent->GetTransform()->Position().x, 8.f, 0.05f);
    // A refused warp must leave the agent where the first one put it; the walk and the checks
    // below start from there.
    EXPECT_FALSE(agent->Warp({500, 0, 0}));
    ASSERT_TRUE(agent->SetDestination({8, 0, -2}));
    EXPECT_TRUE(agent->HasPath());
    // The path is dropped before a frame has run, so the ten steps that follow must not move the
    // agent from z -8.
    agent->ResetPath();
    EXPECT_FALSE(agent->HasPath());
    Step(10);
    EXPECT_NEAR(agent->GetTransform()->Position().z, -8.f, 0.05f);
    EXPECT_FALSE(agent->SetDestination({0, 0, 300}));  // nowhere near the mesh
    glm::vec3 on;
    // The point is 0.3 above the ground and the search radius is 1, so the floor beneath is found
    // and y comes back near 0.
    EXPECT_TRUE(NavMesh::Get().SamplePosition({3, 0.3f, 3}, &on, 1.f)) << on.x << " " << on.y << " " << on.z;
    EXPECT_NEAR(on.y, 0.f, 0.2f);
    // The middle of the wall is 0.5 from its sides and 1 from the ground and from its own top, all
    // beyond a radius of 0.2.
    EXPECT_FALSE(NavMesh::Get().SamplePosition({0, 1, 0}, &on, 0.2f));  // inside the wall
}

TEST_F(NavMeshTest, MeshIsBuiltWhenASceneLoadsAndDroppedWithItsSources) {
    SceneManager::Register("nav-battle", [](Scene&) {
        // The agent wakes before the ground exists.
        GameObject::Create("zombie")->AddComponent<NavMeshAgent>();
        GameObject* ground = GameObject::Create("ground");
        ground->AddComponent<BoxCollider>()->SetSize({30, 1, 30});
        // No kind is given, and the default must count as walkable, or the mesh would have no
        // polygons.
        ground->AddComponent<NavMeshSource>();
    });
    SceneManager::Register("nav-lobby", [](Scene&) { GameObject::Create("panel"); });
    SceneManager::LoadSceneImmediate("nav-battle");
    EXPECT_TRUE(NavMesh::Get().HasMesh());  // before any agent asked for it
    EXPECT_GT(NavMesh::Get().PolygonCount(), 0);
    auto* zombie = GameObject::Find("zombie")->GetComponent<NavMeshAgent>();
    EXPECT_TRUE(zombie->SetDestination({5, 0, 5}));
    // The agent woke while there was no ground, so it cannot have been placed on the mesh then; it
    // has to join later.
    EXPECT_TRUE(zombie->IsOnNavMesh());
    Step(60);
    EXPECT_GT(zombie->GetTransform()->Position().x, 1.f);
    SceneManager::LoadSceneImmediate("nav-lobby");
    // The lobby holds no sources. A mesh kept from the battle scene would let agents walk on
    // ground that is gone.
    EXPECT_FALSE(NavMesh::Get().HasMesh());
}

// Two agents swap places along z -6 and must meet near x 0. The walker's straight line from z -9
// to -4 runs through the standing agent at -8 and crosses the lane of the other two.
TEST_F(NavMeshTest, AvoidingAgentsPassEachOtherAndGoRoundAStandingOne) {
    NavMeshAgent* a = MakeAgent({-8, 0, -6});
    NavMeshAgent* b = MakeAgent({8, 0, -6});
    NavMeshAgent* standing = MakeAgent({0, 0, -8});
    for (NavMeshAgent* x : {a, b, standing}) x->SetAvoidance(true);
    ASSERT_TRUE(a->SetDestination({8, 0, -6}));
    ASSERT_TRUE(b->SetDestination({-8, 0, -6}));
    NavMeshAgent* walker = MakeAgent({0, 0, -9.f});
    walker->SetAvoidance(true);
    ASSERT_TRUE(walker->SetDestination({0, 0, -4}));
    glm::vec3 still = standing->GetTransform()->Position();
    // Both start far above any real distance, so the first step replaces them and the smallest gap
    // of the whole run remains.
    float closest = 100.f, closestToStanding = 100.f;
    for (int i = 0; i < 400; ++i) {
        Step();
        closest = std::min(closest, glm::length(a->NextPosition() - b->NextPosition()));
        closestToStanding =
            std::min(closestToStanding, glm::length(walker->NextPosition() - standing->NextPosition()));
    }
    EXPECT_GT(closest, 0.9f);
    // Walker and standing agent begin exactly 1 unit apart, so this bound lets them come hardly
    // closer than they started.
    EXPECT_GT(closestToStanding, 0.9f);
    EXPECT_LT(glm::length(a->NextPosition() - glm::vec3(8, 0, -6)), 0.3f);
    EXPECT_LT(glm::length(b->NextPosition() - glm::vec3(-8, 0, -6)), 0.3f);
    EXPECT_LT(glm::length(walker->NextPosition() - glm::vec3(0, 0, -4)), 0.3f);
    // The standing agent also has avoidance on but no destination. It is an obstacle to the others
    // and must not step aside, not even slightly.
    EXPECT_EQ(standing->GetTransform()->Position(), still);
}

}  // namespace

// Builds are reused only for the very same sources: a moved wall gives a new mesh, and moving it
// back gives the first one again.
TEST_F(NavMeshTest, ARebuildFollowsMovedSourcesAndTheSameSourcesGiveTheSameMesh) {
    // Builds anew on each call and returns the corners of one fixed route. EXPECT is used because
    // ASSERT needs a function that returns nothing.
    auto path = [] {
        EXPECT_TRUE(NavMesh::Get().Build());
        std::vector<glm::vec3> corners;
        EXPECT_TRUE(NavMesh::Get().FindPath({-2, 0, -5}, {-2, 0, 5}, &corners));
        return corners;
    };
    const std::vector<glm::vec3> first = path();
    ASSERT_GE(first.size(), 3u);  // round the wall
    Transform* wall = GameObject::Find("wall")->GetTransform();
    // The wall now spans x 3 to 13 and the route runs along x -2, so the path is just its start
    // and end.
    wall->SetPosition({8, 1, 0});  // out of the way: straight across
    EXPECT_EQ(path().size(), 2u);
    wall->SetPosition({0, 1, 0});
    // The corners are compared exactly, since a mesh from the same sources must not differ even by
    // rounding.
    EXPECT_EQ(path(), first);
}

// Baked meshes serve a fresh process (here: one that forgot its builds) for their very sources and
// settings only: a file of other sources under the name, or a cut one, gives way to a new build.
TEST_F(NavMeshTest, BakedMeshesServeOnlyTheirOwnSources) {
    namespace fs = std::filesystem;
    const std::string oldGenerated = Application::GeneratedDir();
    // The generated folder is redirected into the test's own data folder, so baked files from
    // elsewhere play no part. The setting is static, hence the old value is put back at the end.
    Application::SetGeneratedDir(DataDir() + "/gen");
    const std::string baked = DataDir() + "/gen/NavMeshes";
    auto path = [] {
        EXPECT_TRUE(NavMesh::Get().Build());
        std::vector<glm::vec3> corners;
        EXPECT_TRUE(NavMesh::Get().FindPath({-2, 0, -5}, {-2, 0, 5}, &corners));
        return corners;
    };
    // Expects one file and returns its path. The empty path covers a folder without files, where
    // taking the first element would be out of range.
    auto onlyFile = [](const std::string& dir) {
        std::vector<fs::path> files;
        for (const auto& e : fs::directory_iterator(dir)) files.push_back(e.path());
        EXPECT_EQ(files.size(), 1u);
        return files.empty() ? fs::path() : files[0];
    };
    // Builds are kept across tests in one process. Without forgetting them, SaveBuilds could write
    // more than the single file expected here.
    NavMesh::ForgetBuilds();
    const std::vector<glm::vec3> around = path();
    ASSERT_GE(around.size(), 3u);
    ASSERT_TRUE(NavMesh::SaveBuilds(baked));
    const fs::path wallFile = onlyFile(baked);
    NavMesh::ForgetBuilds();
    EXPECT_EQ(path(), around);

    // The same name holding the mesh of the wall moved away.
    Transform* wall = GameObject::Find("wall")->GetTransform();
    wall->SetPosition({8, 1, 0});
    NavMesh::ForgetBuilds();
    EXPECT_EQ(path().size(), 2u);
    ASSERT_TRUE(NavMesh::SaveBuilds(DataDir() + "/other"));
    // The first mesh's file name now holds the mesh of the moved wall. If the name alone were
    // trusted, the path below would have two corners instead of at least three.
    fs::copy_file(onlyFile(DataDir() + "/other"), wallFile, fs::copy_options::overwrite_existing);
    wall->SetPosition({0, 1, 0});
    NavMesh::ForgetBuilds();
    EXPECT_EQ(path(), around);

    const auto size = fs::file_size(wallFile);
    // A single missing byte must be noticed, although everything before it is still in place.
    fs::resize_file(wallFile, size - 1);
    NavMesh::ForgetBuilds();
    EXPECT_EQ(path(), around);
    // Four bytes are too few for a mesh, so the length has to be checked before anything further
    // is read.
    std::ofstream(wallFile, std::ios::trunc) << "NAVB";
    NavMesh::ForgetBuilds();
    EXPECT_EQ(path(), around);
    Application::SetGeneratedDir(oldGenerated);
}
