/*
 * Reads and replaces whole files and manages the extra files this leaves beside them. WriteAtomic
 * fills a temporary file in the target's directory and renames it over the target, so a reader
 * finds the old content or the new, not a mix. RemoveStaleTemporaries finds leftovers of
 * interrupted writes by the same name prefix. SetAside keeps a limited number of older copies
 * under numbered names.
 */
#include "engine/io/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace engine {
namespace fs = std::filesystem;
namespace {
// Temporary files of a write of `target` are named this followed by six characters (mkstemp).
std::string TemporaryPrefix(const fs::path& target) { return "." + target.filename().string() + "."; }
}  // namespace

std::optional<std::string> Files::Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    // For an empty file this sets the fail bit on `ss`, not on `in`, so the result is an empty
    // string and not a failure.
    ss << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return std::move(ss).str();
}

bool Files::WriteAtomic(const std::string& path, std::string_view content) {
    fs::path target(path);
    fs::path dir = target.parent_path().empty() ? fs::path(".") : target.parent_path();
    // In the same directory because rename cannot cross file systems. mkstemp replaces the six X
    // characters in place, so `tmpl` then holds the real name.
    std::string tmpl = (dir / (TemporaryPrefix(target) + "XXXXXX")).string();
    int fd = ::mkstemp(tmpl.data());
    if (fd < 0) return false;
    bool ok = true;
    const char* p = content.data();
    size_t left = content.size();
    // One write may take fewer bytes than asked, so the loop goes on from where it stopped; an
    // interrupted call is repeated.
    while (ok && left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0)
            ok = false;
        else {
            p += n;
            left -= static_cast<size_t>(n);
        }
    }
    // mkstemp makes the file owner-only; give it the usual mode of a new file.
    ok = ok && ::fchmod(fd, 0644) == 0;
    // The data has to reach the disk before the rename, or a crash could leave the target's name
    // on an incomplete file.
    ok = ok && ::fsync(fd) == 0;
    // close stands on the left so that it runs after an earlier failure too and the descriptor is
    // released.
    ok = (::close(fd) == 0) && ok;
    ok = ok && std::rename(tmpl.c_str(), path.c_str()) == 0;
    if (!ok) {
        ::unlink(tmpl.c_str());
        return false;
    }
    // Make the rename itself durable.
    if (int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY); dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    // The directory sync does not affect the result, as the new content is already in place.
    return true;
}

bool Files::Exists(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

bool Files::DirectoryExists(const std::string& path) {
    std::error_code ec;
    return fs::is_directory(path, ec);
}

bool Files::CreateDirectories(const std::string& path) {
    std::error_code ec;
    fs::create_directories(path, ec);
    // Asks for the final state because create_directories also returns false when the directory
    // was already there.
    return fs::is_directory(path, ec);
}

// An existing file at `to` is replaced; a move to another file system fails.
bool Files::Move(const std::string& from, const std::string& to) {
    return std::rename(from.c_str(), to.c_str()) == 0;
}

// Call it while no write of the same target is running, since that write's temporary file matches
// as well. A missing directory gives 0.
int Files::RemoveStaleTemporaries(const std::string& path) {
    fs::path target(path);
    fs::path dir = target.parent_path().empty() ? fs::path(".") : target.parent_path();
    const std::string prefix = TemporaryPrefix(target);
    int removed = 0;
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        std::string name = it->path().filename().string();
        // The exact length keeps out other targets: for "a.dat", ".a.dat.k3X9bQ" matches but
        // ".a.dat.old.k3X9bQ" does not.
        if (name.size() == prefix.size() + 6 && name.compare(0, prefix.size(), prefix) == 0 &&
            it->is_regular_file(ec) && fs::remove(it->path(), ec))
            ++removed;
    }
    return removed;
}

// The names run ".bad", ".bad.1", ".bad.2" from oldest to newest, and the first free one is used.
std::optional<std::string> Files::SetAside(const std::string& path, int keep) {
    auto name = [&](int i) { return path + ".bad" + (i == 0 ? "" : "." + std::to_string(i)); };
    std::error_code ec;
    if (!fs::exists(path, ec)) return std::nullopt;  // before anything is moved or dropped
    int slot = 0;
    while (slot < keep && fs::exists(name(slot), ec)) ++slot;
    if (slot >= keep) {
        // Full: drop the oldest and move the rest down one, freeing the newest name.
        slot = keep - 1;
        fs::remove(name(0), ec);
        // Goes upward so each name is free before it is filled. With `keep` 3, ".bad.1" becomes
        // ".bad", ".bad.2" becomes ".bad.1", and the new file takes ".bad.2".
        for (int i = 1; i < keep; ++i)
            if (!Move(name(i), name(i - 1))) return std::nullopt;
    }
    if (!Move(path, name(slot))) return std::nullopt;
    return name(slot);
}

}  // namespace engine
