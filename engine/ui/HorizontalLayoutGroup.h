// HorizontalLayoutGroup: children side by side from the left.
#pragma once
#include "engine/ui/LayoutGroup.h"

namespace engine {

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
};

}  // namespace engine
