// RunExe: runs a command line the way the end-to-end tests drive the real executable (and its
// tools), and reads back the data folder a run leaves.
#pragma once
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>

#include "engine/io/Files.h"

// Standard output of `cmd`, run by the shell; `code` gets its exit code, or -1 when it could not
// start or did not exit normally (so 0 means it ran and exited with 0).
inline std::string RunCommand(const std::string& cmd, int* code = nullptr) {
    FILE* p = ::popen(cmd.c_str(), "r");
    std::string out;
    char buf[512];
    while (p && std::fgets(buf, sizeof buf, p)) out += buf;
    const int rc = p ? ::pclose(p) : -1;
    if (code) *code = rc != -1 && WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
    return out;
}

// Every regular file below `dir`, by its path relative to `dir`.
inline std::map<std::string, std::string> ReadFolder(const std::filesystem::path& dir) {
    std::map<std::string, std::string> files;
    for (const auto& e : std::filesystem::recursive_directory_iterator(dir))
        if (e.is_regular_file())
            files[std::filesystem::relative(e.path(), dir).string()] =
                engine::Files::Read(e.path().string()).value_or("");
    return files;
}

// What one run printed and the files it left in its data folder.
struct RunOutcome {
    int code = -1;
    std::string out;
    std::map<std::string, std::string> files;  // data folder contents by relative path
};

// Two runs printed the same bytes and left the same files, each file named where it differs.
inline void ExpectSameRun(const RunOutcome& a, const RunOutcome& b) {
    EXPECT_EQ(a.out, b.out);
    ASSERT_EQ(a.files.size(), b.files.size());
    for (auto& [path, bytes] : a.files) {
        auto it = b.files.find(path);
        ASSERT_NE(it, b.files.end()) << path;
        EXPECT_TRUE(it->second == bytes) << path << " differs";
    }
}
