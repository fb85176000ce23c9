/*
 * Gives children one common cell size and places them in rows and columns, starting at a chosen
 * corner and running along a chosen axis. FittingCount tells how many cells the current rectangle
 * holds, and both the size queries and Arrange rely on it when no count is fixed. Arrange sets
 * anchors and sizes, works out the shape of the grid, gets the start offset of the filled block,
 * then turns each child's index into a cell. A flexible grid reads its own width, so its height
 * answer holds only for the width it has at that moment.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <climits>
#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/resource/ComponentRegistry.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFields.h"

namespace engine {
namespace {

// Division rounded up: 7 children in lines of 3 need (7 + 2) / 3 = 3 lines.
int CeilDiv(int a, int b) {
    return b <= 0 ? a : (a + b - 1) / b;
}

}  // namespace

// Cells that fit the rectangle along an axis (at least 1).
int GridLayoutGroup::FittingCount(int axis) const {
    float step = cellSize_[axis] + spacing_[axis];
    if (step <= 0) return INT_MAX;
    float size = rectTransform().rect().size()[axis];
    float pad = static_cast<float>(axis == 0 ? padding().horizontal() : padding().vertical());
    // A line of n cells has only n - 1 gaps, so one spacing is added back before dividing. A width
    // of 320 with no padding, cells of 100 and spacing 10 gives 330 / 110 = 3 columns. The 0.001
    // keeps an exact fit from being rounded down to one column less.
    return std::max(1, Mathf::FloorToInt((size - pad + spacing_[axis] + 0.001f) / step));
}

float GridLayoutGroup::minSize(int axis) const {
    int n = static_cast<int>(RectChildren().size());
    float pad = static_cast<float>(axis == 0 ? padding().horizontal() : padding().vertical());
    int count;
    if (axis == 0) {
        if (constraint_ == Constraint::FixedColumnCount)
            count = constraintCount_;
        else if (constraint_ == Constraint::FixedRowCount)
            count = CeilDiv(n, constraintCount_);
        else
            count = 1;
    } else {
        // Height follows from the column count: fixed, implied by the fixed rows, or taken from
        // the present width through FittingCount(0).
        if (constraint_ == Constraint::FixedColumnCount)
            count = CeilDiv(n, constraintCount_);
        else if (constraint_ == Constraint::FixedRowCount)
            count = constraintCount_;
        else
            count = CeilDiv(n, FittingCount(0));
    }
    // Each cell brings one spacing and the last is taken back: 3 cells of 100, spacing 10 and
    // padding 20 give 20 + 330 - 10 = 340.
    return pad + (cellSize_[axis] + spacing_[axis]) * static_cast<float>(count) - spacing_[axis];
}

float GridLayoutGroup::preferredSize(int axis) const {
    if (axis == 1 || constraint_ != Constraint::Flexible) return minSize(axis);
    // A free grid would rather be square.
    int n = static_cast<int>(RectChildren().size());
    // 7 children have a root of about 2.65, which rounds up to 3 columns.
    int columns = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(n))));
    return static_cast<float>(padding().horizontal()) +
           (cellSize_.x + spacing_.x) * static_cast<float>(columns) - spacing_.x;
}

void GridLayoutGroup::Arrange(const std::vector<RectTransform*>& children) {
    const int n = static_cast<int>(children.size());
    for (RectTransform* child : children) {
        child->set_anchorMin({0.0f, 1.0f});
        child->set_anchorMax({0.0f, 1.0f});
        child->set_sizeDelta(cellSize_);
    }
    if (n == 0) return;

    int columns = 1, rows = 1;
    if (constraint_ == Constraint::FixedColumnCount) {
        columns = constraintCount_;
        // A single row is kept until the children outnumber the columns.
        if (n > columns) rows = CeilDiv(n, columns);
    } else if (constraint_ == Constraint::FixedRowCount) {
        rows = constraintCount_;
        if (n > rows) columns = CeilDiv(n, rows);
    } else {
        columns = FittingCount(0);
        rows = FittingCount(1);
    }
    // This depends on the order of the Corner values: the low bit means right and the next bit
    // means lower. LowerLeft is 2, which gives cornerX 0 and cornerY 1.
    const int cornerX = static_cast<int>(startCorner_) % 2;
    const int cornerY = static_cast<int>(startCorner_) / 2;
    int perLine, usedColumns, usedRows;
    if (startAxis_ == Axis::Horizontal) {
        // The index wraps to a new line after perLine children. Only columns and rows that hold
        // children count as used, so alignment moves the filled block: 2 children in 5 fixed
        // columns use 2 columns, not 5.
        perLine = columns;
        usedColumns = Mathf::Clamp(columns, 1, n);
        usedRows = Mathf::Clamp(rows, 1, CeilDiv(n, perLine));
    } else {
        perLine = rows;
        usedRows = Mathf::Clamp(rows, 1, n);
        usedColumns = Mathf::Clamp(columns, 1, CeilDiv(n, perLine));
    }
    Vector2 required(
        static_cast<float>(usedColumns) * cellSize_.x + static_cast<float>(usedColumns - 1) * spacing_.x,
        static_cast<float>(usedRows) * cellSize_.y + static_cast<float>(usedRows - 1) * spacing_.y);
    Vector2 start(StartOffset(0, required.x), StartOffset(1, required.y));
    for (int i = 0; i < n; ++i) {
        int x, y;
        if (startAxis_ == Axis::Horizontal) {
            // With 3 per line, child 5 lands at x 2, y 1 here, and at x 1, y 2 when the start axis
            // is vertical.
            x = i % perLine;
            y = i / perLine;
        } else {
            x = i / perLine;
            y = i % perLine;
        }
        // Mirrors within the used columns, so with 3 of them column 0 becomes column 2.
        if (cornerX == 1) x = usedColumns - 1 - x;
        if (cornerY == 1) y = usedRows - 1 - y;
        SetChildAlongAxis(*children[i], 0, start.x + (cellSize_.x + spacing_.x) * static_cast<float>(x),
                          cellSize_.x);
        SetChildAlongAxis(*children[i], 1, start.y + (cellSize_.y + spacing_.y) * static_cast<float>(y),
                          cellSize_.y);
    }
}

void GridLayoutGroup::AppendSettings(std::vector<double>& out) const {
    out.insert(out.end(), {static_cast<double>(startCorner_), static_cast<double>(startAxis_), cellSize_.x,
                           cellSize_.y, spacing_.x, spacing_.y, static_cast<double>(constraint_),
                           static_cast<double>(constraintCount_)});
}

namespace uf = ui_fields;
using G = GridLayoutGroup;
// The count goes through its setter, which raises anything below 1 to 1, so CeilDiv gets a
// positive divisor from it.
GRIMHOLD_COMPONENT(
    G, "GridLayoutGroup",
    t.Custom("padding", uf::PaddingProperty<G>(&G::padding, &G::set_padding))
        .Custom("cellSize", uf::Property<Vector2, G>(&G::cellSize, &G::set_cellSize))
        .Custom("spacing", uf::Property<Vector2, G>(&G::spacing, &G::set_spacing))
        .Custom("startCorner", uf::EnumProperty<G::Corner, G>(&G::startCorner, &G::set_startCorner,
                                                              {{"UpperLeft", G::Corner::UpperLeft},
                                                               {"UpperRight", G::Corner::UpperRight},
                                                               {"LowerLeft", G::Corner::LowerLeft},
                                                               {"LowerRight", G::Corner::LowerRight}}))
        .Custom("startAxis", uf::EnumProperty<G::Axis, G>(&G::startAxis, &G::set_startAxis,
                                                          {{"Horizontal", G::Axis::Horizontal},
                                                           {"Vertical", G::Axis::Vertical}}))
        .Custom("childAlignment", uf::EnumProperty<TextAnchor, G>(&G::childAlignment, &G::set_childAlignment,
                                                                  uf::TextAnchorNames()))
        .Custom("constraint",
                uf::EnumProperty<G::Constraint, G>(&G::constraint, &G::set_constraint,
                                                   {{"Flexible", G::Constraint::Flexible},
                                                    {"FixedColumnCount", G::Constraint::FixedColumnCount},
                                                    {"FixedRowCount", G::Constraint::FixedRowCount}}))
        .Custom("constraintCount", uf::Property<int, G>(&G::constraintCount, &G::set_constraintCount)))

}  // namespace engine
