/*
 * Passes the record's file work to the engine's file functions and turns a failed read into a
 * reason that the caller can log.
 */
#include "services/CrossIOHelper.h"

#include "engine/io/Files.h"

bool CrossIOHelper::IsFileExists(const std::string& fileName) { return engine::Files::Exists(fileName); }
bool CrossIOHelper::IsDirectoryExists(const std::string& folder) {
    return engine::Files::DirectoryExists(folder);
}
bool CrossIOHelper::CreateDirectory(const std::string& folder) {
    return engine::Files::CreateDirectories(folder);
}

bool CrossIOHelper::WriteText(const std::string& fileName, const std::string& text) {
    return engine::Files::WriteAtomic(fileName, text);
}

std::optional<std::string> CrossIOHelper::ReadText(const std::string& fileName, std::string* error) {
    auto text = engine::Files::Read(fileName);
    // Existence is checked only after the read fails, to tell a missing file from an unreadable
    // one.
    if (!text) {
        if (error) *error = engine::Files::Exists(fileName) ? "unreadable" : "missing";
        return std::nullopt;
    }
    // An empty file counts as a failure, so it never reaches the parser.
    if (text->empty()) {
        if (error) *error = "empty";
        return std::nullopt;
    }
    return text;
}
