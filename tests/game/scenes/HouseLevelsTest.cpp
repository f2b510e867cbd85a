/*
 * Loads the ten levels into the house and checks that they can be played: nothing to complain of
 * in the log, lamps kept to their rooms, doors known to the registry, objectives and marked places
 * within the player's reach. The helpers stand in for a player, with navmesh queries for walking
 * and raycasts for looking. They work on whatever level is loaded, so LoadLevel comes before them
 * in each test. The last test picks up props and checks the arrow.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "support/HouseFixture.h"
#include "game/core/OpenRespectiveDoor.h"
#include "game/core/PlayerManager.h"
#include "platform/kits/fps/PlayerController.h"
#include "platform/kits/house/Carriable.h"
#include "platform/kits/house/CarryInteraction.h"
#include "platform/kits/house/DoorType.h"
#include "platform/kits/house/HouseRegistry.h"
#include "platform/nav/NavMesh.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"

namespace hh::test {
namespace {

constexpr float kEyeHeight = 1.6f;  // the player's eyes above the floor, standing

class HouseLevelsTest : public HouseFixture {
protected:
    // Needs a loaded level, since the player is looked up anew on each call and used without a
    // check.
    PlayerController& Player() const { return *engine->FindObjectOfType<PlayerController>(); }
    // Levels count from 1 and the spawn points from 0. The height comes from the navmesh within
    // 1.5 m of the spawn point, or is 0 if there is none. The plan position stays the spawn
    // point's own.
    glm::vec3 SpawnFeet(int level) const {
        const Transform& spawn = *Player().spawnPoints.at(static_cast<std::size_t>(level - 1));
        NavMeshHit floor;
        const glm::vec3 at = spawn.Position();
        return {at.x, NavMesh::SamplePosition(at, 1.5f, floor) ? floor.position.y : 0.0f, at.z};
    }

    // The first solid thing along the ray, looking past the player where it happens to stand.
    GameObject* FirstHitPastPlayer(const glm::vec3& from, const glm::vec3& direction, float reach) const {
        // Hits on the player or on anything below it in the hierarchy are skipped, and triggers
        // are left out by the query. The first hit that remains is returned, so this relies on the
        // hits coming nearest first.
        const Transform& player = Player().transform();
        for (const RaycastHit& hit :
             Physics::RaycastAll(from, direction, reach, LayerMask::kEverything, QueryTriggers::Ignore))
            if (&hit.transform() != &player && !hit.transform().IsChildOf(player)) return &hit.gameObject();
        return nullptr;
    }

    // Whether a player arriving from `from` can stand somewhere on the navmesh and use `objective`:
    // the first solid thing on the line from the eyes to it is the objective, within use distance.
    // With `heading`, the player may not turn and must look exactly that way.
    bool Usable(const GameObject& objective, const glm::vec3& from, std::optional<float> heading) const {
        const glm::vec3 centre = objective.transform.Position();
        const float reach = Player().useDistance;
        // Where the player starts it stands, navmesh or not.
        if (heading) {
            // A heading of 0 looks along +Z and one of 90 along +X, always level.
            const glm::vec3 along{std::sin(glm::radians(*heading)), 0.0f, std::cos(glm::radians(*heading))};
            if (FirstHitPastPlayer(from + glm::vec3(0, kEyeHeight, 0), along, reach) == &objective) return true;
        }
        // Tries standing places on rings around the objective, from 0.6 m out to the use distance
        // in steps of 0.1 m, until one of them works.
        for (float radius = 0.6f; radius <= reach; radius += 0.1f) {
            // Free to turn, the player may stand in any of 36 directions 10 degrees apart. With a
            // fixed heading just one direction can work.
            for (int step = 0; step < (heading ? 1 : 36); ++step) {
                // With a heading the place lies on the opposite side of the objective. For heading
                // 90 the angle is 270, whose sine is -1, so the player stands on the -X side and
                // looks along +X at it.
                const float angle = heading ? glm::radians(*heading + 180.0f) : glm::radians(10.0f * step);
                const glm::vec3 stand = centre + glm::vec3(std::sin(angle), 0.0f, std::cos(angle)) * radius;
                NavMeshHit hit;
                // The height is that of the starting floor, not of the objective, which may lie on
                // a table or a shelf.
                if (!NavMesh::SamplePosition({stand.x, from.y, stand.z}, 0.5f, hit)) continue;
                // Sampling moves the point to the nearest place on the navmesh. More than 2 cm
                // sideways means that the wanted place itself is off the mesh, and with a fixed
                // heading the shift would also move the line of sight.
                if (glm::length(glm::vec2(hit.position.x - stand.x, hit.position.z - stand.z)) > 0.02f) continue;
                NavPath path;
                // A partial path ends short of the place, so only a complete one counts as getting
                // there.
                if (!NavMesh::CalculatePath(from, hit.position, path) || path.status != NavPathStatus::Complete)
                    continue;
                const glm::vec3 eye = hit.position + glm::vec3(0, kEyeHeight, 0);
                glm::vec3 look = centre - eye;
                // A fixed heading also means a level look: the objective must then cross the line
                // at eye height, 1.6 m above the floor.
                if (heading) look = {std::sin(glm::radians(*heading)), 0.0f, std::cos(glm::radians(*heading))};
                if (FirstHitPastPlayer(eye, look, reach) == &objective) return true;
            }
        }
        return false;
    }

    // Whether the navmesh leads from `from` into the volume of `target`.
    bool Enterable(const GameObject& target, const glm::vec3& from) const {
        // The target must have a BoxCollider; it is used without a check.
        const BoxCollider& box = *target.GetComponent<BoxCollider>();
        const glm::vec3 centre = target.transform.TransformPoint(box.center);
        NavMeshHit hit;
        if (!NavMesh::SamplePosition({centre.x, from.y, centre.z}, 1.0f, hit)) return false;
        NavPath path;
        if (!NavMesh::CalculatePath(from, hit.position, path) || path.status != NavPathStatus::Complete) return false;
        // The end of the path is taken into the target's own space, so a turned volume is measured
        // along its own sides.
        const glm::vec3 local = target.transform.InverseTransformPoint(path.corners.back() + glm::vec3(0, 0.5f, 0));
        const glm::vec3 half = box.size * 0.5f;
        // Only the plan position is compared, not the height, and a point exactly on a side does
        // not count as inside.
        return std::abs(local.x - box.center.x) < half.x && std::abs(local.z - box.center.z) < half.z;
    }
};

TEST_F(HouseLevelsTest, EveryLevelLoadsIntoTheHouseWithoutAComplaint) {
    for (int level = 1; level <= 10; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        // Cleared before each load, so a message is put down to the level that caused it.
        log.Clear();
        LoadLevel(level);
        Frames(1);
        // An empty text is part of any message, so this allows no error at all, while the warnings
        // below are narrowed to two subjects.
        EXPECT_FALSE(log.Contains(LogLevel::Error, ""));
        EXPECT_FALSE(log.Contains(LogLevel::Warning, "House"));
        EXPECT_FALSE(log.Contains(LogLevel::Warning, "NavMesh"));
        EXPECT_TRUE(log.Contains(LogLevel::Info, "NavMesh baked"));
        ASSERT_TRUE(navigation->HasNavMesh());
        NavMeshHit hit;
        EXPECT_TRUE(NavMesh::SamplePosition(SpawnFeet(level), 1.0f, hit)) << "the player starts by the navmesh";
    }
}

// Walls cast no shadows, so a lamp is kept to its own room: the hall's lamp reaches the kitchen's
// floor through the wall between them (4 m away, in its 6 m range) but must not light it.
TEST_F(HouseLevelsTest, ALampLightsItsOwnRoomAndNotTheRoomBehindTheWall) {
    LoadLevel(1);
    // Gives nothing if the lamp is missing, has no light, or has a light without a limit. The
    // assertion below fails in each of these cases.
    const auto reachOf = [&](const std::string& name) -> std::optional<Light::Reach> {
        const GameObject* lamp = engine->FindObject(name);
        const Light* light = lamp ? lamp->GetComponentInChildren<Light>() : nullptr;
        return light ? light->reach : std::nullopt;
    };
    // The faces of the box count as inside.
    const auto takesIn = [](const Light::Reach& reach, const glm::vec3& point) {
        return glm::all(glm::greaterThanEqual(point, reach.min)) && glm::all(glm::lessThanEqual(point, reach.max));
    };
    struct Case {
        const char* lamp;
        glm::vec3 own;    // a point on its room's floor
        glm::vec3 next;   // a point on the floor of the room beyond a wall
    };
    for (const Case& c : {Case{"Hall Lamp", {-1.0f, 0.01f, -4.5f}, {3.0f, 0.01f, -4.5f}},
                          Case{"Kitchen Lamp", {7.0f, 0.01f, -4.5f}, {1.0f, 0.01f, -4.5f}},
                          Case{"Corridor Lamp", {3.0f, 0.01f, 0.0f}, {3.0f, 0.01f, 2.0f}},
                          Case{"Bathroom Lamp", {-3.0f, 0.01f, 4.5f}, {-5.5f, 0.01f, 4.5f}}}) {
        SCOPED_TRACE(c.lamp);
        const std::optional<Light::Reach> reach = reachOf(c.lamp);
        ASSERT_TRUE(reach.has_value()) << "a lamp in a room is kept to it";
        EXPECT_TRUE(takesIn(*reach, c.own));
        // The floor points lie at 0.01 m, so this one is 2.91 m up.
        EXPECT_TRUE(takesIn(*reach, c.own + glm::vec3(0.0f, 2.9f, 0.0f))) << "up to its ceiling";
        EXPECT_FALSE(takesIn(*reach, c.next));
    }
}

TEST_F(HouseLevelsTest, TheNineDoorsStandInTheHouseAndTheRegistryKnowsThemAll) {
    LoadLevel(1);
    const HouseRegistry* registry = HouseRegistry::Find();
    ASSERT_NE(registry, nullptr);
    ASSERT_EQ(registry->doorList.size(), static_cast<std::size_t>(kDoorTypeCount));
    // Runs through the door types by number, so they must count from 0 without gaps.
    for (int i = 0; i < kDoorTypeCount; ++i) {
        const char* name = DoorObjectName(static_cast<DoorType>(i));
        const GameObject* leaf = engine->FindObject(name);
        ASSERT_NE(leaf, nullptr) << name;
        EXPECT_NE(leaf->GetComponent<BoxCollider>(), nullptr) << name;
        EXPECT_NE(leaf->GetComponent<MeshRenderer>(), nullptr) << name;
        EXPECT_TRUE(registry->IsDoorUnlocked(*leaf)) << name << ": level 1 locks no door";
    }
}

TEST_F(HouseLevelsTest, EveryObjectiveCanBeReachedAndUsedFromTheSpawnPoint) {
    for (int level = 1; level <= 10; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        LoadLevel(level);
        Frames(1);
        const glm::vec3 spawn = SpawnFeet(level);
        ASSERT_FALSE(Setting().Objects.empty());
        // In the order they are grabbed: by the time one is used, the ones before it are gone.
        for (const Ref<GameObject>& objective : Setting().Objects) {
            EXPECT_TRUE(Usable(*objective, spawn, std::nullopt)) << objective->name;
            objective->SetActive(false);
        }
        for (const Ref<GameObject>& scenery : Setting().EnvironemtnObjects) {
            // Only things with these tags are meant to be walked into. Enterable also needs a
            // BoxCollider, which other scenery may not have.
            if (scenery->CompareTag("OpenAbleObject") || scenery->CompareTag("Finish")) {
                EXPECT_TRUE(Enterable(*scenery, spawn)) << scenery->name;
            }
        }
    }
}

TEST_F(HouseLevelsTest, EveryObjectiveCanBeUsedLookingTheWayTheLevelStarts) {
    // So a level can be played without turning at all: on a touch screen that is the easy way.
    for (int level = 1; level <= 10; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        LoadLevel(level);
        Frames(1);
        // The yaw of the spawn point is the way the player faces when the level starts.
        const float heading = Player().spawnPoints.at(static_cast<std::size_t>(level - 1))->EulerAngles().y;
        for (const Ref<GameObject>& objective : Setting().Objects) {
            EXPECT_TRUE(Usable(*objective, SpawnFeet(level), heading)) << objective->name;
            // Hidden once checked, so it cannot stand in the line of sight to the next one.
            objective->SetActive(false);
        }
    }
}

TEST_F(HouseLevelsTest, LevelsOneAndSixToTenOpenTheGarageAndLevelFourHasItsFinish) {
    for (int level = 1; level <= 10; ++level) {
        LoadLevel(level);
        int openables = 0;
        int finishes = 0;
        for (const Ref<GameObject>& scenery : Setting().EnvironemtnObjects) {
            // A bool adds 0 or 1, so this counts the tagged objects.
            openables += scenery->CompareTag("OpenAbleObject");
            finishes += scenery->CompareTag("Finish");
        }
        // Exactly one in levels 1 and 6 to 10, and none in 2 to 5.
        EXPECT_EQ(openables, level == 1 || level >= 6 ? 1 : 0) << level;
        EXPECT_EQ(finishes, level == 4 ? 1 : 0) << level;
        ASSERT_TRUE(OpenRespectiveDoor::Instance);
        EXPECT_EQ(OpenRespectiveDoor::Instance->gameObject().name, "Garage Doors") << level;
    }
}

TEST_F(HouseLevelsTest, CarryingAPropNamedLikeTheFirstObjectiveHidesTheArrow) {
    struct Case {
        const char* prop;
        bool hides;
    };
    for (const Case c : {Case{"Teddy Bear", false}, Case{"L2 Doll", true}}) {
        SCOPED_TRACE(c.prop);
        // The level is loaded again for each case, so the arrow hidden by one does not carry over.
        LoadLevel(2);
        Frames(1);
        PlayerController& player = Player();
        CarryInteraction& carry = AttachCarryInteraction(player.gameObject(), *player.view);
        GameObject& prop = engine->CreateObject(c.prop);
        // The prop is made to be carried like any other; only its name differs between the cases.
        prop.AddComponent<Carriable>();
        log.Clear();
        // The rule is reached here through a real pick-up and not by calling it, so this also
        // covers the link between carrying and the rule.
        ASSERT_TRUE(carry.PickUp(prop));
        EXPECT_TRUE(log.Contains(LogLevel::Info, std::string("object name = ") + c.prop));
        EXPECT_TRUE(log.Contains(LogLevel::Info, "object to grab = L2 Doll"));
        EXPECT_EQ(log.Contains(LogLevel::Info, "hide arrow"), c.hides);
        EXPECT_EQ(PlayerManager::instance->directionalArrow->ActiveSelf(), !c.hides);
    }
}

}  // namespace
}  // namespace hh::test
