// OggFixture: writes mono 16-bit samples as an Ogg Vorbis file, for tests of the OGG loader.
#pragma once
#include <ogg/ogg.h>
#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

// Returns false if the file cannot be opened or the encoder does not accept the rate. The samples
// pass through the encoder to packets, and from there to Ogg pages that are written out as they
// fill.
inline bool WriteOgg(const std::string& path, const std::vector<int16_t>& samples, int rate) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    vorbis_info vi;
    vorbis_info_init(&vi);
    if (vorbis_encode_init_vbr(&vi, 1, rate, 0.4f) != 0) {
        std::fclose(f);
        return false;
    }
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_dsp_state vd;
    vorbis_block vb;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    ogg_stream_init(&os, 1);
    ogg_packet header, comments, code;
    // A Vorbis stream begins with these three header packets, in this order. Flushing them
    // afterwards makes the audio start on a new page.
    vorbis_analysis_headerout(&vd, &vc, &header, &comments, &code);
    ogg_stream_packetin(&os, &header);
    ogg_stream_packetin(&os, &comments);
    ogg_stream_packetin(&os, &code);
    ogg_page page;
    auto write = [&](ogg_page& p) {
        std::fwrite(p.header, 1, static_cast<size_t>(p.header_len), f);
        std::fwrite(p.body, 1, static_cast<size_t>(p.body_len), f);
    };
    while (ogg_stream_flush(&os, &page)) write(page);
    // 2500 samples go in as 1024, 1024 and 452, followed by a last round with 0.
    const size_t chunk = 1024;
    size_t at = 0;
    for (;;) {
        size_t n = std::min(chunk, samples.size() - at);  // 0 once all are in: that marks the end
        if (n > 0) {
            float** buffer = vorbis_analysis_buffer(&vd, static_cast<int>(n));
            // Scales to the range the encoder expects: -32768 becomes -1 and 16384 becomes 0.5.
            for (size_t i = 0; i < n; ++i) buffer[0][i] = samples[at + i] / 32768.f;
        }
        vorbis_analysis_wrote(&vd, static_cast<int>(n));
        at += n;
        // A chunk may complete no block, one or several, so blocks are taken until none is ready.
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&vd, &packet)) {
                ogg_stream_packetin(&os, &packet);
                while (ogg_stream_pageout(&os, &page)) write(page);
            }
        }
        // Checked only here, so that the blocks released by the end mark are still encoded and
        // written.
        if (n == 0) break;
    }
    while (ogg_stream_flush(&os, &page)) write(page);
    // Cleared in reverse order of setup, since the block refers to the encoder state and that
    // state to vi.
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    std::fclose(f);
    return true;
}
