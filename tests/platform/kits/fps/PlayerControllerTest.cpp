/*
 * Covers where the player starts, whether it leaves its prefab's root, and what pressing the use
 * control does. The start tests set up the controller before the first frame, since that frame
 * applies the spawn point and detaches the root. The use tests share a fixture that writes the
 * three controller events into one list, so both the receiver and the order of the calls can be
 * compared. Input is tapped and then given frames to take effect.
 */
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "KitFixture.h"
#include "platform/kits/fps/DamageReceiver.h"
#include "platform/physics/Rigidbody.h"

namespace hh::test {
namespace {

class PlayerControllerTest : public KitFixture {
protected:
    // Three spawn points, one per level, each facing its own way.
    std::vector<Ref<Transform>> SpawnPoints() {
        std::vector<Ref<Transform>> points;
        for (int i = 0; i < 3; ++i) {
            GameObject& point = engine->CreateObject("Spawn " + std::to_string(i + 1));
            // The points are 4 units apart and their yaws are 30, 60 and 90, so a wrong choice
            // shows in both position and facing.
            point.transform.SetPosition({4.0f * static_cast<float>(i), 0.92f, -5.0f});
            point.transform.SetEulerAngles({0, 30.0f * static_cast<float>(i + 1), 0});
            points.push_back(point.transform);
        }
        return points;
    }
};

TEST_F(PlayerControllerTest, StartsAtTheSpawnPointOfItsLevel) {
    for (int level = 1; level <= 3; ++level) {
        const std::vector<Ref<Transform>> points = SpawnPoints();
        // Starts far from the spawn points, so that the player can match one only by being moved
        // there.
        KitPlayer p = SpawnPlayer({20, 0, 20});
        p.controller->spawnPoints = points;
        p.controller->level = level;
        log.Clear();
        Frames(1);
        // Levels count from 1 and the list from 0: level 3 uses entry 2, and the log message gives
        // the list index.
        const Transform& spawn = *points[static_cast<std::size_t>(level - 1)];
        EXPECT_NEAR(glm::length(p.Position() - spawn.Position()), 0.0f, 0.05f) << level;
        EXPECT_NEAR(p.object->transform.EulerAngles().y, spawn.EulerAngles().y, 0.01f) << level;
        EXPECT_NEAR(p.look->yaw, spawn.EulerAngles().y, 0.01f) << level << ": the view faces the same way";
        EXPECT_EQ(log.Count(LogLevel::Info, "selected position =" + std::to_string(level - 1)), 1) << level;
        Destroy(*p.object);
        Frames(1);
    }
}

TEST_F(PlayerControllerTest, ALevelWithoutASpawnPointLeavesThePlayerWhereItStands) {
    KitPlayer p = SpawnPlayer({20, 0, 20});
    p.controller->spawnPoints = SpawnPoints();
    // Only three points exist, so level 7 has none and must not read past the end of the list.
    p.controller->level = 7;
    const glm::vec3 at = p.Position();
    Frames(1);
    EXPECT_NEAR(glm::length(p.Position() - at), 0.0f, 0.05f);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no spawn point for level 7"));
    EXPECT_FALSE(log.Contains("selected position ="));
}

TEST_F(PlayerControllerTest, LeavesThePrefabRootWhenAskedTo) {
    for (const bool remove : {true, false}) {
        GameObject& root = engine->CreateObject("FPS Main");
        // Neither player is destroyed between the passes, so they are put 20 units apart.
        KitPlayer p = SpawnPlayer({remove ? 10.0f : -10.0f, 0, 0}, &root.transform);
        p.controller->removePrefabRoot = remove;
        Frames(1);
        EXPECT_EQ(p.object->transform.Parent() == nullptr, remove);
        // The root is remembered in both cases, so code that relies on it works after the player
        // has been detached.
        EXPECT_EQ(p.movement->mainObj.Get(), &root) << "the usual parent stays known";
    }
}

// What the use action hands to whom, in order.
class UseActionTest : public PlayerControllerTest {
protected:
    UseActionTest() : player(SpawnPlayer()) {
        // The prefixes tell the events apart in the shared list.
        player.controller->onUsableUsed.AddListener([this](GameObject& o) { calls.push_back("usable:" + o.name); });
        player.controller->onPickUp.AddListener([this](GameObject& o) { calls.push_back("pickup:" + o.name); });
        player.controller->onCommandNPC.AddListener([this](GameObject& o) { calls.push_back("command:" + o.name); });
        Frames(2);
    }

