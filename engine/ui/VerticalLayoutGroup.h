// VerticalLayoutGroup: children one below the other from the top.
#pragma once
#include "engine/ui/LayoutGroup.h"

namespace engine {

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
};

}  // namespace engine
