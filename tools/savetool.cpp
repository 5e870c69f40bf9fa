// savetool: reads and writes save files through the game's own save code, so that tests and
// scripted runs can start from a prepared record and check it afterwards.
//   savetool [--settings FILE] decode SAVE          prints the record as JSON
//   savetool [--settings FILE] encode JSON SAVE     writes the record in JSON (a file, "-" for
//                                                   standard input) as a save file
// The key text is the settings' (`save.keyText`), with `--settings` over the defaults.
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "foundation/IOHelper.h"
#include "foundation/SaveData.h"

namespace {
int Usage(const char* program) {
    std::cerr << "usage: " << program << " [--settings FILE] decode SAVE\n"
              << "       " << program << " [--settings FILE] encode JSON SAVE\n";
    return 2;
}

bool ReadAll(const std::string& path, std::string& out) {
    std::stringstream text;
    if (path == "-") {
        text << std::cin.rdbuf();
    } else {
        std::ifstream f(path, std::ios::binary);
        if (!f) return false;
        text << f.rdbuf();
    }
    out = text.str();
    return true;
}
}  // namespace

int main(int argc, char** argv) {
    std::string settings;
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--settings") {
            if (i + 1 >= argc) return Usage(argv[0]);
            settings = argv[++i];
        } else {
            args.push_back(a);
        }
    }
    engine::Application::LoadSettings(settings);

    if (args.size() == 2 && args[0] == "decode") {
        std::string error;
        auto record = IOHelper::GetData<SaveData>(args[1], &error);
        if (!record) {
            std::cerr << "cannot read " << args[1] << ": " << error << "\n";
            return 1;
        }
        std::cout << record->ToJson().dump(2) << "\n";
        return 0;
    }
    if (args.size() == 3 && args[0] == "encode") {
        std::string text, error;
        if (!ReadAll(args[1], text)) {
            std::cerr << "cannot read " << args[1] << "\n";
            return 1;
        }
        auto record = IOHelper::DeserializeObject<SaveData>(text, &error);
        if (!record) {
            std::cerr << args[1] << " is not a save record: " << error << "\n";
            return 1;
        }
        if (!IOHelper::SetData(args[2], *record)) {
            std::cerr << "cannot write " << args[2] << "\n";
            return 1;
        }
        return 0;
    }
    return Usage(argv[0]);
}
