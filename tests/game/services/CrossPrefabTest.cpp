/*
 * Exercises the cross-promotion screen: its layout, the video and thumbnails, the countdown with
 * its reward, and the download button. Most tests skip the network by writing clips and frames
 * straight into the data directory and setting the counters to match, then open the screen through
 * the manager and step frames or invoke buttons. The media must be in place before the screen is
 * shown, because the manager refuses to open it otherwise.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/sdk/Device.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Screen.h"
#include "game/services/CrossFixture.h"
#include "services/CrossGifItem.h"
#include "services/CrossPrefab.h"
#include "support/VideoFixture.h"

namespace fs = std::filesystem;

class CrossPrefabTest : public CrossFixture {
protected:
    void SetUp() override {
        CrossFixture::SetUp();
        engine::Screen::SetSize(1920, 1080);
        // Qualified because the Wake of CrossFixture, called on the next line, hides this one. The
        // medium manager has to exist for the reward tests, which set its WhitchAds.
        MediumFixture::Wake();
        cross_ = Wake();
    }
    void TearDown() override {
        // The screen size is global and would carry over into later tests, so it is put back.
        engine::Screen::SetSize(1280, 720);
        CrossFixture::TearDown();
    }
    // Cached games with unpacked media: a clip and `frames` PNGs each; counters at their count.
    void Unpacked(const std::vector<std::string>& names, int frames = 1) {
        CrossSaveData& d = Data();
        d.packageNeeds.emplace();
        for (const auto& n : names) {
            // The ampersand in the package name is there to show the encoding of the store link.
            d.packageNeeds->push_back({"com." + n + "&x", "", 0, n, "", "", "", "", n + " adjust"});
            // An unsafe name stays in the cache but gets no media: with ".." the folder would be
            // the data directory itself.
            if (!CrossDownManager::SafeGameName(n)) continue;
            fs::create_directories(DataDir() + "/Video/" + n);
            fs::create_directories(DataDir() + "/Gif/" + n);
            // A failed assertion leaves this helper only, not the test, and the counters below
            // then stay unset.
            ASSERT_TRUE(WriteClip(DataDir() + "/Video/" + n + "/clip.mp4", 64, 36, 6, 10));
            // Each frame gets another red value, 0, 40, 80 and so on, so the pictures differ.
            for (int i = 0; i < frames; ++i)
                std::ofstream(DataDir() + "/Gif/" + n + "/" + std::to_string(i) + ".png", std::ios::binary)
                    << PngBytes(16, 16, static_cast<uint8_t>(40 * i), 0, 0);
        }
        // The count includes unsafe names, because the counters are set to the size of the cache
        // and must agree for the ad to open.
        d.DownLoadVideo = d.DownLoadGif = d.ZipVideoUnpackNum = d.ZipGifUnpackNum =
            static_cast<int>(names.size());
    }
    // Returns null if the manager refused to open the screen. The canvas is looked up by name, so
    // a screen left from an earlier call could be found instead.
    CrossPrefab* Show(CrossCampaign c = CrossCampaign::reward) {
        cross_->ShowPrefab(c);
        engine::GameObject* canvas = engine::GameObject::Find("CrossCanvas(Clone)");
        return canvas ? canvas->GetComponent<CrossPrefab>() : nullptr;
    }
    CrossDownManager* cross_ = nullptr;
};

TEST_F(CrossPrefabTest, WideAndSquareScreensAreHorizontalTallOnesVertical) {
    Unpacked({"A"});
    struct Case {
        int w, h;
        CrossScreenEnum layout;
        glm::vec2 reference;
        float match;
    };
    for (Case c : {Case{1920, 1080, CrossScreenEnum::Horizontal, {1280, 720}, 1},
                   Case{1000, 1000, CrossScreenEnum::Horizontal, {1280, 720}, 1},
                   Case{1080, 1920, CrossScreenEnum::Vertical, {720, 1280}, 0}}) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        engine::Screen::SetSize(c.w, c.h);
        CrossPrefab* p = Show();
        ASSERT_TRUE(p);
        EXPECT_EQ(p->crossScreenEnum, c.layout);
        EXPECT_EQ(p->scaler->referenceResolution, c.reference);
        EXPECT_EQ(p->scaler->matchWidthOrHeight, c.match);
        bool horizontal = c.layout == CrossScreenEnum::Horizontal;
        EXPECT_EQ(p->HorizontalPrefab->ActiveSelf(), horizontal);
        EXPECT_EQ(p->VerticalPrefab->ActiveSelf(), !horizontal);
        // Removed at once so that the lookup in the next round cannot find this canvas.
        engine::World::Get().DestroyImmediate(p->GetGameObject());
        Step();
    }
}

TEST_F(CrossPrefabTest, PlaysAVideoFileNeverTheMetaAndTapsSwitchGames) {
    Unpacked({"A", "B"});
    std::ofstream(DataDir() + "/Video/A/clip.mp4.meta") << "meta";
    std::ofstream(DataDir() + "/Video/B/clip.mp4.meta") << "meta";
    CrossPrefab* p = Show();
    ASSERT_TRUE(p);
    ASSERT_EQ(p->crossGifItems.size(), 2u);
    // An index shared by packageNeeds and crossGifItems. The test does not assume which of the two
    // games comes first, so it derives the other as 1 - shown.
    int shown = p->videoSetNum;
    ASSERT_GE(shown, 0);
    const std::string& name = p->packageNeeds[shown].game_name;
    EXPECT_EQ(p->Player()->url, DataDir() + "/Video/" + name + "/clip.mp4");
    EXPECT_EQ(p->Chosen.text_Title->GetText(), name);
    EXPECT_FALSE(p->Chosen.VideoMask->GetGameObject()->ActiveSelf());
    // The player needs some frames before it has a texture to show.
    Step(10);
    EXPECT_EQ(p->Chosen.Video->GetSprite(), p->Player()->Texture());
    ASSERT_TRUE(p->Player()->Texture());

    // The shown game's thumbnail changes nothing; the other one switches video and marker.
    engine::Image* marker = p->LastSelect.Get();
    // Tapping the game already playing must leave both the index and the marker as they are.
    p->crossGifItems[shown]->MyButton()->onClick.Invoke();
    EXPECT_EQ(p->videoSetNum, shown);
    EXPECT_EQ(p->LastSelect.Get(), marker);
    int other = 1 - shown;
    p->crossGifItems[other]->MyButton()->onClick.Invoke();
    EXPECT_EQ(p->videoSetNum, other);
    EXPECT_EQ(p->LastSelect.Get(), p->crossGifItems[other]->MySelect());
    EXPECT_FALSE(marker->GetGameObject()->ActiveSelf());
    EXPECT_EQ(p->Player()->url, DataDir() + "/Video/" + p->packageNeeds[other].game_name + "/clip.mp4");
}

TEST_F(CrossPrefabTest, TheLastOfThreeFramesIsHeldTwiceAsLong) {
    Unpacked({"A"}, 3);
    CrossPrefab* p = Show();
    ASSERT_TRUE(p);
    engine::Image* icon = p->crossGifItems[0]->MyIcon();
    std::vector<std::pair<const engine::Sprite*, int>> runs;  // sprite shown, frames it stayed
    // One cycle is 6 + 6 + 12 = 24 frames, so 90 steps cover more than three cycles and give well
    // over the five runs needed.
    for (int i = 0; i < 90; ++i) {
        Step();
        const engine::Sprite* s = icon->GetSprite().get();
        if (runs.empty() || runs.back().first != s)
            runs.push_back({s, 1});
        else
            ++runs.back().second;
    }
    ASSERT_GE(runs.size(), 5u);
    const auto& frames = p->ImageDic[0];
    ASSERT_EQ(frames.size(), 3u);
    EXPECT_EQ(runs[0].first, frames[0].get());
    EXPECT_EQ(runs[1].first, frames[1].get());
    EXPECT_EQ(runs[2].first, frames[2].get());
    EXPECT_EQ(runs[3].first, frames[0].get());
    // Only the second and third runs are measured, since the first picture may have been set
    // before counting began. The tolerance of 1 allows for rounding to whole frames.
    EXPECT_NEAR(runs[1].second, 6, 1);  // 0.1 s at 60 frames a second
    EXPECT_NEAR(runs[2].second, 12, 1);
}

TEST_F(CrossPrefabTest, ARewardRunClosesAfterItsCountdownEvenPausedAndPaysOnce) {
    Unpacked({"A"});
    MediumManager::Instance()->WhitchAds = 2;
    EventRecorder rec;
    rec.Listen<EventTypeEnum::BalanceDoubleReward>();
    // Scaled time stands still at 0, so the countdown can only finish if it runs on unscaled time.
    engine::Time::SetTimeScale(0);  // shown from the revive page
    CrossPrefab* p = Show();
    ASSERT_TRUE(p);
    // The reference turns false once the canvas is destroyed, so it can be tested after p is no
    // longer usable.
    engine::Ref<engine::GameObject> canvas = p->GetGameObject();
    EXPECT_EQ(p->Chosen.Text_CountDown->GetText(), "25");
    // That is 1494 frames. With 0.1 s left the text is already rounded down to 0, yet the close
    // button has to stay hidden.
    Step(60 * 24 + 54);  // 24.9 s
    EXPECT_FALSE(p->Chosen.btn_Close->GetGameObject()->ActiveSelf());
    EXPECT_EQ(p->Chosen.Text_CountDown->GetText(), "0");
    // Twelve more frames make 1506, or 25.1 s, just past the end of the countdown.
    Step(12);
    EXPECT_TRUE(p->Chosen.btn_Close->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(p->Chosen.Image_CountDown->GetGameObject()->ActiveSelf());
    p->Chosen.btn_Close->onClick.Invoke();
    // The second click comes before the next step, while the canvas still exists, and must not pay
    // again.
    p->Chosen.btn_Close->onClick.Invoke();
    Step();
    EXPECT_FALSE(canvas);
    EXPECT_EQ(rec.heard, std::vector<std::string>{"BalanceDoubleReward"});
    EXPECT_EQ(CountOf("t_ad id=Crossreward type=3"), 1);
}

TEST_F(CrossPrefabTest, AnInterstitialRunClosesAfterFiveSecondsAndPaysNothing) {
    Unpacked({"A"});
    // The value that pays in a reward run, so the missing reward event comes down to the campaign.
    MediumManager::Instance()->WhitchAds = 2;
    CrossPrefab* p = Show(CrossCampaign::interstitial);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->Chosen.Text_CountDown->GetText(), "5");
    // 306 frames are 5.1 s, just past the five-second countdown.
    Step(60 * 5 + 6);
    ASSERT_TRUE(p->Chosen.btn_Close->GetGameObject()->ActiveSelf());
    p->Chosen.btn_Close->onClick.Invoke();
    Step();
    EXPECT_EQ(CountOf("t_ad id=Crossreward type=3"), 0);
}

TEST_F(CrossPrefabTest, DownloadOpensTheEncodedStorePageAndReportsTheClick) {
    Unpacked({"A"});
    CrossPrefab* p = Show();
    ASSERT_TRUE(p);
    server_.Put("/adjust/onelink_click", {"ok"});
    p->Chosen.btn_Download->onClick.Invoke();
    ASSERT_TRUE(StepUntil([&] { return server_.Targets("/adjust/onelink_click").size() == 1; }, 60));
    EXPECT_EQ(engine::Device::Get().OpenedUrls().back(),
              "https://store.test/store/apps/details?id=com.A%26x");
    std::string sent = server_.Targets("/adjust/onelink_click")[0];
    // The report names the game by its adjust_name, "A adjust", and not by the title shown on the
    // screen.
    EXPECT_NE(sent.find("app_name=A%20adjust&media_source=Varnholt%20Barricade"), std::string::npos) << sent;
    EXPECT_NE(sent.find("&campaign=reward"), std::string::npos) << sent;
    EXPECT_TRUE(p->GetGameObject()->ActiveSelf()) << "the screen stays open";
}

TEST_F(CrossPrefabTest, UnsafeNamesAndOversizedFramesAreLeftOut) {
    // The unsafe name comes first, so dropping it moves A to index 0, and ImageDic must follow the
    // filtered list and not the cache.
    Unpacked({"..", "A"});
    // Only the width is too large here, so one side over the limit is enough to refuse a frame;
    // the 16 by 16 picture from Unpacked remains.
    std::ofstream(DataDir() + "/Gif/A/9.png", std::ios::binary) << PngBytes(600, 10, 0, 0, 0);
    CrossPrefab* p = Show();
    ASSERT_TRUE(p);
    ASSERT_EQ(p->packageNeeds.size(), 1u);
    EXPECT_EQ(p->packageNeeds[0].game_name, "A");
    EXPECT_EQ(p->ImageDic[0].size(), 1u) << "the 600-pixel frame is refused";
}
