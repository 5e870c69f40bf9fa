// TemplateAsset: a template of the resource store, known by its path ("Prefabs/Enemy/luren1").
// Empty when the store has no such template. Copies are made through engine::Templates.
#pragma once
#include <string>

#include "engine/core/Templates.h"

struct TemplateAsset {
    std::string path;

    explicit operator bool() const { return !path.empty(); }
    bool operator==(const TemplateAsset&) const = default;

    // A copy at the template's own place, in the current scene; nullptr when empty.
    engine::GameObject* Instantiate() const {
        return path.empty() ? nullptr : engine::Templates::Instantiate(path);
    }
    // A copy under `parent`, keeping the template's local layout.
    engine::GameObject* Instantiate(engine::Transform* parent) const {
        return path.empty() ? nullptr : engine::Templates::Instantiate(path, parent);
    }
};