    // Something right in front of the eyes.
    GameObject& InFront(const std::string& name) {
        // 1.2 units along +z is within the use distance, as the grabbing tests show, while 3 units
        // is beyond it.
        const glm::vec3 ahead = player.view->Position() + glm::vec3(0, 0, 1.2f);
        GameObject& object = Box(name, ahead, {0.3f, 0.3f, 0.3f}).gameObject();
        Frames(1);
        return object;
    }

    KitPlayer player;
    std::vector<std::string> calls;
};

TEST_F(UseActionTest, AUsableObjectIsGrabbedThenPickedUp) {
    InFront("Key").tag = "Usable";
    input.Tap("Use");
    Frames(2);
    // One press raises both events, and the usable one must come first.
    EXPECT_EQ(calls, (std::vector<std::string>{"usable:Key", "pickup:Key"}));
}

TEST_F(UseActionTest, TheInteractKeyUsesToo) {
    InFront("Key").tag = "Usable";
    input.TapKey(Key::E);
    Frames(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"usable:Key", "pickup:Key"}));
}

// The collider that is hit belongs to a child, while the damage receiver sits on its parent. The
// command must carry the parent, so the expected name is "Soldier" and not "Soldier Body".
TEST_F(UseActionTest, ACharacterGetsTheCommandWithItsReceiversObject) {
    GameObject& npc = engine->CreateObject("Soldier");
    npc.AddComponent<DamageReceiver>();
    GameObject& body = InFront("Soldier Body");
    body.transform.SetParent(&npc.transform, true);
    input.Tap("Use");
    Frames(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"command:Soldier"}));
}

TEST_F(UseActionTest, APropWithABodyIsPickedUpAndStaticSceneryIsIgnored) {
    GameObject& wall = InFront("Wall");
    input.Tap("Use");
    Frames(2);
    EXPECT_TRUE(calls.empty());
    // The crate goes to the same spot, so the wall has to be gone or it would still be in the way.
    Destroy(wall);
    Frames(1);
    GameObject& crate = InFront("Crate");
    // Kinematic, so the crate has a body but does not fall out of view before it is used.
    crate.AddComponent<Rigidbody>().isKinematic = true;
    Frames(1);
    input.Tap("Use");
    Frames(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"pickup:Crate"}));
}

TEST_F(UseActionTest, NothingIsUsedBeyondReachOrByTheDead) {
    Box("Far Key", player.view->Position() + glm::vec3(0, 0, 3.0f), {0.3f, 0.3f, 0.3f}).gameObject().tag = "Usable";
    Frames(1);
    input.Tap("Use");
    Frames(2);
    EXPECT_TRUE(calls.empty()) << "beyond useDistance";
    InFront("Key").tag = "Usable";
    // Kills the player, so the key is ignored although it is well within reach.
    player.controller->ApplyDamage(100.0f);
    input.Tap("Use");
    Frames(2);
    EXPECT_TRUE(calls.empty());
}

TEST_F(UseActionTest, AimingNeedsTheZoomInputAndNoSprint) {
    input.Press("Fire2");
    Frames(2);
    EXPECT_TRUE(player.controller->zoomed);
    // The zoom control stays held, so only the sprint can end the aiming. Sprinting also needs
    // movement, hence the axis, and the ten frames give it time to build up.
    input.Press("Sprint");
    input.SetAxis("Vertical", 1.0f);
    Frames(10);
    EXPECT_FALSE(player.controller->zoomed);
}

}  // namespace
}  // namespace hh::test
