// brisvel::Archive: whole-file bytes under the data folder by name. Nothing in the game uses it.
#pragma once
#include <optional>
#include <string>

namespace brisvel {

class Archive {
public:
    // The content of <data folder>/<name>, or nothing when there is no such file.
    static std::optional<std::string> Read(const std::string& name);
    // Makes `bytes` the whole content of <data folder>/<name>.
    static bool Save(const std::string& name, const std::string& bytes);

private:
    // Nothing for a name that would leave the data folder (absolute, "..", empty).
    static std::optional<std::string> PathOf(const std::string& name);
};

}  // namespace brisvel
