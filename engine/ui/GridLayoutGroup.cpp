/*
 * Lays children out in cells of one size. CalculateLayout derives width from the constraint and
 * child count alone, but height goes through GridSize, which in flexible mode reads the
 * rectangle's current width, so widths must be set before heights are asked for. SetLayout works
 * out the grid again and places the children along one axis per call.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransform.h"

namespace engine {
namespace {
int CeilDiv(int a, int b) { return b <= 0 ? 0 : (a + b - 1) / b; }
}  // namespace

glm::ivec2 GridLayoutGroup::GridSize(int count) const {
    int cols = 1;
    if (constraint == Constraint::FixedColumnCount) {
        cols = std::max(1, constraintCount);
    } else if (constraint == Constraint::FixedRowCount) {
        cols = std::max(1, CeilDiv(count, std::max(1, constraintCount)));
    } else {
        float width = Rect()->Rect().width - PaddingAlong(0);
        // N columns need only N-1 gaps, so one spacing is added to the width: 430 wide with cells
        // of 100 and gaps of 10 gives 440 / 110 = 4. The 0.001 keeps an exact fit from rounding
        // down a column.
        cols = std::max(
            1, static_cast<int>(std::floor((width + spacing.x + 0.001f) / (cellSize.x + spacing.x))));
    }
    int rows = constraint == Constraint::FixedRowCount ? std::max(1, constraintCount)
                                                       : std::max(1, CeilDiv(count, cols));
    return {cols, rows};
}

LayoutSizes GridLayoutGroup::CalculateLayout(int axis) const {
    int n = static_cast<int>(Children().size());
    auto span = [&](int cells, int a) {
        return PaddingAlong(a) + cells * cellSize[a] + std::max(0, cells - 1) * spacing[a];
    };
    if (axis == 0) {
        int minCols = 1, prefCols = 1;
        if (constraint == Constraint::FixedColumnCount) {
            minCols = prefCols = std::max(1, constraintCount);
        } else if (constraint == Constraint::FixedRowCount) {
            minCols = prefCols = std::max(1, CeilDiv(n, std::max(1, constraintCount)));
        } else {
            // Prefers a roughly square grid, since the width is not settled yet: 10 children ask
            // for 4 columns.
            prefCols = std::max(1, static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n)))));
        }
        return {span(minCols, 0), span(prefCols, 0), 0.f};
    }
    float h = span(GridSize(n).y, 1);
    return {h, h, 0.f};
}

void GridLayoutGroup::SetLayout(int axis) {
    auto kids = Children();
    int n = static_cast<int>(kids.size());
    if (n == 0) return;
    glm::ivec2 grid = GridSize(n);
    bool horizontalFirst = startAxis == Axis::Horizontal;
    // Only occupied cells count for alignment: 2 children in a 4-column grid are centred as 2
    // columns.
    int usedCols = horizontalFirst ? std::min(grid.x, n) : CeilDiv(n, grid.y);
    int usedRows = horizontalFirst ? CeilDiv(n, grid.x) : std::min(grid.y, n);
    int used = axis == 0 ? usedCols : usedRows;
    float inner = Rect()->Rect().Size()[axis] - PaddingAlong(axis);
    float required = used * cellSize[axis] + std::max(0, used - 1) * spacing[axis];
    float start = PaddingStart(axis) + (inner - required) * AlignmentOnAxis(axis);
    bool flipX = startCorner == Corner::UpperRight || startCorner == Corner::LowerRight;
    bool flipY = startCorner == Corner::LowerLeft || startCorner == Corner::LowerRight;
    for (int i = 0; i < n; ++i) {
        // With 3 used columns, child 4 lands at x 1, y 1 when filling by rows.
        int x = horizontalFirst ? i % usedCols : i / usedRows;
        int y = horizontalFirst ? i / usedCols : i % usedRows;
        if (flipX) x = usedCols - 1 - x;
        if (flipY) y = usedRows - 1 - y;
        int index = axis == 0 ? x : y;
        SetChildAlongAxis(kids[i], axis, start + index * (cellSize[axis] + spacing[axis]), cellSize[axis]);
    }
}

}  // namespace engine
