/*
 * Decodes a video on a worker thread and shows its frames in time with a clock advanced by Update.
 * The worker reads, decodes and scales pictures and pushes them with their times into a short
 * queue; Update pops those that are due and moves the latest into the sprite. One mutex guards the
 * queue, the flags and the error text, and one condition variable signals changes in both
 * directions. Destroying the Decoder stops and joins its thread, which is how Play and Stop end a
 * running video.
 */
#include "engine/video/VideoPlayer.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {
namespace {
// Bounds memory as well as the lead: a frame of 1280 by 1280 takes 6,553,600 bytes, so a full
// queue holds at most about 26 MB.
constexpr size_t kQueuedFrames = 4;
// The longest one headless Update may block on the decoder, counted over all its waits together.
constexpr auto kHeadlessWait = std::chrono::seconds(2);

// `pts` is in seconds since Play and keeps rising across loops. `rgba` is tightly packed, width *
// height * 4 bytes.
struct Frame {
    double pts = 0;
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
};
}  // namespace

// Shared by the worker and the player. `path` and `loop` are read without the lock, so they must
// be set before the thread starts and left alone afterwards.
struct VideoPlayer::Decoder {
    std::string path;
    bool loop = true;
    std::mutex lock;
    std::condition_variable changed;
    std::deque<Frame> queue;
    bool ended = false;  // no more frames will come
    bool stop = false;
    std::string error;
    std::thread thread;

    // `stop` is set under the lock so that a Push about to wait cannot miss it. The lock is
    // released before the join because the worker needs it to notice the flag and leave.
    ~Decoder() {
        {
            std::lock_guard<std::mutex> g(lock);
            stop = true;
        }
        changed.notify_all();
        if (thread.joinable()) thread.join();
    }

    // Ends the stream with a reason, which Update logs once the queue is empty.
    void Fail(std::string why) {
        std::lock_guard<std::mutex> g(lock);
        error = std::move(why);
        ended = true;
        changed.notify_all();
    }
    // Waits for room in the queue; false when the player stops.
    bool Push(Frame frame) {
        std::unique_lock<std::mutex> g(lock);
        changed.wait(g, [&] { return stop || queue.size() < kQueuedFrames; });
        if (stop) return false;
        queue.push_back(std::move(frame));
        changed.notify_all();
        return true;
    }
    bool Stopping() {
        std::lock_guard<std::mutex> g(lock);
        return stop;
    }

    void Run() {
        AVFormatContext* format = nullptr;
        if (avformat_open_input(&format, path.c_str(), nullptr, nullptr) < 0)
            return Fail("cannot open " + path);
        // Frees the library objects on every way out of Run. It is declared after the open has
        // succeeded, because avformat_open_input frees the context itself on failure. The free
        // functions accept null, so a partly completed setup is fine.
        struct Cleanup {
            AVFormatContext** format;
            AVCodecContext* codec = nullptr;
            SwsContext* scale = nullptr;
            AVPacket* packet = av_packet_alloc();
            AVFrame* frame = av_frame_alloc();
            ~Cleanup() {
                av_frame_free(&frame);
                av_packet_free(&packet);
                sws_freeContext(scale);
                avcodec_free_context(&codec);
                avformat_close_input(format);
            }
        } c{&format};
        if (avformat_find_stream_info(format, nullptr) < 0) return Fail("no stream information in " + path);
        const AVCodec* codec = nullptr;
        int stream = av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, &codec, 0);
        if (stream < 0 || !codec) return Fail("no video stream in " + path);
        c.codec = avcodec_alloc_context3(codec);
        if (!c.codec || avcodec_parameters_to_context(c.codec, format->streams[stream]->codecpar) < 0)
            return Fail("cannot set up the decoder for " + path);
        if (c.codec->width <= 0 || c.codec->height <= 0) return Fail("no picture size in " + path);
        if (c.codec->width > kMaxSourceSide || c.codec->height > kMaxSourceSide)
            return Fail(path + " is " + std::to_string(c.codec->width) + " x " +
                        std::to_string(c.codec->height) + ", larger than " + std::to_string(kMaxSourceSide) +
                        " a side");
        c.codec->thread_count = 1;  // the same frames every run
        if (avcodec_open2(c.codec, codec, nullptr) < 0) return Fail("cannot open the decoder for " + path);
        const double timeBase = av_q2d(format->streams[stream]->time_base);
        // `offset` is the time at which the current pass through the file began, `last` the newest
        // time within that pass, and `step` the length of one frame, 1/25 s unless the stream
        // states an average rate.
        double offset = 0, last = 0, step = 1.0 / 25;
        if (format->streams[stream]->avg_frame_rate.num > 0)
            step = 1 / av_q2d(format->streams[stream]->avg_frame_rate);
        int64_t first = AV_NOPTS_VALUE;

