// The real executable against a loopback event server: the start-up reports, the deep-link form
// once per install and the save's flag; with the server gone the game still reaches the lobby.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "foundation/IOHelper.h"
#include "foundation/SaveData.h"
#include "support/LoopbackServer.h"
#include "support/RunExe.h"

namespace fs = std::filesystem;

class OnlineServicesTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("barricade-e2e-online-" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "data");
        std::ofstream(dir_ / "settings.json")
            << R"({"services":{"eventServer":")" << server_.Base() << R"(","deepLinkServer":")"
            << server_.Base() << R"("},"sdk":{"deepLink":{"uri":"barricade://promo?c=1&s=两"},
                                                   "device":{"deviceId":"e2e-device"}}})";
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Standard output of a 10 s headless run; the exit code must be 0.
    std::string Run() {
        std::string cmd = std::string(BARRICADE_EXE) + " --headless --seconds 10 --settings '" +
                          (dir_ / "settings.json").string() + "' --data-dir '" + (dir_ / "data").string() +
                          "' 2>/dev/null";
        int code = -1;
        std::string out = RunCommand(cmd, &code);
        EXPECT_EQ(code, 0) << out;
        return out;
    }

    LoopbackServer server_;
    fs::path dir_;
};

TEST_F(OnlineServicesTest, TheGameReportsToItsServerAndStillPlaysWithoutIt) {
    std::string out = Run();
    EXPECT_NE(out.find("scene: MainScene\n"), std::string::npos) << out;
    std::vector<LoopbackServer::Request> events, links;
    for (auto& r : server_.Received()) (r.path == "/event/" ? events : links).push_back(r);

    ASSERT_EQ(events.size(), 1u);
    auto start = nlohmann::json::parse(events[0].body);
    EXPECT_EQ(start["event"]["name"], "启动");
    EXPECT_EQ(start["event"]["uid"], "e2e-device");
    EXPECT_EQ(start["event"]["version"], "1.0.0");
    EXPECT_EQ(start["event"]["type"], "normal");

    ASSERT_EQ(links.size(), 1u);
    EXPECT_EQ(links[0].path, "/event/adtracker/facebook/deeplink/");
    EXPECT_EQ(links[0].form,
              (std::vector<std::pair<std::string, std::string>>{{"app_name", "Varnholt"},
                                                                {"uid", "e2e-device"},
                                                                {"uid_field", "adid"},
                                                                {"phone_platform", "android"},
                                                                {"ad", "barricade://promo?c=1&s=两"}}));
    auto save = IOHelper::GetData<SaveData>((dir_ / "data" / "Data" / "Save").string());
    ASSERT_TRUE(save);
    EXPECT_TRUE(save->HaveSendDeep);

    // The server is gone: every report fails at once and the game goes on to the lobby.
    server_.Stop();
    out = Run();
    EXPECT_NE(out.find("scene: MainScene\n"), std::string::npos) << out;
    EXPECT_EQ(server_.Count(), 2u);
}
