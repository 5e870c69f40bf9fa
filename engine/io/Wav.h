// Wav: 16-bit mono PCM WAVE files, as the asset generator writes its sounds and tests their
// fixtures.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class Wav {
public:
    // The whole file: header and samples, little-endian.
    static std::string Pcm16Mono(const std::vector<int16_t>& samples, uint32_t sampleRate);
    // Writes it to `path`; false when the file cannot be written.
    static bool Write(const std::string& path, const std::vector<int16_t>& samples, uint32_t sampleRate);
};

}  // namespace engine
