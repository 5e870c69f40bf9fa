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
};

}  // namespace engine
