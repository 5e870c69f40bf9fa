/*
 * Maps a name to a path under the persistent data folder and reads or writes the whole file there.
 * Read and Save both ask PathOf first, so a refused name is logged, touches no file and comes back
 * as nothing or false.
 */
#include "foundation/Archive.h"

#include <filesystem>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/io/Files.h"

namespace brisvel {

std::optional<std::string> Archive::PathOf(const std::string& name) {
    std::filesystem::path p(name);
    // On Windows "C:x" counts as relative although it names a drive, hence the separate root name
    // test.
    bool safe = !name.empty() && p.is_relative() && !p.has_root_name();
    // Compared part by part: "a..b" passes, "a/../b" is refused.
    for (const auto& part : p) safe = safe && part != "..";
    if (!safe) {
        engine::Log::Error("archive name refused: " + name);
        return std::nullopt;
    }
    return engine::Application::PersistentDataPath() + "/" + name;
}

std::optional<std::string> Archive::Read(const std::string& name) {
    auto path = PathOf(name);
    if (!path || !engine::Files::Exists(*path)) return std::nullopt;
    return engine::Files::Read(*path);
}

bool Archive::Save(const std::string& name, const std::string& bytes) {
    auto path = PathOf(name);
    return path && engine::Files::WriteAtomic(*path, bytes);
}

}  // namespace brisvel
