/*
 * Drives CrossDownManager from fetching the game list to showing the house ad, against the
 * loopback server of CrossFixture. A typical test serves a list, wakes the manager and steps
 * frames until the four counters in the save record reach the number of games, then looks at the
 * server's requests, the files on disk and the attribution events. Several tests restart the world
 * in between, relying on the save record and the data directory to carry over while the server
 * goes on recording.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/sdk/Device.h"
#include "game/services/CrossFixture.h"
#include "services/CrossDownManager.h"

namespace fs = std::filesystem;

class CrossDownManagerTest : public CrossFixture {};

TEST_F(CrossDownManagerTest, DownloadsVideosFirstThenFramesAndUnpacksEachGame) {
    // The space and the ampersand must arrive as %20 and %26; a raw ampersand would end the ifa
    // value early.
    engine::Application::SetSetting("sdk.device.advertisingId", "id 1&2");
    std::string own = engine::Device::Get().PackageName();
    ServeList({{"com.a", "Zombie: Land"}, {own, "Barricade"}, {"com.bad", "../evil"}, {"com.b", "Second"}});
    Wake();
    // Four entries are served, but the running app's own package and the name with a path in it
    // are skipped, so the counters stop at 2.
    ASSERT_TRUE(StepUntil([&] { return AllCounters(2); }, 2000));

    auto list = server_.Targets(kList);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0], std::string(kList) + "?ifa=id%201%262&app_name=Varnholt%20Barricade&os=android");
    // Videos of both games before any frame archive; nothing for the own or the unsafe entry.
    std::vector<std::string> gets;
    // Entry numbers the archives by list position, so the two accepted games are media 1 and 4,
    // while 2 and 3 belong to the skipped entries.
    for (const auto& r : server_.Requests())
        if (r.method == "GET" && r.path != kList) gets.push_back(r.path);
    EXPECT_EQ(gets, (std::vector<std::string>{"/media/1/video.zip", "/media/4/video.zip", "/media/1/gif.zip",
                                              "/media/4/gif.zip"}));
    std::string d = DataDir();
    EXPECT_EQ(ReadAll(d + "/Video/Zombie- Land/clip.mp4"), "VIDEO-BYTES");
    EXPECT_EQ(ReadAll(d + "/Gif/Second/1.png"), "frame");
    EXPECT_TRUE(fs::exists(d + "/Video/Zombie- Land.zip")) << "archives stay";
    EXPECT_FALSE(fs::exists(d + "/evil")) << "the unsafe name wrote nothing";
    ASSERT_TRUE(Data().packageNeeds);
    EXPECT_EQ(Data().packageNeeds->size(), 4u) << "the cache keeps every entry";
    // A colon in the name becomes a dash before it is stored, and the same cleaned name is used
    // for the folders and the archive.
    EXPECT_EQ(Data().packageNeeds->at(0).game_name, "Zombie- Land");
    // The cache holds all four entries, while the manager's own list holds just the two that may
    // be shown.
    EXPECT_EQ(CrossDownManager::Instance()->packageNeeds.size(), 2u);
    EXPECT_EQ(CountOf("t_start"), 1);
    EXPECT_EQ(CountOf("t_end type=1"), 0) << "the last download's completion does not send it";
}

TEST_F(CrossDownManagerTest, LaterRunsSendTheEndOnceAndTheStartNever) {
    ServeList({{"com.a", "A"}});
    Wake();
    ASSERT_TRUE(StepUntil([&] { return AllCounters(1); }, 2000));
    for (int run = 0; run < 2; ++run) {
        Step(2);
        engine::World::Get().Quit();
        engine::RestartWorld();
        CrossPrefab::RegisterTemplate();
        Wake();
        // The server's request record outlives the restart and already holds one list request, so
        // run 0 waits for a total of 2 and run 1 for 3.
        ASSERT_TRUE(
            StepUntil([&] { return server_.Targets(kList).size() == static_cast<size_t>(run + 2); }, 400));
        // A recorded request shows only that the server was asked; the extra frames leave time for
        // the answer to be handled before the events are counted.
        Step(5);
    }
    EXPECT_EQ(CountOf("t_start"), 1);
    EXPECT_EQ(CountOf("t_end type=1"), 1);
    EXPECT_TRUE(AllCounters(1));
}

TEST_F(CrossDownManagerTest, MergeAppendsOnlyNewEntriesAndNeverRemoves) {
    CrossSaveData& d = Data();
    d.packageNeeds.emplace();
    for (const char* n : {"One", "Two", "Three"})
        d.packageNeeds->push_back({"com." + std::string(n), "", 0, n});
    // With all four counters at 3 the cached games count as downloaded and unpacked, so reaching 5
    // takes only the two new ones.
    d.DownLoadVideo = d.DownLoadGif = d.ZipVideoUnpackNum = d.ZipGifUnpackNum = 3;
    for (const char* n : {"One", "Two", "Three"})
        for (const char* kind : {"/Video/", "/Gif/"}) fs::create_directories(DataDir() + kind + n);
    // The new list is longer than the cache by two. X1 to X3 fall on positions 0 to 2, which are
    // taken, so they are ignored although their names are new; Four and Five at positions 3 and 4
    // are appended.
    ServeList(
        {{"com.x1", "X1"}, {"com.x2", "X2"}, {"com.x3", "X3"}, {"com.four", "Four"}, {"com.five", "Five"}});
    Wake();
    ASSERT_TRUE(StepUntil([&] { return AllCounters(5); }, 2000));
    std::vector<std::string> names;
    for (const auto& g : *d.packageNeeds) names.push_back(g.game_name);
    EXPECT_EQ(names, (std::vector<std::string>{"One", "Two", "Three", "Four", "Five"}));

    engine::World::Get().Quit();
    engine::RestartWorld();
    // Two unknown games against five cached ones: the list is shorter than the cache, so nothing
    // is added and nothing is dropped.
    ServeList({{"com.y", "Y"}, {"com.z", "Z"}});
    Wake();
    ASSERT_TRUE(StepUntil([&] { return server_.Targets(kList).size() == 2; }, 400));
    Step(3);
    EXPECT_EQ(Data().packageNeeds->size(), 5u);
    EXPECT_TRUE(AllCounters(5));
}

TEST_F(CrossDownManagerTest, AFailedOrMalformedListIsRetriedEveryFiveSeconds) {
    FileServer::File broken;
    broken.status = 500;
    server_.Put(kList, broken);
    Wake();
    ASSERT_TRUE(StepUntil([&] { return server_.Targets(kList).size() == 1; }, 400));
    // This body is valid JSON whose data is a string, so it fails on its shape and not on parsing.
    server_.Put(kList, {R"({"code":0,"data":"not a list"})"});
    // Five seconds are 300 frames. After 290 there must be no second request, and the next 30
    // frames must bring it.
    Step(60 * 5 - 10);
    EXPECT_EQ(server_.Targets(kList).size(), 1u);
    ASSERT_TRUE(StepUntil([&] { return server_.Targets(kList).size() == 2; }, 30));
    ServeList({{"com.a", "A"}});
    ASSERT_TRUE(StepUntil([&] { return AllCounters(1); }, 2000));
    // One failed end for the 500 answer and one for the malformed body; the start is still sent
    // once over all three fetches.
    EXPECT_EQ(CountOf("t_end type=0"), 2);
    EXPECT_EQ(CountOf("t_start"), 1);
}

TEST_F(CrossDownManagerTest, ARestartResumesAHalfDownloadedArchive) {
    ServeList({{"com.a", "A", std::string(20000, 'v')}});
    std::string path = "/media/1/video.zip";
    // Entry names the first archive file 0v.zip but serves it as media 1, hence the different
    // numbers here and in the path.
    std::string whole = ReadAll(DataDir() + "/fixtures/0v.zip");
    FileServer::File cut{whole};
    // The server breaks off after half of the bytes, which leaves a partial archive on disk.
    cut.cutAfter = whole.size() / 2;
    server_.Put(path, cut);
    Wake();
    ASSERT_TRUE(StepUntil([&] { return server_.Ranges(path).size() == 1; }, 400));
    Step(30);
    // A partial archive must not be counted, or the next run would take it as finished.
    EXPECT_EQ(Data().DownLoadVideo, 0);
    engine::World::Get().Quit();

    engine::RestartWorld();
    CrossPrefab::RegisterTemplate();
    server_.Put(path, {whole});
    Wake();
    ASSERT_TRUE(StepUntil([&] { return AllCounters(1); }, 2000));
    // The second request starts at the first missing byte: if 100 bytes of a 200-byte archive were
    // kept, it asks for bytes=100-.
    EXPECT_EQ(server_.Ranges(path),
              (std::vector<std::string>{"bytes=0-", "bytes=" + std::to_string(whole.size() / 2) + "-"}));
    // The clip can only match if the kept half and the resumed half join without a gap or an
    // overlap.
    EXPECT_EQ(ReadAll(DataDir() + "/Video/A/clip.mp4"), std::string(20000, 'v'));
}

TEST_F(CrossDownManagerTest, NoServerSetMeansNoList) {
    // SetUp has already stored the loopback address, so it has to be cleared before the manager
    // wakes.
    engine::Application::SetSetting("services.promotionServer", "");
    Wake();
    // Ten seconds cover two of the five-second retry periods, so a delayed request would show up
    // as well.
    Step(60 * 10);
    EXPECT_TRUE(server_.Requests().empty());
    EXPECT_TRUE(fs::exists(CrossGameDefines::SAVEDATA_FILENAME())) << "the record file is still made";
}

TEST_F(CrossDownManagerTest, TheHouseAdWaitsForAgreeingCountersAndAGameWithMedia) {
    CrossDownManager* m = Wake();
    // Clearing the captured log before a call ties the "not ready" message to that call and not to
    // an earlier refusal.
    engine::Log::ClearCaptured();
    m->ShowPrefab(CrossCampaign::reward);
    EXPECT_TRUE(Logged("广告未准备好")) << "all counters 0: no game to show";
    CrossSaveData& d = Data();
    d.packageNeeds = std::vector<CrossPackageNeed>{{"com.a", "", 0, "A"}};
    d.DownLoadVideo = d.ZipVideoUnpackNum = d.DownLoadGif = d.ZipGifUnpackNum = 1;
    fs::create_directories(DataDir() + "/Video/A");
    fs::create_directories(DataDir() + "/Gif/A");
    std::ofstream(DataDir() + "/Gif/A/1.png") << "x";
    engine::Log::ClearCaptured();
    m->ShowPrefab(CrossCampaign::reward);
    EXPECT_TRUE(Logged("广告未准备好")) << "no video file";
    std::ofstream(DataDir() + "/Video/A/clip.mp4") << "x";
    // The media are complete by now, so the count of 2 against 1 in the other three is the sole
    // reason left to refuse.
    d.DownLoadGif = 2;
    engine::Log::ClearCaptured();
    m->ShowPrefab(CrossCampaign::reward);
    EXPECT_TRUE(Logged("广告未准备好")) << "counters disagree";
    d.DownLoadGif = 1;
    m->ShowPrefab(CrossCampaign::reward);
    EXPECT_NE(engine::GameObject::Find("CrossCanvas(Clone)"), nullptr);
}

TEST_F(CrossDownManagerTest, TheRewardTwinPaysTheTableAndAlwaysSendsCrossreward) {
    CrossDownManager* m = Wake();
    MediumManager* mm = MediumFixture::Wake();
    EventRecorder rec;
    rec.Listen<EventTypeEnum::BalanceDoubleReward>();
    mm->WhitchAds = 8;
    m->RewardCallback();
    mm->WhitchAds = 2;
    m->RewardCallback();
    // The recorder listens for this one event, so a single entry means that WhitchAds 2 raised it
    // and 8 did not, while both calls sent the attribution event.
    EXPECT_EQ(rec.heard, std::vector<std::string>{"BalanceDoubleReward"});
    EXPECT_EQ(Attribution(),
              (std::vector<std::string>{"t_ad id=Crossreward type=3", "t_ad id=Crossreward type=3"}));
}

TEST_F(CrossDownManagerTest, TheClickReportIsEncodedAndRetriedUntilItArrives) {
    const char* click = "/adjust/onelink_click";
    FileServer::File down;
    down.status = 503;
    server_.Put(click, down);
    engine::Application::SetSetting("sdk.device.advertisingId", "a b");
    CrossDownManager* m = Wake();
    m->StartRoutine(m->WaitSend("Zombie- Land & Co", "Varnholt Barricade", CrossCampaign::interstitial));
    ASSERT_TRUE(StepUntil([&] { return server_.Targets(click).size() == 1; }, 100));
    // The first report got a 503 and must be tried again; the 200 now served ends the retries,
    // which the six further seconds below confirm.
    server_.Put(click, {"ok"});
    ASSERT_TRUE(StepUntil([&] { return server_.Targets(click).size() == 2; }, 400));
    Step(60 * 6);
    auto sent = server_.Targets(click);
    ASSERT_EQ(sent.size(), 2u) << "not repeated after the 200";
    EXPECT_EQ(sent[1], std::string(click) +
                           "?ifa=a%20b&app_name=Zombie-%20Land%20%26%20Co&media_source=Varnholt%20Barricade"
                           "&os=android&campaign=interstitial");
}
