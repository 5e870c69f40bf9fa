/*
 * Turns registered builder functions into live objects. The Instantiate overloads differ only in
 * which placement arguments they pass to Build, which runs the builder and then names and places
 * its root. Clone reruns that path from the template path stored on the original, so changes made
 * to the original since then are not copied, apart from its name and, without a parent, its
 * position and rotation.
 */
#include "engine/core/Templates.h"

#include <map>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace engine {
namespace {
std::map<std::string, Templates::Builder>& Registry() {
    static std::map<std::string, Templates::Builder> r;
    return r;
}

std::string LastSegment(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A null parent, position or rotation leaves what the builder set.
GameObject* Build(const std::string& path, Transform* parent, const glm::vec3* pos, const glm::quat* rot) {
    auto it = Registry().find(path);
    if (it == Registry().end()) {
        Log::Error("The template you want to instantiate is null: " + path);
        return nullptr;
    }
    World& w = World::Get();
    w.BeginBuild();
    // Copied so that the builder may replace or clear its own registration while it runs.
    auto builder = it->second;
    GameObject* root = builder();
    // A null root skips the setup, but EndBuild must still match BeginBuild.
    if (root) {
        root->SetName(LastSegment(path) + "(Clone)");
        root->SetTemplatePath(path);
        Transform* t = root->GetTransform();
        if (parent) t->SetParent(parent, false);
        if (pos) t->SetPosition(*pos);
        if (rot) t->SetRotation(*rot);
    }
    w.EndBuild();
    return root;
}
}  // namespace

void Templates::Clear() { Registry().clear(); }

void Templates::Register(const std::string& path, Builder builder) { Registry()[path] = std::move(builder); }
bool Templates::Has(const std::string& path) { return Registry().count(path) > 0; }

GameObject* Templates::Instantiate(const std::string& path) { return Build(path, nullptr, nullptr, nullptr); }
GameObject* Templates::Instantiate(const std::string& path, const glm::vec3& position,
                                   const glm::quat& rotation) {
    return Build(path, nullptr, &position, &rotation);
}
GameObject* Templates::Instantiate(const std::string& path, Transform* parent) {
    return Build(path, parent, nullptr, nullptr);
}

GameObject* Templates::Clone(const GameObject* original, Transform* parent) {
    if (!original || original->TemplatePath().empty()) {
        Log::Error("only objects made from a template can be copied");
        return nullptr;
    }
    GameObject* copy = Build(original->TemplatePath(), parent, nullptr, nullptr);
    if (copy) {
        // Replaces the name from Build: a copy of "UIShopPanel(Clone)" becomes
        // "UIShopPanel(Clone)(Clone)".
        copy->SetName(original->Name() + "(Clone)");
        if (!parent) {
            copy->GetTransform()->SetPosition(original->GetTransform()->Position());
            copy->GetTransform()->SetRotation(original->GetTransform()->Rotation());
        }
    }
    return copy;
}

}  // namespace engine
