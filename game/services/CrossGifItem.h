// CrossGifItem: one thumbnail of the house ad: a promoted game's frames cycling in its icon, a
// marker when it is the game shown, and a button that shows the game.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "services/CrossPackageNeed.h"

class CrossGifItem : public engine::Component {
public:
    // The template "Cross/GifItem", its button inactive.
    static void RegisterTemplate();

    engine::Ref<engine::Button> btn_Click;
    engine::Ref<engine::Image> Icon;
    engine::Ref<engine::Image> Select;
    CrossPackageNeed crossPackageNeed;

    // Stores the game and activates the button.
    void GifInit(const CrossPackageNeed& record);
    engine::Button* MyButton() const { return btn_Click.Get(); }
    engine::Image* MyIcon() const { return Icon.Get(); }
    engine::Image* MySelect() const { return Select.Get(); }
};
