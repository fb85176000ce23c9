#pragma once

namespace engine {

// Where text sits in its rectangle, and where a layout group puts its children.
// Row-major from the upper left: the column is value % 3, the row value / 3.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

}  // namespace engine
