/*
 * Plays short generated clips through a video player in a headless world and checks the picture,
 * the frame count and the error text. Each test writes a clip into the data directory, sets up a
 * player on it, starts it and then advances the world by fixed steps, after which the player's
 * texture is read. The grey level of a clip rises with each frame, so a single pixel tells how far
 * playback has come. Files that cannot be played must leave the player stopped with an error.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/video/VideoPlayer.h"
#include "support/HeadlessWorld.h"
#include "support/VideoFixture.h"

using engine::VideoPlayer;

class VideoPlayerTest : public HeadlessWorld {
protected:
    // Sets the source and looping but does not start playback; the caller calls Play once the file
    // exists.
    VideoPlayer* Make(const std::string& file, bool loop) {
        auto* p = engine::GameObject::Create("Video")->AddComponent<VideoPlayer>();
        p->url = file;
        p->isLooping = loop;
        return p;
    }
    // The grey level of the frame's bottom-left pixel (below the growing bar).
    static int Grey(const engine::Sprite& s) {
        // Takes the red byte of the first pixel in the last row, as rows are stored from the top:
        // for 64 by 48 that is byte 47 * 64 * 4 = 12032.
        return s.rgba[(static_cast<size_t>(s.height) - 1) * s.width * 4];
    }
};

TEST_F(VideoPlayerTest, ShowsTheFrameDueOnUnscaledTimeAndLoops) {
    std::string clip = DataDir() + "/clip.mp4";
    ASSERT_TRUE(WriteClip(clip, 64, 48, 10, 10));
    VideoPlayer* p = Make(clip, true);
    p->Play();
    engine::Time::SetTimeScale(0);  // a paused game still plays
    Step(3);
    ASSERT_TRUE(p->Texture());
    EXPECT_EQ(p->Texture()->width, 64);
    EXPECT_EQ(p->Texture()->height, 48);
    EXPECT_EQ(p->Texture()->rgba.size(), 64u * 48 * 4);
    int first = Grey(*p->Texture());
    uint64_t version = p->Texture()->version;
    Step(30);  // half a second: five frames on
    EXPECT_GT(p->Texture()->version, version) << "a new frame raises the version";
    // Video levels span 16 to 235, so the five steps of 20 grow by 255 / 219 when converted: 100
    // becomes about 116. The tolerance absorbs compression loss.
    EXPECT_NEAR(Grey(*p->Texture()) - first, 116, 12);  // five grey steps of 20, in RGB
    Step(60);                                           // past the end: round again
    EXPECT_TRUE(p->isPlaying());
    // The 93 steps so far are 1.55 seconds, about 15 frames at ten a second and more than the ten
    // in the clip, so the count goes on across the loop.
    EXPECT_GE(p->FramesShown(), 15);
    EXPECT_TRUE(p->Error().empty()) << p->Error();
}

TEST_F(VideoPlayerTest, OnceThroughStopsAndABadFileReportsAnError) {
    std::string clip = DataDir() + "/clip.mp4";
    ASSERT_TRUE(WriteClip(clip, 32, 32, 4, 10));
    VideoPlayer* p = Make(clip, false);
    p->Play();
    // Four frames at ten a second last 0.4 seconds, so one second is well past the end.
    Step(60);
    EXPECT_FALSE(p->isPlaying());
    // The decoder keeps the clip's last picture back; every other one is shown.
    EXPECT_GE(p->FramesShown(), 3);

    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // the player opens the file.
    std::ofstream(DataDir() + "/bad.mp4") << "not a video";
    VideoPlayer* bad = Make(DataDir() + "/bad.mp4", true);
    bad->Play();
    Step(5);
    EXPECT_FALSE(bad->isPlaying());
    EXPECT_FALSE(bad->Error().empty());
    EXPECT_FALSE(bad->Texture());

    std::string wide = DataDir() + "/wide.mp4";
    // At 4112 pixels the width alone is over the limit of 4096; the clip is otherwise valid, so
    // the refusal comes from its size.
    ASSERT_TRUE(WriteClip(wide, 4112, 16, 2, 10));
    VideoPlayer* big = Make(wide, true);
    big->Play();
    Step(5);
    EXPECT_FALSE(big->isPlaying());
    EXPECT_NE(big->Error().find("larger than 4096"), std::string::npos) << big->Error();
}

TEST_F(VideoPlayerTest, TwoRunsShowTheSameFrames) {
    std::string clip = DataDir() + "/clip.mp4";
    ASSERT_TRUE(WriteClip(clip, 48, 32, 8, 10));
    std::vector<std::vector<uint8_t>> runs;
    for (int run = 0; run < 2; ++run) {
        VideoPlayer* p = Make(clip, true);
        p->Play();
        // 47 steps are about 0.78 seconds, just short of the end of the eight frame clip, so both
        // runs stop late in the first pass.
        Step(47);
        // The pixels are copied out before the world restarts; p belongs to the old world and must
        // not be used after that.
        runs.push_back(p->Texture()->rgba);
        engine::RestartWorld();
    }
    EXPECT_EQ(runs[0], runs[1]);
}
