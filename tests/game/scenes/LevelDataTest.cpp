/*
 * Checks that the level loader turns JSON into a set of levels plus a list of error texts, and
 * that bad input ends up in that list. The data comes from the shipped asset, from strings written
 * in the tests and from a path that cannot be opened. The caller passes the number of levels it
 * wants, and the set must hold that many entries even when reading failed.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "game/scenes/LevelData.h"
#include "platform/core/Assets.h"

namespace hh::test {
namespace {

TEST(LevelDataTest, ShippedDataHasTenCompleteLevels) {
    const LevelDataSet set = LoadLevelData(Assets::Path("data/levels.json"), 10);
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(set.errors.empty()) << set.errors.front();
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
        const LevelDataSet set = ParseLevelData(c.text, "levels.json", 2);
        ASSERT_FALSE(set.errors.empty()) << c.text;
        // The text may stand anywhere in the list, since one input can break several rules: the
        // third case also has one level where two are asked for.
        EXPECT_NE(std::find(set.errors.begin(), set.errors.end(), c.error), set.errors.end())
            << c.error << "\nfirst: " << set.errors.front();
        ASSERT_EQ(set.levels.size(), 2u) << "every level has an entry, broken or not";
        // Only the last case has text for a second level. In the others the number 2 must come
        // from the entry's place, index 1 plus 1.
        EXPECT_EQ(set.levels[1].number, 2);
    }
    // Index 4 is the last case, so a case inserted before it shifts this. Its nameless object must
    // cost level 1 neither its waypoint nor level 2 its object.
    const LevelDataSet partial = ParseLevelData(cases[4].text, "levels.json", 2);
    EXPECT_EQ(partial.levels[0].waypoints.size(), 1u);
    ASSERT_EQ(partial.levels[1].objects.size(), 1u);
    EXPECT_EQ(partial.levels[1].objects[0].name, "ok");
}

TEST(LevelDataTest, MissingFileIsReportedNotFatal) {
    const LevelDataSet set = LoadLevelData("/nonexistent/levels.json", 10);
    ASSERT_EQ(set.errors.size(), 1u);
    EXPECT_NE(set.errors[0].find("/nonexistent/levels.json"), std::string::npos);
    EXPECT_EQ(set.levels.size(), 10u);
}

}  // namespace
}  // namespace hh::test
