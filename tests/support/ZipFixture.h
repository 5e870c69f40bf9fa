// ZipFixture: writes small zip archives for tests, with the odd entries a hostile server could
// send (any name, a symbolic link, a damaged CRC).
#pragma once
#include <sys/stat.h>
#include <zip.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

struct ZipEntrySpec {
    std::string name;
    std::string data;
    bool store = false;    // no compression (so a byte of the data can be damaged in place)
    bool symlink = false;  // marked as a symbolic link whose target is `data`
};

inline bool WriteZip(const std::string& path, const std::vector<ZipEntrySpec>& entries) {
    int err = 0;
    zip_t* z = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    if (!z) return false;
    for (const auto& e : entries) {
        zip_source_t* src = zip_source_buffer(z, e.data.data(), e.data.size(), 0);
        zip_int64_t i = zip_file_add(z, e.name.c_str(), src, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
        if (i < 0) {
            zip_source_free(src);
            zip_discard(z);
            return false;
        }
        if (e.store) zip_set_file_compression(z, static_cast<zip_uint64_t>(i), ZIP_CM_STORE, 0);
        if (e.symlink)
            zip_file_set_external_attributes(z, static_cast<zip_uint64_t>(i), 0, ZIP_OPSYS_UNIX,
                                             static_cast<zip_uint32_t>(S_IFLNK | 0777) << 16);
    }
    return zip_close(z) == 0;
}

inline std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Flips the first occurrence of `marker` in the file's bytes to `replacement` (same length).
inline bool PatchBytes(const std::string& path, const std::string& marker, const std::string& replacement) {
    std::string bytes = ReadAll(path);
    size_t at = bytes.find(marker);
    if (at == std::string::npos || marker.size() != replacement.size()) return false;
    bytes.replace(at, marker.size(), replacement);
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    return true;
}
