/*
 * Adds records to one level of the test house's JSON, loads that level the ordinary way and checks
 * the objects that come out. PlayWith writes the merged data to a temporary file, points the level
 * data option at it and loads the level; the destructor puts the option back and removes the file.
 * The tests cover placement in the level played, hiding in another level, and a broken record
 * beside a good one.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "game/ai/AI.h"
#include "game/core/OpenRespectiveDoor.h"
#include "game/world/Keys.h"
#include "game/scenes/HouseCharacterSpot.h"
#include "game/scenes/HouseData.h"
#include "platform/core/Assets.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/BoxCollider.h"
#include "support/GameplayFixture.h"

namespace hh::test {
namespace {

// The test house's levels with records added to one level by data alone: a door pair, a
// character's spot, an armed NPC on watch and a door's key, as the next characters and doors of a
// level are added.
class HouseContentTest : public GameplayFixture {
protected:
    // The option outlives the fixture, so it is put back before the file it names is removed.
    ~HouseContentTest() override {
        GameplayOptions().levelDataAsset = "data/testhouse.json";
        std::filesystem::remove(file);
    }

    // The shipped test house data with `records` merged into level `level`'s entry.
    void PlayWith(int level, const std::string& records) {
        std::ifstream in(Assets::Path(kTestHouseAsset));
        std::stringstream text;
        text << in.rdbuf();
        nlohmann::json data = nlohmann::json::parse(text.str());
        // Levels count from 1 and the array from 0, so level 2 is levels[1]. The update replaces a
        // field whole: if the level already has a "characters" list, the one in the records takes
        // its place and is not appended to it.
        data["levels"][static_cast<std::size_t>(level - 1)].update(nlohmann::json::parse(records));
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before LoadLevel reads it.
        std::ofstream(file) << data.dump(2);
        GameplayOptions().levelDataAsset = file.string();
        LoadLevel(level);
    }

    // One file per test: the tests of this suite may run side by side.
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() /
        (std::string("hh_house_content_") + ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".json");
};

// One record of each kind the first test looks for. The opener's centre is a plan position [x, z],
// while the others give [x, y, z]. The key has no name of its own and is found by its door's name,
// as "Room2 Key".
const char* const kFixtureRecords = R"({
    "openers": [{"name": "Fixture Door", "center": [-4, 3], "yaw": 90, "width": 2, "height": 2.1,
                 "openAngle": 95, "material": "stone"}],
    "characters": [{"name": "Fixture Neighbour", "kind": "npc", "position": [3, 0, 4], "yaw": 180}],
    "npcs": [{"name": "Fixture Guard", "position": [-3, 0, 5], "yaw": 90, "faction": 3, "hitPoints": 40}],
    "keys": [{"door": "Room2", "position": [2, 0.5, 6]}]
})";

TEST_F(HouseContentTest, ADoorAndACharacterAddedToALevelByDataArePlacedInIt) {
    PlayWith(2, kFixtureRecords);
    EXPECT_FALSE(log.Contains(LogLevel::Error, "Level data")) << "the records read cleanly";

    const GameObject* door = Find("Fixture Door");
    ASSERT_NE(door, nullptr);
    EXPECT_TRUE(door->ActiveInHierarchy()) << "its level is being played";
    const OpenRespectiveDoor* opener = door->GetComponent<OpenRespectiveDoor>();
    ASSERT_NE(opener, nullptr);
    ASSERT_EQ(opener->DoorOpenPositions.size(), 2u);
    // The one openAngle of 95 gives the two leaves opposite turns about Y, so they swing apart.
    EXPECT_EQ(opener->DoorOpenPositions[0], glm::vec3(0, -95, 0));
    EXPECT_EQ(opener->DoorOpenPositions[1], glm::vec3(0, 95, 0));
    const glm::vec3 at = door->transform.Position();
    EXPECT_NEAR(at.x, -4.0f, 1e-4f);
    // The second number of the centre [-4, 3] is z, not a height.
    EXPECT_NEAR(at.z, 3.0f, 1e-4f);
    const GameObject* leaf = Find("Fixture Door Left Leaf");
    ASSERT_NE(leaf, nullptr);
    EXPECT_NE(leaf->GetComponent<BoxCollider>(), nullptr) << "a door blocks the way";

    const GameObject* neighbour = Find("Fixture Neighbour");
    ASSERT_NE(neighbour, nullptr);
    EXPECT_TRUE(neighbour->ActiveInHierarchy());
    const HouseCharacterSpot* spot = neighbour->GetComponent<HouseCharacterSpot>();
    ASSERT_NE(spot, nullptr);
    EXPECT_EQ(spot->kind, "npc");
    const glm::vec3 stands = neighbour->transform.Position();
    EXPECT_NEAR(stands.x, 3.0f, 1e-4f);
    EXPECT_NEAR(stands.y, 0.0f, 1e-4f);
    EXPECT_NEAR(stands.z, 4.0f, 1e-4f);
    EXPECT_NEAR(neighbour->transform.EulerAngles().y, 180.0f, 0.01f);

    // The NPC is built whole, its brain on its own side, and comes out with its level's first frame.
    const GameObject* guard = Find("Fixture Guard");
    ASSERT_NE(guard, nullptr);
    EXPECT_TRUE(guard->ActiveInHierarchy());
    const AI* brain = guard->GetComponent<AI>();
    ASSERT_NE(brain, nullptr);
    // The faction is 3, as in the record.
    EXPECT_EQ(brain->factionNum, 3);
    EXPECT_NE(guard->GetComponent<NavMeshAgent>(), nullptr);
    EXPECT_NEAR(guard->transform.Position().x, -3.0f, 1e-4f);
    EXPECT_NEAR(guard->transform.Position().z, 5.0f, 1e-4f);

    const GameObject* key = Find("Room2 Key");
    ASSERT_NE(key, nullptr);
    ASSERT_NE(key->GetComponent<Keys>(), nullptr);
    // The text "Room2" in the record has become the matching DoorType.
    EXPECT_EQ(key->GetComponent<Keys>()->doorKeyType, DoorType::Room2);
    EXPECT_NEAR(key->transform.Position().y, 0.5f, 1e-4f);
}

TEST_F(HouseContentTest, ALevelsOwnRecordsStayHiddenInTheOtherLevels) {
    PlayWith(2, kFixtureRecords);
    // The option still names the merged file, so level 3 loads from the same data, in which the
    // records belong to level 2.
    LoadLevel(3);
    const GameObject* door = Find("Fixture Door");
    const GameObject* neighbour = Find("Fixture Neighbour");
    const GameObject* guard = Find("Fixture Guard");
    const GameObject* key = Find("Room2 Key");
    // Find returns hidden objects too, which tells "placed but hidden" from "not placed". The
    // check also guards the pointers used below.
    ASSERT_TRUE(door && neighbour && guard && key) << "every level is placed, the one played is shown";
    EXPECT_FALSE(door->ActiveInHierarchy());
    EXPECT_FALSE(neighbour->ActiveInHierarchy());
    EXPECT_FALSE(guard->ActiveInHierarchy());
    EXPECT_FALSE(key->ActiveInHierarchy());
}

TEST_F(HouseContentTest, ABrokenRecordIsReportedAndTheLevelStillPlays) {
    // The first character lacks its kind and the second is complete, so the test shows that one
    // bad record does not take its neighbour with it.
    PlayWith(2, R"({"characters": [{"name": "Nameless Kind", "position": [0, 0, 0]},
                                    {"name": "Fixture Neighbour", "kind": "npc", "position": [3, 0, 4]}]})");
    // Both indexes count from 0: levels[1] is level 2 and characters[0] is the record without a
    // kind.
    EXPECT_TRUE(log.Contains(LogLevel::Error, "levels[1].characters[0].kind: expected a non-empty text"));
    EXPECT_EQ(Find("Nameless Kind"), nullptr);
    ASSERT_NE(Find("Fixture Neighbour"), nullptr);
    EXPECT_TRUE(Find("Fixture Neighbour")->ActiveInHierarchy());
    EXPECT_TRUE(IsShown("L2 Doll")) << "the level's objectives are there as ever";
}

}  // namespace
}  // namespace hh::test
