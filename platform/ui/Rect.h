#pragma once

#include <glm/vec2.hpp>

namespace hh {

// An axis-aligned rectangle, y up. Contains is half-open so that two rectangles sharing an edge
// never both claim a point on it.
struct Rect {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};

    glm::vec2 Size() const { return max - min; }
    glm::vec2 Center() const { return (min + max) * 0.5f; }
    bool Contains(glm::vec2 p) const { return p.x >= min.x && p.x < max.x && p.y >= min.y && p.y < max.y; }
};

}  // namespace hh
