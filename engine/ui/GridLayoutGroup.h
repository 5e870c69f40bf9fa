// GridLayoutGroup: children in cells of one size, filled row by row (or column by column) from
// a start corner; the column or row count is free or fixed.
#pragma once
#include <glm/glm.hpp>

#include "engine/ui/LayoutGroup.h"

namespace engine {

class GridLayoutGroup : public LayoutGroup {
public:
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class Axis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };
    glm::vec2 cellSize{100.f, 100.f};
    glm::vec2 spacing{0.f, 0.f};
    Corner startCorner = Corner::UpperLeft;
    Axis startAxis = Axis::Horizontal;
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    LayoutSizes CalculateLayout(int axis) const override;
    void SetLayout(int axis) override;
    // Columns and rows for `count` children in the group's current width.
    glm::ivec2 GridSize(int count) const;
};

}  // namespace engine
