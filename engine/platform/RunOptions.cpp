#include "engine/platform/RunOptions.h"

#include <charconv>
#include <cstdio>
#include <iostream>

#include "engine/core/Application.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"

namespace engine {
namespace {
template <class T>
bool ParseNumber(const std::string& s, T& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}
bool ParseDouble(const std::string& s, double& out) {
    try {
        size_t used = 0;
        out = std::stod(s, &used);
        return used == s.size();
    } catch (...) {
        return false;
    }
}
}  // namespace

std::string RunUsage(const char* program) {
    return std::string("usage: ") + program +
           " [--headless] [--frames N] [--seconds S] [--seed N] [--data-dir DIR] [--settings FILE]\n"
           "       [--window WxH] [--fullscreen] [--screenshot FILE.png] [--scene NAME]\n";
}

bool ParseRunOptions(int argc, char** argv, RunOptions& o, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&](std::string& v) {
            if (i + 1 >= argc) {
                error = "missing value for " + a;
                return false;
            }
            v = argv[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--fullscreen") {
            o.fullscreen = true;
        } else if (a == "--frames") {
            int64_t n;
            if (!value(v) || !ParseNumber(v, n) || n < 0) return error = error.empty() ? "bad --frames: " + v : error, false;
            o.frames = n;
        } else if (a == "--seconds") {
            double s;
            if (!value(v) || !ParseDouble(v, s) || s < 0) return error = error.empty() ? "bad --seconds: " + v : error, false;
            o.seconds = s;
        } else if (a == "--seed") {
            uint64_t n;
            if (!value(v) || !ParseNumber(v, n)) return error = error.empty() ? "bad --seed: " + v : error, false;
            o.seed = n;
        } else if (a == "--data-dir") {
            if (!value(o.dataDir)) return false;
        } else if (a == "--settings") {
            if (!value(o.settingsFile)) return false;
        } else if (a == "--screenshot") {
            if (!value(o.screenshot)) return false;
        } else if (a == "--scene") {
            if (!value(o.firstScene)) return false;
        } else if (a == "--window") {
            if (!value(v)) return false;
            size_t x = v.find('x');
            if (x == std::string::npos || !ParseNumber(v.substr(0, x), o.windowWidth) ||
                !ParseNumber(v.substr(x + 1), o.windowHeight) || o.windowWidth <= 0 || o.windowHeight <= 0) {
                error = "bad --window (expected WxH): " + v;
                return false;
            }
        } else {
            error = "unknown option: " + a;
            return false;
        }
    }
    return true;
}

void PrepareRun(const RunOptions& o) {
    if (!o.dataDir.empty()) Application::SetPersistentDataPath(o.dataDir);
    Application::LoadSettings(o.settingsFile);
    Application::SetHeadless(o.headless);
    if (o.seed) Random::Seed(*o.seed);
    SceneManager::AddSceneChangedListener([](const std::string& name) {
        std::cout << "scene: " << name << std::endl;
    });
}

int RunHeadless(const RunOptions& o) {
    World& w = World::Get();
    double elapsed = 0;
    for (int64_t frame = 0;; ++frame) {
        if (o.frames && frame >= *o.frames) break;
        if (o.seconds && elapsed + 1e-9 >= *o.seconds) break;
        if (Application::QuitRequested()) break;
        w.Frame(o.frameDelta);
        elapsed += o.frameDelta;
    }
    w.Quit();
    return 0;
}

}  // namespace engine
