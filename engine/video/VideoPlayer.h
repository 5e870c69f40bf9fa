// VideoPlayer: plays a local video file into a sprite that UI images show. Frames are decoded on a
// thread of the player's own (libavformat, libavcodec, libswscale) a few frames ahead, and the
// frame due at the playback time is copied into the sprite on the main thread, which raises the
// sprite's version so the renderer uploads it again. Playback runs on unscaled time, so a paused
// game (time scale 0) still plays. Headless, a frame waits for the decoder to reach the playback
// time, which keeps runs repeatable.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/resources/Resources.h"

namespace engine {

class VideoPlayer : public Component {
public:
    static constexpr int kMaxSide = 1280;        // larger videos are scaled down to this side
    static constexpr int kMaxSourceSide = 4096;  // larger ones are refused before decoding

    VideoPlayer();
    ~VideoPlayer() override;

    std::string url;  // a local file's path
    bool isLooping = true;

    void Play();  // starts (or restarts) `url` from its beginning
    void Stop();
    bool isPlaying() const { return playing_; }
    // The frame shown; empty until the first frame arrives.
    const std::shared_ptr<Sprite>& Texture() const { return texture_; }
    int64_t FramesShown() const { return framesShown_; }
    double Time() const { return clock_; }
    // Why the file could not be played; empty while it plays.
    std::string Error() const;

protected:
    void Update() override;
    void OnDestroy() override { Stop(); }

private:
    struct Decoder;
    std::unique_ptr<Decoder> decoder_;
    std::shared_ptr<Sprite> texture_;
    bool playing_ = false;
    double clock_ = 0;
    int64_t framesShown_ = 0;
};

}  // namespace engine
