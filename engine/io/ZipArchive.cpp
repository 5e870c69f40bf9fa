/*
 * Unpacks a zip archive with libzip in two passes. The first lists the entries and checks names,
 * kinds, duplicates and declared sizes without touching the disk; the second writes them into a
 * staging folder and counts the bytes that really come out. Only after the last entry succeeds is
 * the staging folder renamed to the target; a failure while unpacking removes it.
 */
#include "engine/io/ZipArchive.h"

#include <sys/stat.h>
#include <zip.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <set>
#include <vector>

namespace engine {
namespace fs = std::filesystem;
namespace {
struct ZipCloser {
    // Closes the archive without writing anything back to it.
    void operator()(zip_t* z) const { zip_discard(z); }
};
struct EntryCloser {
    void operator()(zip_file_t* f) const { zip_fclose(f); }
};
struct FileCloser {
    void operator()(FILE* f) const { std::fclose(f); }
};

struct Entry {
    zip_uint64_t index;
    std::string name;
    bool directory;
};

// Returns false so that callers can set the reason and leave in one statement.
bool Fail(std::string& error, std::string text) {
    error = std::move(text);
    return false;
}

// Checks every entry before anything is written: one bad name refuses the whole archive.
bool ListEntries(zip_t* zip, const ZipLimits& limits, std::vector<Entry>& out, std::string& error) {
    zip_int64_t count = zip_get_num_entries(zip, 0);
    if (count < 0) return Fail(error, "cannot read the entry list");
    if (count > limits.maxEntries)
        return Fail(error,
                    std::to_string(count) + " entries, more than " + std::to_string(limits.maxEntries));
    int64_t total = 0;
    std::set<std::string> seen;
    for (zip_int64_t i = 0; i < count; ++i) {
        auto index = static_cast<zip_uint64_t>(i);
        zip_stat_t st;
        zip_stat_init(&st);
        // The valid bits tell which fields libzip filled in.
        if (zip_stat_index(zip, index, 0, &st) != 0 || !(st.valid & ZIP_STAT_NAME))
            return Fail(error, "cannot read entry " + std::to_string(i));
        std::string name = st.name;
        if (!ZipArchive::SafeEntryName(name)) return Fail(error, "unsafe entry name \"" + name + "\"");
        zip_uint8_t opsys = 0;
        zip_uint32_t attributes = 0;
        // Unix archivers keep the file mode in the upper 16 bits: 0xA1FF0000 gives 0xA1FF, whose
        // type bits 0xA000 mean a link.
        if (zip_file_get_external_attributes(zip, index, 0, &opsys, &attributes) == 0 &&
            opsys == ZIP_OPSYS_UNIX && ((attributes >> 16) & S_IFMT) == S_IFLNK)
            return Fail(error, "entry \"" + name + "\" is a symbolic link");
        bool directory = name.back() == '/';
        // Without the slash, a file "a" and a folder "a/" count as the same name.
        std::string key = directory ? name.substr(0, name.size() - 1) : name;
        if (!seen.insert(key).second) return Fail(error, "entry \"" + name + "\" is given twice");
        if (!directory) {
            // An undeclared size counts as 0 here; WriteEntry counts the real bytes.
            int64_t size = (st.valid & ZIP_STAT_SIZE) ? static_cast<int64_t>(st.size) : 0;
            if (size > limits.maxEntryBytes)
                return Fail(error, "entry \"" + name + "\" unpacks to " + std::to_string(size) + " bytes");
            total += size;
            if (total > limits.maxTotalBytes)
                return Fail(error, "the entries unpack to more than " + std::to_string(limits.maxTotalBytes) +
                                       " bytes");
        }
        out.push_back({index, std::move(name), directory});
    }
    return true;
}

// Reads the entry to its end, so that its CRC is checked, and stops at the limits whatever the
// entry's header claimed.
bool WriteEntry(zip_t* zip, const Entry& entry, const fs::path& target, const ZipLimits& limits,
                int64_t& total, std::string& error) {
    std::error_code ec;
    // An error here is not looked at, because creating the file below then fails and reports it.
    fs::create_directories(target.parent_path(), ec);
    std::unique_ptr<zip_file_t, EntryCloser> in(zip_fopen_index(zip, entry.index, 0));
    if (!in) return Fail(error, "cannot open entry \"" + entry.name + "\": " + zip_strerror(zip));
    // The "x" mode refuses an existing file. Names that differ as text can still meet at one path,
    // such as "a/b" and "a//b".
    std::unique_ptr<FILE, FileCloser> out(std::fopen(target.c_str(), "wbx"));
    if (!out) return Fail(error, "cannot create " + target.string());
    std::vector<char> buffer(64 * 1024);
    int64_t written = 0;
    for (;;) {
        // libzip compares the CRC when the data ends, so a damaged entry can show up as a negative
        // count on the last read.
        zip_int64_t n = zip_fread(in.get(), buffer.data(), buffer.size());
        if (n < 0) return Fail(error, "entry \"" + entry.name + "\": " + zip_file_strerror(in.get()));
        if (n == 0) break;
        written += n;
        total += n;
        // Tested before the write, so bytes past a limit never reach the disk.
        if (written > limits.maxEntryBytes || total > limits.maxTotalBytes)
            return Fail(error, "entry \"" + entry.name + "\" unpacks past the size limit");
        if (std::fwrite(buffer.data(), 1, static_cast<size_t>(n), out.get()) != static_cast<size_t>(n))
            return Fail(error, "cannot write " + target.string());
    }
    // Closing flushes the last buffered bytes, so a full disk may show only here. release() keeps
    // the deleter from closing the file a second time.
    if (std::fclose(out.release()) != 0) return Fail(error, "cannot write " + target.string());
    return true;
}
}  // namespace

// Walks the segments between slashes. Only a whole ".." segment is refused: "a/../b" fails, "a..b"
// passes.
bool ZipArchive::SafeEntryName(const std::string& name) {
    if (name.empty() || name[0] == '/' || name.find('\\') != std::string::npos) return false;
    if (name.find('\0') != std::string::npos) return false;
    if (name.size() >= 2 && name[1] == ':') return false;  // a drive letter
    size_t start = 0;
    while (start <= name.size()) {
        size_t end = name.find('/', start);
        if (end == std::string::npos) end = name.size();
        if (name.compare(start, end - start, "..") == 0 && end - start == 2) return false;
        // After the last segment this is size + 1, which ends the loop; a trailing slash just adds
        // an empty segment.
        start = end + 1;
    }
    return true;
}

bool ZipArchive::Extract(const std::string& archive, const std::string& folder, const ZipLimits& limits,
                         std::string& error) {
    std::error_code ec;
    fs::path target(folder);
    if (fs::exists(target, ec)) return Fail(error, folder + " already exists");
    int code = 0;
    // ZIP_CHECKCONS makes libzip run additional consistency checks on opening.
    std::unique_ptr<zip_t, ZipCloser> zip(zip_open(archive.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code));
    if (!zip) {
        zip_error_t ze;
        zip_error_init_with_code(&ze, code);
        std::string text = zip_error_strerror(&ze);
        zip_error_fini(&ze);
        return Fail(error, "cannot open " + archive + ": " + text);
    }
    std::vector<Entry> entries;
    if (!ListEntries(zip.get(), limits, entries, error)) return false;

    // A target "maps" is unpacked in "maps.unpacking" beside it; with the same parent folder, the
    // rename needs no copying.
    fs::path staging = target;
    staging += ".unpacking";
    fs::remove_all(staging, ec);  // left by a run that stopped mid-way
    // Also false when the folder is still there, so leftovers that could not be removed stop the
    // run.
    if (!fs::create_directories(staging, ec)) return Fail(error, "cannot create " + staging.string());
    int64_t total = 0;
    bool ok = true;
    // Files may come before their folder's own entry, since WriteEntry creates parent folders
    // itself.
    for (const Entry& e : entries) {
        fs::path path = staging / e.name;
        if (e.directory) {
            fs::create_directories(path, ec);
            if (ec) ok = Fail(error, "cannot create " + path.string());
        } else {
            ok = WriteEntry(zip.get(), e, path, limits, total, error);
        }
        if (!ok) break;
    }
    if (ok) {
        fs::rename(staging, target, ec);
        if (ec) ok = Fail(error, "cannot rename " + staging.string() + ": " + ec.message());
    }
    if (!ok) fs::remove_all(staging, ec);
    return ok;
}

}  // namespace engine
