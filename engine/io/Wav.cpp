/*
 * Builds a WAVE file in memory, a 44-byte header followed by the samples, and writes it out in one
 * piece.
 */
#include "engine/io/Wav.h"

#include <fstream>

namespace engine {

std::string Wav::Pcm16Mono(const std::vector<int16_t>& samples, uint32_t sampleRate) {
    std::string d;
    auto u32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) d.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
    };
    auto u16 = [&](uint16_t v) {
        d.push_back(static_cast<char>(v & 0xff));
        d.push_back(static_cast<char>(v >> 8));
    };
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    d += "RIFF";
    // The RIFF size leaves out the first 8 bytes of the file: 44 - 8 = 36, so two samples give 40.
    u32(36 + dataBytes);
    d += "WAVEfmt ";
    // Size of the format fields that follow: 2+2+4+4+2+2 bytes.
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(sampleRate);
    u32(sampleRate * 2);  // bytes per second
    u16(2);               // bytes per frame
    u16(16);              // bits per sample
    d += "data";
    u32(dataBytes);
    // The cast keeps the bit pattern: -2 is written as FE FF.
    for (int16_t s : samples) u16(static_cast<uint16_t>(s));
    return d;
}

bool Wav::Write(const std::string& path, const std::vector<int16_t>& samples, uint32_t sampleRate) {
    std::ofstream out(path, std::ios::binary);
    const std::string bytes = Pcm16Mono(samples, sampleRate);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

}  // namespace engine
