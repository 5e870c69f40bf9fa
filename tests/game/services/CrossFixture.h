// A headless world with the data tables, a loopback promotion server serving a game list and each
// game's two archives, and the cross-promotion manager pointed at it.
#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/sdk/EventLog.h"
#include "game/foundation/MediumFixture.h"
#include "services/CrossDownManager.h"
#include "services/CrossGameDefines.h"
#include "services/CrossPrefab.h"
#include "services/CrossSaveData.h"
#include "support/FileServer.h"
#include "support/ZipFixture.h"

// Tests serve a list or seed the record through Data(), then call Wake and step frames. Settings
// that differ from those in SetUp have to be changed before Wake.
class CrossFixture : public MediumFixture {
protected:
    static constexpr const char* kList = "/adjust/cache_cross_video";
    void SetUp() override {
        MediumFixture::SetUp();
        // The tokens are readable stand-alone words, so tests can compare the lines built by
        // Attribution directly.
        WriteTable("EventData",
                   "ToKen,EventName,Des\nt_ad,ad,ads\nt_start,ad_cache_start,x\nt_end,ad_cache_end,y\n");
        engine::Application::SetSetting("services.promotionServer", server_.Url(""));
        engine::Application::SetSetting("store.url", "https://store.test/store/apps/details");
        CrossPrefab::RegisterTemplate();
    }
    struct Game {
        std::string package, name;
        std::string video = "VIDEO-BYTES";  // the file in the video archive
        std::vector<std::string> frames = {"frame"};
    };
    // A list entry whose archives the server holds (under the name with ":" replaced).
    std::string Entry(const Game& g) {
        std::string safe = g.name;
        std::replace(safe.begin(), safe.end(), ':', '-');
        std::string dir = DataDir() + "/fixtures/";
        std::filesystem::create_directories(dir);
        // The counter is read for both file names and raised after the second, so the server paths
        // below use the next number: the first entry writes 0v.zip and 0g.zip but is served under
        // /media/1/.
        std::string vzip = dir + std::to_string(zips_) + "v.zip",
                    gzip = dir + std::to_string(zips_++) + "g.zip";
        std::vector<ZipEntrySpec> frames;
        // Frames are named from 1 upwards, so the first one unpacks as 1.png.
        for (size_t i = 0; i < g.frames.size(); ++i)
            frames.push_back({std::to_string(i + 1) + ".png", g.frames[i]});
        WriteZip(vzip, {{"clip.mp4", g.video}});
        WriteZip(gzip, frames);
        std::string vpath = "/media/" + std::to_string(zips_) + "/video.zip";
        std::string gpath = "/media/" + std::to_string(zips_) + "/gif.zip";
        server_.Put(vpath, {ReadAll(vzip)});
        server_.Put(gpath, {ReadAll(gzip)});
        // The adjust_name differs from game_name on purpose of comparison: game A carries "A
        // adjust", so a mix-up of the two would be visible.
        nlohmann::ordered_json j = {{"package_name", g.package},
                                    {"platform", "android"},
                                    {"status", 1},
                                    {"game_name", g.name},
                                    {"desc", "d"},
                                    {"game_download_url", ""},
                                    {"gif_download_url", server_.Url(gpath)},
                                    {"download_url", server_.Url(vpath)},
                                    {"adjust_name", g.name + " adjust"}};
        return j.dump();
    }
    // Replaces the served list as a whole. Archive numbers run on, so a list of two served after a
    // list of five gets media 6 and 7, and the earlier archives stay available.
    void ServeList(const std::vector<Game>& games) {
        std::string data;
        for (const auto& g : games) data += (data.empty() ? "" : ",") + Entry(g);
        server_.Put(kList, {R"({"code":0,"data":[)" + data + "]}"});
    }
    CrossDownManager* Wake(const std::string& appName = "Varnholt Barricade") {
        auto* m = engine::GameObject::Create("CrossDownManager")->AddComponent<CrossDownManager>();
        // The name is set once AddComponent has returned, so code that runs during the add does
        // not see it.
        m->App_Name = appName;
        return m;
    }
    // A reference to the singleton's record, so a test can seed the counters through it as well as
    // read them.
    CrossSaveData& Data() { return *CrossSaveData::Instance(); }
    // True when both kinds of archive are downloaded and unpacked for n games. Waiting on this
    // covers the unpacking too, not just the last transfer.
    bool AllCounters(int n) {
        const CrossSaveData& d = Data();
        return d.DownLoadVideo == n && d.DownLoadGif == n && d.ZipVideoUnpackNum == n &&
               d.ZipGifUnpackNum == n;
    }
    // The attribution events sent, as "name:param=value,..." with the token's event name.
    std::vector<std::string> Attribution() {
        std::vector<std::string> out;
        for (const auto& e : engine::EventLog::ReadAll("attribution")) {
            // Entries without a token are skipped, since reading the key as a string below would
            // throw.
            if (!e.contains("token")) continue;
            std::string t = e["token"].get<std::string>(), line = t;
            // Each parameter is a name and value pair, and order and duplicates are kept: token
            // t_ad with id Crossreward and type 3 gives "t_ad id=Crossreward type=3".
            for (const auto& p : e["parameters"])
                line += " " + p[0].get<std::string>() + "=" + p[1].get<std::string>();
            out.push_back(line);
        }
        return out;
    }
    // Compares whole lines, so "t_end" alone does not count a "t_end type=1" event.
    int CountOf(const std::string& line) {
        auto a = Attribution();
        return static_cast<int>(std::count(a.begin(), a.end(), line));
    }
    // Looks for an entry whose full text is equal, among those captured since the log was last
    // cleared.
    static bool Logged(const std::string& text) {
        for (const auto& e : engine::Log::Captured())
            if (e.text == text) return true;
        return false;
    }
    // Belongs to the fixture and not to the world, so its files and its request record survive a
    // world restart within a test.
    FileServer server_;
    // Grows with every entry built and is not reset within a test, which keeps file names and
    // server paths unique.
    int zips_ = 0;
};
