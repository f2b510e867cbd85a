/*
 * Reads level descriptions from JSON, once from the shipped data file and otherwise from short
 * texts written in the tests, and checks what comes back. The reader hands over a set holding both
 * levels and error messages, so the tests look at the two side by side: a fault must be named by
 * file, field and expectation, while the sound parts around it are still read. The level count
 * passed in decides how many entries the set has, whatever the text holds.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "game/scenes/LevelData.h"
#include "platform/core/Assets.h"

namespace hh::test {
namespace {

TEST(LevelDataTest, ShippedDataHasTenCompleteLevels) {
    const LevelDataSet set = LoadLevelData(Assets::Path("data/levels.json"), 10);
    // The message after << is built only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(set.errors.empty()) << set.errors.front();
    // An assertion, because the loop below indexes ten entries and must not run on fewer.
    ASSERT_EQ(set.levels.size(), 10u);
    for (int i = 0; i < 10; ++i) {
        const LevelData& level = set.levels[static_cast<std::size_t>(i)];
        EXPECT_EQ(level.number, i + 1);
        EXPECT_FALSE(level.objects.empty());
        EXPECT_FALSE(level.openButton.empty());
    }
    EXPECT_TRUE(set.levels[0].environment.empty());
}

TEST(LevelDataTest, MalformedDataNamesFileFieldAndExpectationAndKeepsTheRest) {
    struct Case {
        const char* text;
        const char* error;
    };
    // The position of a case matters: the last one is used again after the loop as cases[4].
    const Case cases[] = {
        {"not json", "levels.json: (file): expected valid JSON"},
        {"{\"levels\": 3}", "levels.json: levels: expected an array of 2 levels"},
        {R"({"levels": [{"number": 1, "levelTime": 5, "objects": [{"name": "a", "position": [1, 2]}],
             "environment": [], "path": {"name": "p", "waypoints": []}, "openButton": "b"}]})",
         "levels.json: levels[0].objects[0].position: expected an array of 3 numbers"},
        {R"({"levels": [{"number": 1, "levelTime": -1, "objects": [], "environment": [],
             "path": {"name": "p", "waypoints": []}, "openButton": "b"}]})",
         "levels.json: levels[0].levelTime: expected a number of seconds, 0 or more"},
        {R"({"levels": [{"number": 1, "levelTime": 1, "objects": [{"position": [0, 0, 0]}], "environment": [],
             "path": {"name": "p", "waypoints": [[0, 0, 0]]}, "openButton": "b"},
            {"number": 2, "levelTime": 1, "objects": [{"name": "ok", "position": [0, 0, 0]}], "environment": [],
             "path": {"name": "p", "waypoints": []}, "openButton": "b"}]})",
         "levels.json: levels[0].objects[0].name: expected a non-empty text"},
    };
    for (const Case& c : cases) {
        // Two levels are asked for in each case, though some texts describe one or none; the
        // second entry must still exist and carry number 2.
        const LevelDataSet set = ParseLevelData(c.text, "levels.json", 2);
        ASSERT_FALSE(set.errors.empty()) << c.text;
        // Searches the list rather than comparing all of it, so a text may raise further errors
        // beside the one named.
        EXPECT_NE(std::find(set.errors.begin(), set.errors.end(), c.error), set.errors.end())
            << c.error << "\nfirst: " << set.errors.front();
        ASSERT_EQ(set.levels.size(), 2u) << "every level has an entry, broken or not";
        EXPECT_EQ(set.levels[1].number, 2);
    }
    // The nameless object spoils only itself: the same level's single waypoint is still read, and
    // so is the object of the level after it.
    const LevelDataSet partial = ParseLevelData(cases[4].text, "levels.json", 2);
    EXPECT_EQ(partial.levels[0].waypoints.size(), 1u);
    ASSERT_EQ(partial.levels[1].objects.size(), 1u);
    EXPECT_EQ(partial.levels[1].objects[0].name, "ok");
}

TEST(LevelDataTest, ALevelsOwnRecordsAreReadWithTheFilesMaterials) {
    const LevelDataSet set = ParseLevelData(R"({"materials": {"stone": {"colour": [0.3, 0.3, 0.3]}},
        "levels": [{"number": 1, "levelTime": 5, "timer": 30, "objective": "", "spawn": {"position": [0, 0, 0], "yaw": 0},
                    "objects": [], "environment": [], "path": {"name": "p", "waypoints": []}, "openButton": "b",
                    "furniture": [{"name": "Crate", "position": [1, 0.5, 1], "size": [1, 1, 1], "material": "stone"},
                                  {"name": "Marble Crate", "position": [2, 0.5, 1], "size": [1, 1, 1], "material": "marble"},
                                  {"name": "Flat Crate", "position": [3, 0.5, 1], "size": [1, 0, 1], "material": "stone"}],
                    "characters": [{"name": "Neighbour", "kind": "npc", "position": [4, 0, 2], "yaw": 90}],
                    "rooms": [{"name": "not a level's"}]}]})",
                                            "levels.json", 1);
    // Compares the whole list, so the order of the errors counts, and the misplaced rooms record
    // must add no error of its own.
    EXPECT_EQ(set.errors, (std::vector<std::string>{
                              "levels.json: levels[0].furniture[1].material: expected one of the materials (stone), "
                              "found \"marble\"",
                              "levels.json: levels[0].furniture[2].size: expected three sizes above 0",
                          }));
    const HouseContent& content = set.levels.at(0).content;
    // Three pieces go in and two come out: Marble Crate stays with an empty material, while Flat
    // Crate is dropped for its height of 0.
    ASSERT_EQ(content.furniture.size(), 2u) << "an unknown material is drawn grey; a flat crate is left out";
    EXPECT_EQ(content.furniture[0].name, "Crate");
    EXPECT_EQ(content.furniture[0].material, "stone");
    EXPECT_EQ(content.furniture[1].material, "");
    ASSERT_EQ(content.characters.size(), 1u);
    EXPECT_EQ(content.characters[0].kind, "npc");
    EXPECT_EQ(content.characters[0].position, glm::vec3(4, 0, 2));
    EXPECT_FLOAT_EQ(content.characters[0].yaw, 90.0f);
    EXPECT_TRUE(content.rooms.empty()) << "rooms belong to the house, not to a level";
}

TEST(LevelDataTest, MissingFileIsReportedNotFatal) {
    const LevelDataSet set = LoadLevelData("/nonexistent/levels.json", 10);
    ASSERT_EQ(set.errors.size(), 1u);
    EXPECT_NE(set.errors[0].find("/nonexistent/levels.json"), std::string::npos);
    EXPECT_EQ(set.levels.size(), 10u);
}

}  // namespace
}  // namespace hh::test
