// Whole-file reads and writes. Writes are atomic: a temporary file in the same folder is
// written, flushed to disk and renamed over the target, so a crash leaves the old or the new
// content, never a torn one.
#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Files {
public:
    // The whole content, or nothing when the file cannot be opened.
    static std::optional<std::string> Read(const std::string& path);
    // Replaces the file's content; false (and the old file untouched) on any failure.
    static bool WriteAtomic(const std::string& path, std::string_view content);
    static bool Exists(const std::string& path);  // a regular file
    static bool DirectoryExists(const std::string& path);
    // Creates the folder and its missing parents; true when it exists afterwards.
    static bool CreateDirectories(const std::string& path);
    // Renames `from` to `to`, replacing `to` when it exists.
    static bool Move(const std::string& from, const std::string& to);
    // Removes the temporary files that writes of `path` left behind when the process was killed
    // between creating one and the rename. Returns how many went.
    static int RemoveStaleTemporaries(const std::string& path);
    // Moves `path` to `path.bad`, or to the first free of `path.bad.1` .. `path.bad.(keep-1)`; when
    // all are taken the oldest (`path.bad`) is dropped and the others move down one, so an earlier
    // copy is never overwritten. The name it went to, or nothing when it could not be moved.
    static std::optional<std::string> SetAside(const std::string& path, int keep = 5);
};

}  // namespace engine
