// Runs the real placeholder generator on the project's manifest and on a faulty one.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/resources/Resources.h"
#include "support/HeadlessWorld.h"

using namespace engine;
namespace fs = std::filesystem;

// Starts assetgen as a separate process and judges it by its exit code and by the files it leaves.
// One test writes a full manifest into a fresh folder and loads each expanded entry back through
// the resource store; the other mixes faulty rows with good ones. The generated folder and the
// resource cache are shared by the whole process, so TearDown puts both back before the world
// goes.
class AssetgenTest : public HeadlessWorld {
protected:
    int Run(const std::string& manifest, const fs::path& out) {
        std::string cmd = std::string("'") + BARRICADE_BINARY_DIR + "/assetgen' '" + manifest + "' '" +
                          out.string() + "' > /dev/null 2>&1";
        int rc = std::system(cmd.c_str());
        // system() gives a wait status, not an exit code; a tool killed by a signal comes out as
        // -1, which matches none of the expected codes.
        return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
    }
    void TearDown() override {
        // Without both steps a later test could be given an asset from this test's folder.
        Application::SetGeneratedDir(BARRICADE_GENERATED_DIR);
        Resources::ClearCache();
        HeadlessWorld::TearDown();
    }
};

TEST_F(AssetgenTest, WritesEveryManifestEntryWhereTheResourceStoreFindsIt) {
    fs::path out = fs::path(DataDir()) / "generated";
    std::string manifest = std::string(BARRICADE_ASSETS_DIR) + "/manifest.json";
    ASSERT_EQ(Run(manifest, out), 0);
    Application::SetGeneratedDir(out.string());
    Resources::ClearCache();
    std::ifstream in(manifest);
    auto entries = nlohmann::json::parse(in)["entries"];
    ASSERT_FALSE(entries.empty());
    std::vector<std::pair<nlohmann::json, std::string>> expanded;
    for (const auto& e : entries) {
        std::string path = e["path"];
        if (!e.contains("range")) {
            expanded.push_back({e, path});
            continue;
        }
        // Expands a range as the tool does, both ends included. The path must hold {n}, since
        // replace throws when find gives npos.
        for (int n = e["range"][0]; n <= e["range"][1].get<int>(); ++n) {
            std::string p = path;
            p.replace(p.find("{n}"), 3, std::to_string(n));
            expanded.push_back({e, p});
        }
    }
    for (const auto& [e, path] : expanded) {
        SCOPED_TRACE(path);
        if (e["kind"] == "sound") {
            auto clip = Resources::LoadAudioClip(path);
            ASSERT_TRUE(clip);
            // 0.4 repeats the tool's default length for sounds other than music, so a music entry
            // has to state its seconds.
            EXPECT_NEAR(clip->length, e.value("seconds", 0.4), 0.01);
        } else {
            auto sprite = Resources::LoadSprite(path);
            ASSERT_TRUE(sprite);
            EXPECT_GT(sprite->width, 0);
            bool anyOpaque = false;
            for (size_t i = 3; i < sprite->rgba.size(); i += 4) anyOpaque |= sprite->rgba[i] > 200;
            EXPECT_TRUE(anyOpaque || e.value("shape", "") == "soft");
        }
    }
    // A second run leaves identical files untouched.
    auto stamp = fs::last_write_time(out / "Sprites/Icon/Coin.png");
    ASSERT_EQ(Run(manifest, out), 0);
    // The time holds because the tool compares bytes before it writes.
    EXPECT_EQ(stamp, fs::last_write_time(out / "Sprites/Icon/Coin.png"));
}

TEST_F(AssetgenTest, RefusesUnsafePathsAndBadRowsButWritesTheRest) {
    fs::path dir = fs::path(DataDir());
    fs::path manifest = dir / "manifest.json";
    std::ofstream(manifest) << R"({"entries": [
        {"path": "../escaped", "kind": "icon"},
        {"path": "/tmp/absolute", "kind": "icon"},
        {"path": "Good", "kind": "icon", "color": "#ff0000"},
        {"path": "BadColour", "kind": "icon", "color": "red"},
        {"path": "Odd", "kind": "hologram"},
        {"path": "Quiet", "kind": "sound", "sound": "kazoo"},
        {"path": "Row/{n}", "kind": "icon", "glyph": "{n}", "range": [2, 4]},
        {"path": "Backwards/{n}", "kind": "icon", "range": [4]}]})";
    fs::path out = dir / "out";
    // Six rows fail and four files are written, Row giving three of them; a single failure is
    // enough for exit code 1.
    EXPECT_EQ(Run(manifest.string(), out), 1);
    EXPECT_TRUE(fs::exists(out / "Good.png"));
    EXPECT_FALSE(fs::exists(dir / "escaped.png"));
    EXPECT_FALSE(fs::exists(out / "BadColour.png"));
    EXPECT_FALSE(fs::exists(out / "Quiet.wav"));
    for (int n : {2, 3, 4}) EXPECT_TRUE(fs::exists(out / "Row" / (std::to_string(n) + ".png"))) << n;
    EXPECT_FALSE(fs::exists(out / "Row" / "1.png"));
    // [4] has one number where two are needed, so the row is refused before it is expanded.
    EXPECT_FALSE(fs::exists(out / "Backwards"));
    std::ofstream(manifest) << "{not json";
    EXPECT_EQ(Run(manifest.string(), out), 1);
}
