/*
 * Builds the thumbnail template and ties an instance to its game. Everything but the root starts
 * hidden: GifInit enables the button, while CrossPrefab shows the icon and moves the marker.
 */
#include "services/CrossGifItem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/ui/UIFactory.h"

namespace {
constexpr glm::vec2 kSize{150.f, 150.f};
}

void CrossGifItem::GifInit(const CrossPackageNeed& record) {
    crossPackageNeed = record;
    if (engine::Button* b = btn_Click.Get()) b->GetGameObject()->SetActive(true);
}

void CrossGifItem::RegisterTemplate() {
    engine::Templates::Register("Cross/GifItem", [] {
        using engine::UIFactory;
        engine::GameObject* root = UIFactory::CreateRect("GifItem", nullptr, kSize);
        auto* item = root->AddComponent<CrossGifItem>();
        // At 162 by 162 behind a 150 by 150 icon, the marker shows as a rim 6 units wide.
        engine::Image* select =
            UIFactory::CreateImage("Select", root, kSize + glm::vec2(12.f), {0, 0}, {1.f, 0.85f, 0.2f, 1.f});
        select->GetGameObject()->SetActive(false);
        engine::Image* icon = UIFactory::CreateImage("Icon", root, kSize, {0, 0}, {1, 1, 1, 1});
        icon->GetGameObject()->SetActive(false);
        engine::Button* button = UIFactory::CreateButton("btn_Click", root, "", kSize);
        // Fully transparent, so the button covers the icon without hiding it.
        button->GetGameObject()->GetComponent<engine::Image>()->SetColor({1, 1, 1, 0});
        // CrossPrefab::MakeThumbnails takes an inactive button to mean that the item still needs
        // its game and its listener.
        button->GetGameObject()->SetActive(false);
        item->btn_Click = button;
        item->Icon = icon;
        item->Select = select;
        return root;
    });
}
