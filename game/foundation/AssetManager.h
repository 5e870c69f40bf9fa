// AssetManager: loads assets of the resource store by path. Every getter of ResourceMananger
// goes through it. A missing asset yields an empty result.
#pragma once
#include <memory>
#include <string>
#include <type_traits>

#include "engine/core/Templates.h"
#include "engine/resources/Resources.h"
#include "foundation/TemplateAsset.h"

class AssetManager {
public:
    // T is engine::Sprite, engine::AudioClip (shared pointers back) or TemplateAsset.
    template <class T>
    static auto LoadAssetsFormResource(const std::string& path) {
        if constexpr (std::is_same_v<T, engine::Sprite>) {
            return engine::Resources::LoadSprite(path);
        } else if constexpr (std::is_same_v<T, engine::AudioClip>) {
            return engine::Resources::LoadAudioClip(path);
        } else {
            static_assert(std::is_same_v<T, TemplateAsset>, "no loader for this asset type");
            return engine::Templates::Has(path) ? TemplateAsset{path} : TemplateAsset{};
        }
    }
};
