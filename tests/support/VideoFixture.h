// VideoFixture: writes short test clips with libavcodec's MPEG-4 encoder, and PNG frames, so that
// tests make their own media.
#pragma once
extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/opt.h>
}
#include <stb_image_write.h>

#include <cstdint>
#include <string>
#include <vector>

// `frames` pictures of w x h at `fps`; frame i is a flat grey of level 20 + 20 * i (mod 256) with a
// white bar whose height grows with i. False when the encoder or the container fails.
inline bool WriteClip(const std::string& path, int w, int h, int frames, int fps) {
    AVFormatContext* out = nullptr;
    if (avformat_alloc_output_context2(&out, nullptr, nullptr, path.c_str()) < 0 || !out) return false;
    const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_MPEG4);
    AVStream* stream = codec ? avformat_new_stream(out, nullptr) : nullptr;
    AVCodecContext* enc = stream ? avcodec_alloc_context3(codec) : nullptr;
    bool ok = enc != nullptr;
    if (ok) {
        enc->width = w;
        enc->height = h;
        enc->pix_fmt = AV_PIX_FMT_YUV420P;
        enc->time_base = {1, fps};
        enc->framerate = {fps, 1};
        enc->gop_size = 5;
        enc->bit_rate = 400000;
        if (out->oformat->flags & AVFMT_GLOBALHEADER) enc->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
        ok = avcodec_open2(enc, codec, nullptr) == 0 &&
             avcodec_parameters_from_context(stream->codecpar, enc) >= 0;
        stream->time_base = enc->time_base;
    }
    ok = ok && avio_open(&out->pb, path.c_str(), AVIO_FLAG_WRITE) >= 0 &&
         avformat_write_header(out, nullptr) >= 0;
    AVFrame* frame = av_frame_alloc();
    AVPacket* packet = av_packet_alloc();
    auto drain = [&] {
        while (avcodec_receive_packet(enc, packet) == 0) {
            av_packet_rescale_ts(packet, enc->time_base, stream->time_base);
            packet->stream_index = stream->index;
            av_interleaved_write_frame(out, packet);
        }
    };
    if (ok) {
        frame->format = enc->pix_fmt;
        frame->width = w;
        frame->height = h;
        ok = av_frame_get_buffer(frame, 0) == 0;
    }
    for (int i = 0; ok && i < frames; ++i) {
        ok = av_frame_make_writable(frame) == 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                frame->data[0][y * frame->linesize[0] + x] =
                    static_cast<uint8_t>(y < h * (i + 1) / (frames + 1) ? 235 : (20 + 20 * i) % 256);
        for (int p = 1; p < 3; ++p)
            for (int y = 0; y < h / 2; ++y)
                for (int x = 0; x < w / 2; ++x) frame->data[p][y * frame->linesize[p] + x] = 128;
        frame->pts = i;
        ok = ok && avcodec_send_frame(enc, frame) == 0;
        drain();
    }
    if (ok) {
        avcodec_send_frame(enc, nullptr);
        drain();
        ok = av_write_trailer(out) == 0;
    }
    av_packet_free(&packet);
    av_frame_free(&frame);
    avcodec_free_context(&enc);
    if (out && out->pb) avio_closep(&out->pb);
    avformat_free_context(out);
    return ok;
}

// A w x h PNG of one colour, as file bytes.
inline std::string PngBytes(int w, int h, uint8_t r, uint8_t g, uint8_t b) {
    std::vector<uint8_t> rgba(static_cast<size_t>(w) * h * 4);
    for (size_t i = 0; i < rgba.size(); i += 4) {
        rgba[i] = r;
        rgba[i + 1] = g;
        rgba[i + 2] = b;
        rgba[i + 3] = 255;
    }
    std::string out;
    stbi_write_png_to_func(
        [](void* ctx, void* data, int size) {
            static_cast<std::string*>(ctx)->append(static_cast<char*>(data), size);
        },
        &out, w, h, 4, rgba.data(), w * 4);
    return out;
}
