/*
 * Checks that a player too far from the origin makes the whole scene shift, so that the player
 * stands at x = z = 0 again with heights unchanged.
 */
#include <glm/geometric.hpp>

#include "KitFixture.h"
#include "platform/kits/fps/WorldRecenter.h"

namespace hh::test {
namespace {

class WorldRecenterTest : public KitFixture {};

TEST_F(WorldRecenterTest, FarFromTheOriginTheWholeSceneMovesBackByThePlayersOffset) {
    KitPlayer player = SpawnPlayer({9, 0, -4});
    auto& recenter = player.object->AddComponent<WorldRecenter>();
    // The player stands sqrt(81 + 16), about 9.85, from the origin, which is past this limit.
    recenter.threshold = 8.0f;
    GameObject& crate = Box("Crate", {10, 0.5f, -4}, {1, 1, 1}).gameObject();
    glm::vec3 shifted(0.0f);
    recenter.onRecentered.AddListener([&](const glm::vec3& shift) { shifted = shift; });
    const float height = player.Position().y;
    Frames(1);

    EXPECT_NEAR(glm::length(shifted - glm::vec3(-9, 0, 4)), 0.0f, 1e-4f);
    EXPECT_NEAR(glm::length(player.Position() - glm::vec3(0, height, 0)), 0.0f, 0.02f) << "heights stay";
    // The shift of (-9, 0, 4) takes the crate from (10, 0.5, -4) to (1, 0.5, 0).
    EXPECT_NEAR(glm::length(crate.transform.Position() - glm::vec3(1, 0.5f, 0)), 0.0f, 1e-4f);
    EXPECT_FLOAT_EQ(recenter.recenterTime, static_cast<float>(Now()));
    EXPECT_NEAR(player.look->transform().Position().x, 0.0f, 0.02f) << "children ride along";

    Frames(30);
    EXPECT_TRUE(player.capsule->IsGrounded()) << "the floor moved with everything else";
    // Thirty frames later the stamp is still half a second old; a second shift would have renewed
    // it.
    EXPECT_FLOAT_EQ(recenter.recenterTime, static_cast<float>(Now() - 30.0 / 60.0)) << "once";
}

}  // namespace
}  // namespace hh::test
