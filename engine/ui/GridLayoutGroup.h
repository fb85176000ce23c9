#pragma once

#include <string_view>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/ui/LayoutGroup.h"

namespace engine {

// Children in a grid of equal cells (every child is sized to the cell), filled
// from the start corner along the start axis. The column (or row) count is
// fixed by the constraint, or as many as fit the rectangle when flexible.
class GridLayoutGroup : public LayoutGroup {
  public:
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class Axis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    Corner startCorner() const { return startCorner_; }
    void set_startCorner(Corner c) { startCorner_ = c; }
    Axis startAxis() const { return startAxis_; }
    void set_startAxis(Axis a) { startAxis_ = a; }
    Vector2 cellSize() const { return cellSize_; }
    void set_cellSize(Vector2 s) { cellSize_ = s; }
    Vector2 spacing() const { return spacing_; }
    void set_spacing(Vector2 s) { spacing_ = s; }
    Constraint constraint() const { return constraint_; }
    void set_constraint(Constraint c) { constraint_ = c; }
    // At least 1.
    int constraintCount() const { return constraintCount_; }
    void set_constraintCount(int n) { constraintCount_ = n < 1 ? 1 : n; }

    float minSize(int axis) const override;
    float preferredSize(int axis) const override;

  protected:
    void Arrange(const std::vector<RectTransform*>& children) override;
    void AppendSettings(std::vector<double>& out) const override;

  private:
    int FittingCount(int axis) const;

    Corner startCorner_ = Corner::UpperLeft;
    Axis startAxis_ = Axis::Horizontal;
    Vector2 cellSize_{100.0f, 100.0f};
    Vector2 spacing_;
    Constraint constraint_ = Constraint::Flexible;
    int constraintCount_ = 2;
};

}  // namespace engine
