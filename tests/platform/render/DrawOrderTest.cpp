// The order solid surfaces are drawn in: what hides comes before what it hides.
#include <cmath>

#include <gtest/gtest.h>

#include "platform/render/detail/DrawOrder.h"

namespace hh {
namespace {

struct Box {
    glm::vec3 min;
    glm::vec3 max;
};

// An eye 1.6 m over the middle of a 6 x 6 m room's floor, looking along +Z.
constexpr glm::vec3 kEye{0.0f, 1.6f, 0.0f};

float Order(const Box& box) { return detail::DrawOrder(kEye, box.min, box.max); }

TEST(DrawOrderTest, WhatHidesComesBeforeWhatItHides) {
    const Box floor{{-3, 0, -3}, {3, 0.02f, 3}};
    const Box ceiling{{-3, 3, -3}, {3, 3.1f, 3}};
    const Box chair{{-0.3f, 0, 1.7f}, {0.3f, 0.9f, 2.3f}};
    const Box lamp{{-0.2f, 2.4f, 0.8f}, {0.2f, 3.0f, 1.2f}};
    const Box ground{{-26, -1, -20}, {26, 0, 20}};
    // A wall along the view 0.5 m to the right, its middle 8 m ahead, and a room behind it whose
    // middle is nearer ahead than the wall's.
    const Box longWall{{0.5f, 0, -2}, {0.6f, 3, 18}};
    const Box roomBehind{{1, 0, 3}, {4, 3, 6}};
    // The next room's floor, level with the eye, past the side wall between the two rooms.
    const Box sideWall{{2.9f, 0, -3}, {3.0f, 3, 3}};
    const Box nextFloor{{3, 0, -3}, {8, 0.02f, 3}};
    const struct {
        const char* what;
        Box first;
        Box second;
    } cases[] = {
        {"a chair before the floor it stands on", chair, floor},
        {"a lamp before the ceiling it hangs from", lamp, ceiling},
        {"the room's floor before the ground under the house", floor, ground},
        {"a long wall beside the eye before the room behind it", longWall, roomBehind},
        {"the side wall before the next room's floor", sideWall, nextFloor},
    };
    for (const auto& c : cases) EXPECT_LT(Order(c.first), Order(c.second)) << c.what;
}

TEST(DrawOrderTest, ABoxAwayFromTheEyeComesByItsNearestPoint) {
    // 3 m to the right, 4 m ahead of the eye, at its height.
    EXPECT_FLOAT_EQ(Order({{3, 1, 4}, {5, 2, 6}}), 5.0f);
    // Under the eye: by its farthest corner, 1.6 m down and 3 m out along each side.
    EXPECT_FLOAT_EQ(Order({{-3, 0, -3}, {3, 0, 3}}), std::sqrt(1.6f * 1.6f + 18.0f));
}

}  // namespace
}  // namespace hh
