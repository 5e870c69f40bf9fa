// ZipArchive: extracts a downloaded zip archive into a folder, refusing what could write outside
// it or fill the disk. The archive is checked whole before anything is written; entries go into a
// temporary sibling folder that is renamed to the target only when every entry was read to its
// end (CRC checked), so a half-extracted folder never stands under the target's name.
#pragma once
#include <cstdint>
#include <string>

namespace engine {

struct ZipLimits {
    int64_t maxEntries = 1000;
    int64_t maxEntryBytes = 64 << 20;   // unpacked size of one entry
    int64_t maxTotalBytes = 256 << 20;  // unpacked size of all entries
};

class ZipArchive {
public:
    // Extracts `archive` into `folder`, which must not exist yet (its parent is created). False,
    // with `error` filled and nothing left under `folder`, for an unreadable or damaged archive, an
    // entry name that is absolute, has a drive letter, a backslash or a ".." segment, a symbolic
    // link, a name given twice, or a count or size past the limits.
    static bool Extract(const std::string& archive, const std::string& folder, const ZipLimits& limits,
                        std::string& error);
    // Whether an entry name stays inside the folder it is extracted into.
    static bool SafeEntryName(const std::string& name);
};

}  // namespace engine