        // Scaled down to fit kMaxSide, aspect kept.
        int w = c.codec->width, h = c.codec->height;
        if (w > kMaxSide || h > kMaxSide) {
            // 2560 by 1440 gives k = 0.5 and so 1280 by 720. The lower bound of 1 keeps a very
            // narrow video from losing a side.
            double k = static_cast<double>(kMaxSide) / std::max(w, h);
            w = std::max(1, static_cast<int>(w * k));
            h = std::max(1, static_cast<int>(h * k));
        }
        auto emit = [&](AVFrame* f) {
            // The scaler is reused until a frame's size or format changes. The output stays w by
            // h, so such a change does not resize the sprite.
            c.scale =
                sws_getCachedContext(c.scale, f->width, f->height, static_cast<AVPixelFormat>(f->format), w,
                                     h, AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr);
            if (!c.scale) return false;
            Frame out;
            out.width = w;
            out.height = h;
            out.rgba.resize(static_cast<size_t>(w) * h * 4);
            uint8_t* dst[4] = {out.rgba.data(), nullptr, nullptr, nullptr};
            int dstStride[4] = {w * 4, 0, 0, 0};
            sws_scale(c.scale, f->data, f->linesize, 0, f->height, dst, dstStride);
            int64_t ts = f->best_effort_timestamp;
            // Times count from the first timestamp of the pass: with a time base of 1/1000, stamps
            // 500 and 540 become 0 and 0.04. A frame without a stamp is put one step after the
            // previous one.
            if (ts != AV_NOPTS_VALUE && first == AV_NOPTS_VALUE) first = ts;
            double pts = ts == AV_NOPTS_VALUE ? last + step : (ts - first) * timeBase;
            last = pts;
            out.pts = offset + pts;
            return Push(std::move(out));
        };
        int64_t emitted = 0;
        for (;;) {
            if (Stopping()) return;
            int read = av_read_frame(format, c.packet);
            if (read < 0) {
                // A null packet makes the decoder hand out the frames it still holds back. A read
                // error takes this path too and is treated like the end of the file.
                avcodec_send_packet(c.codec, nullptr);
                int64_t before = emitted;
                while (avcodec_receive_frame(c.codec, c.frame) == 0) {
                    bool ok = emit(c.frame);
                    av_frame_unref(c.frame);
                    ++emitted;
                    if (!ok) return;
                }
                // The second test ends a looping file that yields no frame at all, which would
                // otherwise go round for ever.
                if (!loop || (emitted == 0 && before == 0)) break;
                // Round again, continuing the clock after the last frame.
                offset += last + step;
                // Ten frames at 25 a second end with last = 0.36, so the next pass begins at 0.4.
                // Clearing `first` makes that pass measure from its own first stamp.
                last = 0;
                first = AV_NOPTS_VALUE;
                if (av_seek_frame(format, stream, 0, AVSEEK_FLAG_BACKWARD) < 0) break;
                // A drained decoder accepts no more packets until it is flushed.
                avcodec_flush_buffers(c.codec);
                continue;
            }
            if (c.packet->stream_index == stream) {
                // A packet the decoder refuses is skipped and reading goes on.
                if (avcodec_send_packet(c.codec, c.packet) == 0) {
                    while (avcodec_receive_frame(c.codec, c.frame) == 0) {
                        bool ok = emit(c.frame);
                        av_frame_unref(c.frame);
                        ++emitted;
                        if (!ok) {
                            av_packet_unref(c.packet);
                            return;
                        }
                    }
                }
            }
            av_packet_unref(c.packet);
        }
        std::lock_guard<std::mutex> g(lock);
        // `ended` may be set while frames are still queued; Update plays those out first.
        if (emitted == 0) error = "no frame in " + path;
        ended = true;
        changed.notify_all();
    }
};

VideoPlayer::VideoPlayer() {
    // The library's own messages would reach standard error; the player reports what matters.
    static std::once_flag quiet;
    std::call_once(quiet, [] { av_log_set_level(AV_LOG_QUIET); });
}
VideoPlayer::~VideoPlayer() = default;

// Joins a running worker before the new one starts. The url and loop flag are copied, so changing
// them later has no effect until the next Play. The sprite keeps its old picture until a new frame
// is due.
void VideoPlayer::Play() {
    decoder_.reset();
    decoder_ = std::make_unique<Decoder>();
    decoder_->path = url;
    decoder_->loop = isLooping;
    Decoder* d = decoder_.get();
    d->thread = std::thread([d] { d->Run(); });
    playing_ = true;
    clock_ = 0;
}

// The sprite keeps the last picture; Error is empty from here on, as the decoder that held it is
// gone.
void VideoPlayer::Stop() {
    decoder_.reset();
    playing_ = false;
}

std::string VideoPlayer::Error() const {
    if (!decoder_) return "";
    std::lock_guard<std::mutex> g(decoder_->lock);
    return decoder_->error;
}

void VideoPlayer::Update() {
    if (!playing_ || !decoder_) return;
    clock_ += Time::UnscaledDeltaTime();
    Decoder& d = *decoder_;
    std::optional<Frame> due;
    bool finished = false;
    {
        std::unique_lock<std::mutex> g(d.lock);
        auto deadline = std::chrono::steady_clock::now() + kHeadlessWait;
        for (;;) {
            // Takes every frame that is due and keeps the last: at clock 0.10 with 0, 0.04, 0.08
            // and 0.12 queued, 0.08 is shown and 0.12 stays.
            while (!d.queue.empty() && d.queue.front().pts <= clock_) {
                due = std::move(d.queue.front());
                d.queue.pop_front();
                d.changed.notify_all();
            }
            // Headless, the frame due now must be known: wait until a later one is queued.
            if (!Application::Headless() || !d.queue.empty() || d.ended) break;
            // The wait gives up the lock, without which the worker could not push. After a timeout
            // the update goes on with whatever it has.
            if (d.changed.wait_until(g, deadline) == std::cv_status::timeout) break;
        }
        // The log line appears once, because `playing_` turns false below and later updates return
        // at the top.
        finished = d.ended && d.queue.empty();
        if (finished && !d.error.empty()) Log::Warning("video " + url + ": " + d.error);
    }
    if (due) {
        if (!texture_) {
            texture_ = std::make_shared<Sprite>();
            texture_->path = url;
        }
        if (texture_->width != due->width || texture_->height != due->height) {
            texture_->width = due->width;
            texture_->height = due->height;
            texture_->rgba = std::move(due->rgba);
        } else {
            texture_->rgba.swap(due->rgba);
        }
        ++texture_->version;
        ++framesShown_;
    }
    // The decoder is kept, so Error can still be read after the end.
    if (finished) playing_ = false;
}

}  // namespace engine
