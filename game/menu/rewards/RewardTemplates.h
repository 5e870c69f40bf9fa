// The reward screens' panel templates: the prize pop-up and the draws.
#pragma once
#include <string>

namespace engine {
class GameObject;
class Text;
}  // namespace engine

void RegisterRewardTemplates();

// Where a won prize is shown, on the pop-up and on the wheel alike: a hidden "ShowPanel" over the
// screen with the light, the card (its item, name and count), the money and gold pictures and the
// count label. The card's back and the item's first picture are each screen's own.
struct PrizeReveal {
    engine::GameObject* ShowPanel = nullptr;
    engine::GameObject* Light = nullptr;
    engine::GameObject* Card = nullptr;
    engine::GameObject* Money = nullptr;
    engine::GameObject* Gold = nullptr;
    engine::Text* text_Num = nullptr;
};
PrizeReveal BuildPrizeReveal(engine::GameObject* root, const std::string& cardBack,
                             const std::string& itemSprite);

// Builds the block under `root` and points the panel's fields of the same names at it.
template <class Panel>
void BuildPrizeReveal(Panel* p, engine::GameObject* root, const std::string& cardBack,
                      const std::string& itemSprite) {
    const PrizeReveal r = BuildPrizeReveal(root, cardBack, itemSprite);
    p->ShowPanel = r.ShowPanel;
    p->Light = r.Light;
    p->Card = r.Card;
    p->Money = r.Money;
    p->Gold = r.Gold;
    p->text_Num = r.text_Num;
}
