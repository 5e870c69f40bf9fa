/*
 * Works out the size a rectangle asks for along one axis, and which children a layout places. The
 * rectangle's own content is asked first, then an enabled layout element overrides single values,
 * and last the preferred size is raised to the minimum.
 */
#include "engine/ui/LayoutUtility.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

LayoutSizes LayoutUtility::Sizes(const RectTransform* rect, int axis) {
    LayoutSizes s;
    const GameObject* go = rect->GetGameObject();
    // An enabled group speaks for the whole rectangle: a text or image on the same object then
    // counts for nothing.
    if (auto* g = go->GetComponent<LayoutGroup>(); g && g->Enabled()) {
        s = g->CalculateLayout(axis);
    } else {
        if (auto* t = go->GetComponent<Text>(); t && t->Enabled())
            s.preferred = std::max(s.preferred, axis == 0 ? t->PreferredWidth() : t->PreferredHeight());
        if (auto* i = go->GetComponent<Image>();
            i && i->Enabled() && i->GetSprite() &&
            (i->type == Image::Type::Simple || i->type == Image::Type::Filled))
            s.preferred = std::max(
                s.preferred, static_cast<float>(axis == 0 ? i->GetSprite()->width : i->GetSprite()->height));
    }
    if (auto* e = LayoutElement::LiveCount() ? go->GetComponent<LayoutElement>() : nullptr;
        e && e->Enabled()) {
        float min = axis == 0 ? e->minWidth : e->minHeight;
        float pref = axis == 0 ? e->preferredWidth : e->preferredHeight;
        float flex = axis == 0 ? e->flexibleWidth : e->flexibleHeight;
        // A negative field means not set, so 0 does override. With a text 80 wide, preferredWidth
        // 50 gives 50 and -1 leaves 80; with minWidth 60 the 50 ends up as 60.
        if (min >= 0) s.min = min;
        if (pref >= 0) s.preferred = pref;
        if (flex >= 0) s.flexible = flex;
    }
    s.preferred = std::max(s.preferred, s.min);
    return s;
}

std::vector<RectTransform*> LayoutUtility::LayoutChildren(const RectTransform* rect) {
    std::vector<RectTransform*> out;
    for (Transform* c : rect->GetTransform()->Children()) {
        GameObject* go = c->GetGameObject();
        if (!go->ActiveInHierarchy()) continue;
        auto* r = go->GetComponent<RectTransform>();
        if (!r) continue;
        if (LayoutElement::LiveCount() == 0) {
            out.push_back(r);
            continue;
        }
        // The ignoreLayout of a disabled element has no effect: the child still takes part.
        if (auto* e = go->GetComponent<LayoutElement>(); e && e->Enabled() && e->ignoreLayout) continue;
        out.push_back(r);
    }
    return out;
}

}  // namespace engine
