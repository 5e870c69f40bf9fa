// The headless runner: option parsing, and a seeded run that repeats exactly.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/platform/Engine.h"
#include "engine/platform/RunOptions.h"
#include "support/HeadlessWorld.h"

using namespace engine;

namespace {
// Takes a random step each frame and now and then creates another Wanderer at its own position.
// The newcomer draws from the same random sequence, so one differing draw changes the later path
// and number of all objects.
struct Wanderer : Component {
    void Update() override {
        glm::vec3 step(Random::RangeFloat(-1, 1), 0, Random::RangeFloat(-1, 1));
        GetTransform()->Translate(step * Time::DeltaTime(), true);
        if (Random::RangeInclusive(0, 50) == 0) {
            auto* child = GameObject::Create("spawn");
            child->GetTransform()->SetPosition(GetTransform()->Position());
            child->AddComponent<Wanderer>();
        }
    }
};

// Restarts the world and seeds the generator before the scene loads, so neither objects nor random
// state from an earlier call reach this run. Returns x and z of each object in the active scene; y
// is left out because the steps are zero on that axis.
std::vector<float> RunWorld(uint64_t seed) {
    engine::RestartWorld();
    Random::Seed(seed);
    SceneManager::Register("Repeat", [](Scene&) {
        for (int i = 0; i < 20; ++i) GameObject::Create("w")->AddComponent<Wanderer>();
    });
    SceneManager::LoadSceneImmediate("Repeat");
    // A fixed step keeps the wall clock out of the result: 300 frames of 1/60 s are 5 simulated
    // seconds.
    for (int i = 0; i < 300; ++i) World::Get().Frame(1.f / 60.f);
    std::vector<float> out;
    for (GameObject* go : SceneManager::ActiveScene()->Objects()) {
        auto p = go->GetTransform()->Position();
        out.push_back(p.x);
        out.push_back(p.z);
    }
    return out;
}
}  // namespace

using HeadlessRunTest = HeadlessWorld;

TEST_F(HeadlessRunTest, SameSeedRepeatsExactly) {
    auto a = RunWorld(7);
    auto b = RunWorld(7);
    auto c = RunWorld(8);
    // The 20 starting objects give 40 floats, so a larger size shows that spawning took part in
    // the comparison.
    EXPECT_GT(a.size(), 40u);
    EXPECT_EQ(a, b);
    // Guards against a run that repeats only because it ignores its seed.
    EXPECT_NE(a, c);
}

TEST_F(HeadlessRunTest, OptionParsing) {
    struct Case {
        std::vector<std::string> args;
        bool ok;
    };
    // "1e1" passes while "1e999" fails: exponents are accepted, but a value too large for a double
    // is not.
    std::vector<Case> cases = {
        {{"--headless", "--frames", "10", "--seed", "3"}, true},
        {{"--seconds", "2.5", "--data-dir", "/tmp/x"}, true},
        {{"--window", "800x600"}, true},
        {{"--window", "800"}, false},
        {{"--frames", "-1"}, false},
        {{"--frames"}, false},
        {{"--bogus"}, false},
        // Runs that would never end, hex, an empty folder, sizes no renderer makes.
        {{"--seconds", "nan"}, false},
        {{"--seconds", "inf"}, false},
        {{"--seconds", "1e999"}, false},
        {{"--seconds", "0x1"}, false},
        {{"--seconds", "1e1"}, true},
        {{"--data-dir", ""}, false},
        {{"--window", "40000x40000"}, false},
        {{"--window", "16384x16385"}, false},
        {{"--assets", ""}, false},
        {{"--assets", "/no/such/folder"}, false},
        {{"--assets", "/tmp"}, true},
    };
    for (auto& c : cases) {
        // Slot 0 holds the program name, as in main. The other pointers refer to the strings
        // inside the case itself, which is why the loops take non-const references.
        std::vector<char*> argv{const_cast<char*>("barricade")};
        for (auto& a : c.args) argv.push_back(a.data());
        RunOptions o;
        std::string err;
        EXPECT_EQ(ParseRunOptions(static_cast<int>(argv.size()), argv.data(), o, err), c.ok)
            << c.args[0] << " " << (c.args.size() > 1 ? c.args[1] : "");
        if (!c.ok) {
            EXPECT_FALSE(err.empty());
        }
    }
}
