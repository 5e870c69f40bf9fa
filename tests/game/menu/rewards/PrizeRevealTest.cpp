/*
 * Builds the prize pop-up and the prize wheel from their templates and checks that both contain
 * the same block for showing a won prize. The block of each panel is turned into lines of text,
 * one for each object and component, and the two lists are compared line by line. Exactly two
 * lines may differ, the card's back and the item's first picture. After that the fields of both
 * panels are checked to point into their own block. The comparison depends on both trees being
 * walked in the same order.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/core/Templates.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/menu/progression/ProgressionFixture.h"
#include "menu/rewards/UIGetPrizePanel.h"
#include "menu/rewards/UIPrizePanel.h"

namespace {

std::string Num(float v) {
    char b[32];
    // %g keeps six significant digits and drops trailing zeros, so float noise beyond that does
    // not count as a difference.
    std::snprintf(b, sizeof b, "%g", v);
    return b;
}
std::string Vec(glm::vec2 v) { return Num(v.x) + "," + Num(v.y); }
std::string Vec(glm::vec3 v) { return Num(v.x) + "," + Num(v.y) + "," + Num(v.z); }
std::string Vec(glm::vec4 v) { return Num(v.x) + "," + Num(v.y) + "," + Num(v.z) + "," + Num(v.w); }

// One line a component, each naming its object's path, so two trees compare line by line.
void Describe(engine::GameObject* go, const std::string& path, std::vector<std::string>& out) {
    // An object's own line comes before its components and children, and children follow in
    // sibling order. This fixed order is what lets the test compare by index and expect the card
    // before its item.
    out.push_back(path + (go->ActiveSelf() ? " on" : " off") + " layer " + std::to_string(go->Layer()));
    for (const auto& c : go->Components()) {
        // The type name depends on the compiler, which does no harm because it is compared only
        // with names from the same build.
        std::string line = path + " " + typeid(*c).name();
        // The casts are separate checks rather than an either-or, so a component that is several
        // of these types adds a part for each.
        if (auto* r = dynamic_cast<engine::RectTransform*>(c.get()))
            line += " anchors " + Vec(r->AnchorMin()) + " " + Vec(r->AnchorMax()) + " pivot " +
                    Vec(r->Pivot()) + " size " + Vec(r->SizeDelta()) + " at " + Vec(r->AnchoredPosition());
        if (auto* t = dynamic_cast<engine::Transform*>(c.get()))
            line += " local " + Vec(t->LocalPosition()) + " turn " + Vec(t->LocalEulerAngles()) + " scale " +
                    Vec(t->LocalScale());
        if (auto* g = dynamic_cast<engine::Graphic*>(c.get()))
            line += " colour " + Vec(g->Color()) + (g->RaycastTarget() ? " hit" : " nohit");
        // An image without a sprite is written as a dash, so an empty picture can be compared like
        // any other.
        if (auto* i = dynamic_cast<engine::Image*>(c.get()))
            line += " sprite " + (i->GetSprite() ? i->GetSprite()->path : std::string("-")) + " type " +
                    std::to_string(static_cast<int>(i->type));
        if (auto* t = dynamic_cast<engine::Text*>(c.get()))
            line += " text '" + t->GetText() + "' size " + std::to_string(t->fontSize) + " align " +
                    std::to_string(static_cast<int>(t->alignment));
        out.push_back(line);
    }
    engine::Transform* t = go->GetTransform();
    for (int i = 0; i < t->ChildCount(); ++i) {
        engine::GameObject* child = t->GetChild(i)->GetGameObject();
        Describe(child, path + "/" + child->Name(), out);
    }
}

std::vector<std::string> Describe(engine::GameObject* go) {
    std::vector<std::string> out;
    // Paths start at the object's own name and not at its panel, so blocks from different panels
    // can give equal lines.
    Describe(go, go->Name(), out);
    return out;
}

engine::GameObject* Find(engine::GameObject* root, const std::string& path) {
    // A path that leads nowhere gives null, so the checks can report the missing part by name.
    engine::Transform* t = root->GetTransform()->Find(path);
    return t ? t->GetGameObject() : nullptr;
}

}  // namespace

class PrizeRevealTest : public ProgressionFixture {};

// The pop-up and the wheel show a won prize in the same block; only the card's back and the
// item's first picture tell them apart, and each panel's fields point into its own block.
TEST_F(PrizeRevealTest, ThePopUpAndTheWheelBuildTheSameRevealBlock) {
    Enter();
    engine::GameObject* popup =
        engine::Templates::Instantiate("Prefabs/UIPanelType/UIGetPrizePanel", nullptr);
    engine::GameObject* wheel = engine::Templates::Instantiate("Prefabs/UIPanelType/UIPrizePanel", nullptr);
    // Both must exist before their children are searched, as Find() uses its root without a check.
    ASSERT_NE(popup, nullptr);
    ASSERT_NE(wheel, nullptr);
    engine::GameObject* popupShow = Find(popup, "ShowPanel");
    engine::GameObject* wheelShow = Find(wheel, "ShowPanel");
    ASSERT_NE(popupShow, nullptr);
    ASSERT_NE(wheelShow, nullptr);

    const std::vector<std::string> a = Describe(popupShow), b = Describe(wheelShow);
    // Has to stop the test on a mismatch, because the loop below reads both lists with one index.
    ASSERT_EQ(a.size(), b.size());
    std::vector<std::string> onlyPopup, onlyWheel;
    // Differing lines are stored in pairs, so the two lists have the same length and the size
    // check below covers both.
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i]) onlyPopup.push_back(a[i]), onlyWheel.push_back(b[i]);
    ASSERT_EQ(onlyPopup.size(), 2u);
    // Finding the text at position 0 means the line starts with it. The space at the end matters:
    // without it, lines for ShowPanel/Card/Item would match too.
    EXPECT_EQ(onlyPopup[0].rfind("ShowPanel/Card ", 0), 0u) << onlyPopup[0];
    EXPECT_NE(onlyPopup[0].find("sprite Prefabs/CardBack/Skill "), std::string::npos) << onlyPopup[0];
    EXPECT_NE(onlyWheel[0].find("sprite Prefabs/CardBack/Star2 "), std::string::npos) << onlyWheel[0];
    EXPECT_EQ(onlyPopup[1].rfind("ShowPanel/Card/Item ", 0), 0u) << onlyPopup[1];
    // The space after the 1 keeps icons such as 10 or 12 from matching.
    EXPECT_NE(onlyPopup[1].find("sprite Prefabs/WeaponIcon/1 "), std::string::npos) << onlyPopup[1];
    EXPECT_NE(onlyWheel[1].find("sprite - "), std::string::npos) << onlyWheel[1];
    // Both blocks hold a hidden light, card, money, gold and count label.
    for (const char* part :
         {"Light", "Card", "Card/Item", "Card/Name", "Card/Num", "Money", "Gold", "text_Num"})
        EXPECT_NE(Find(popupShow, part), nullptr) << part;
    // The block starts switched off in the template, so no prize shows before one is won.
    EXPECT_FALSE(popupShow->ActiveSelf());

    auto* p = popup->GetComponent<UIGetPrizePanel>();
    auto* w = wheel->GetComponent<UIPrizePanel>();
    ASSERT_NE(p, nullptr);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(p->ShowPanel.Get(), popupShow);
    EXPECT_EQ(w->ShowPanel.Get(), wheelShow);
    for (const char* part : {"Light", "Card", "Money", "Gold"}) {
        const std::string name = part;
        // A generic lambda, because the two panels are different classes with fields of the same
        // names. A name it does not know falls through to Gold, so the list above must hold just
        // these four.
        auto field = [&](auto* panel) {
            return name == "Light"   ? panel->Light.Get()
                   : name == "Card"  ? panel->Card.Get()
                   : name == "Money" ? panel->Money.Get()
                                     : panel->Gold.Get();
        };
        // Compares object identity, not names, so a field pointing at a part with the same name in
        // the other panel would fail.
        EXPECT_EQ(field(p), Find(popupShow, part)) << part;
        EXPECT_EQ(field(w), Find(wheelShow, part)) << part;
    }
    ASSERT_NE(p->text_Num, nullptr);
    ASSERT_NE(w->text_Num, nullptr);
    EXPECT_EQ(p->text_Num->GetGameObject(), Find(popupShow, "text_Num"));
    EXPECT_EQ(w->text_Num->GetGameObject(), Find(wheelShow, "text_Num"));
}
