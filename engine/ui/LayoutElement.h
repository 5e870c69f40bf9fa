// LayoutElement: overrides the sizes a layout group or size fitter reads from an object; a
// negative value leaves that size to the object's own content. ignoreLayout takes the object
// out of its parent's layout group.
#pragma once
#include "engine/core/Component.h"

namespace engine {

class LayoutElement : public Component {
public:
    LayoutElement() { ++live_; }
    ~LayoutElement() override { --live_; }
    // How many exist: layout skips looking for them while there are none.
    static int LiveCount() { return live_; }

    bool ignoreLayout = false;
    float minWidth = -1, minHeight = -1;
    float preferredWidth = -1, preferredHeight = -1;
    float flexibleWidth = -1, flexibleHeight = -1;

private:
    static inline int live_ = 0;
};

}  // namespace engine
