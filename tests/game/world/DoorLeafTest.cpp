// A player walking at a door in the real Gameplay scene: the leaf swings out of the way from
// either side without shoving them off the doorway, and a locked door still stands in the way.
#include <algorithm>
#include <cmath>

#include "game/world/DoorLeaf.h"
#include "platform/input/InputSystem.h"
#include "platform/kits/house/HouseRegistry.h"
#include "tests/game/characters/ZombieLevelsFixture.h"

namespace hh::test {
namespace {

class DoorLeafTest : public ZombieLevelsFixture {};

// Level 1, Room1's door (its doorway across x -9.275 to -7.725 in the wall at z = 1.2; its leaf
// swings into the room). The player stands 2.3 m from the wall, square to the doorway, and holds
// the stick forward.
TEST_F(DoorLeafTest, APlayerWalkingAtADoorPassesFromEitherSideUnshovedAndALockedOneStopsThem) {
    struct Case {
        const char* what;
        float startZ;
        float yaw;
        bool locked;
        bool passes;
    };
    constexpr float kDoorwayX = -8.5f;
    constexpr float kWallZ = 1.2f;
    for (const Case c : {Case{"from the room, the leaf swinging towards the player", 3.5f, 180.0f, false, true},
                         Case{"from the corridor", -0.6f, 0.0f, false, true},
                         Case{"a locked door, from the room", 3.5f, 180.0f, true, false}}) {
        SCOPED_TRACE(c.what);
        Start(1);
        if (c.locked) HouseRegistry::Find()->Record(DoorType::Room1)->doorState = true;
        PlacePlayer({kDoorwayX, 0.0f, c.startZ}, c.yaw);
        Frames(2);
        input->SetAxis("Vertical", 1.0f);
        const float side = c.startZ > kWallZ ? 1.0f : -1.0f;
        float sideways = 0.0f;
        bool through = false;
        for (const double end = Now() + 5.0; Now() < end && !through; Frames(1)) {
            sideways = std::max(sideways, std::abs(Feet().x - kDoorwayX));
            through = (Feet().z - kWallZ) * side < -1.0f;  // a metre past the wall's middle
        }
        input->SetAxis("Vertical", 0.0f);
        EXPECT_EQ(through, c.passes) << "feet at " << Feet().x << ", " << Feet().z;
        EXPECT_LT(sideways, 0.15f) << "pushed off the line through the doorway";
        if (!c.passes) EXPECT_GT((Feet().z - kWallZ) * side, 0.0f) << "stopped on its own side of the door";
    }
}

}  // namespace
}  // namespace hh::test
