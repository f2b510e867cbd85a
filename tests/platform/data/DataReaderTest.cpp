/*
 * Checks that a DataReader turns JSON into plain structs and reports each fault as "file: path:
 * expected ..., found ...". Most tests go through ReadRooms, which reads rooms and, inside each,
 * lamps, then takes the reader's collected errors; the others call the reader directly on small
 * texts. Two rules run through them all: a bad value never overwrites what the target held, and a
 * bad record or element is left out while its neighbours stay.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/data/DataReader.h"

namespace hh::test {
namespace {

// Ends every error with a newline, so that one comparison of the result checks the number, order
// and wording of all errors at once.
std::string Joined(const std::vector<std::string>& errors) {
    std::string all;
    for (const std::string& error : errors) all += error + "\n";
    return all;
}

enum class Beam { Narrow, Wide };

// A small record with one field of every kind the reader knows.
struct Lamp {
    // The values set here are what an absent optional field leaves behind, so the tests on
    // defaults compare against them.
    std::string name;
    float range = 6.0f;  // metres
    int bulbs = 1;
    bool on = false;
    glm::vec3 position{0.0f};
    glm::vec3 colour{1.0f};
    Beam beam = Beam::Wide;
    std::string label = "none";
};

// Uses &= rather than &&, which would stop at the first failure: every field is read, and so every
// bad one reported, even after an earlier one failed. The result is false if any read failed,
// which makes ReadRecords leave the lamp out.
bool ReadLamp(DataReader& reader, const DataItem& item, Lamp& lamp) {
    bool ok = reader.Read(item, "name", lamp.name, {.required = true});
    // The bound is exclusive, so 0 itself is refused; `atLeast` and `atMost` on the next field
    // include their ends, so 1 and 8 both pass.
    ok &= reader.Read(item, "range", lamp.range, {.above = 0});  // metres
    ok &= reader.Read(item, "bulbs", lamp.bulbs, {.atLeast = 1, .atMost = 8});
    ok &= reader.Read(item, "on", lamp.on);
    ok &= reader.Read(item, "position", lamp.position, {.required = true, .expected = "a position [x, y, z]"});
    ok &= reader.ReadColour(item, "colour", lamp.colour);
    // The names in this table also make up the complaint: "expected narrow or wide".
    ok &= reader.ReadChoice(item, "beam", lamp.beam, {{"narrow", Beam::Narrow}, {"wide", Beam::Wide}});
    // An empty text counts as a value here and replaces the default; without this rule it would be
    // reported.
    ok &= reader.Read(item, "label", lamp.label, {.mayBeEmpty = true});
    return ok;
}

struct Room {
    std::string name;
    std::vector<Lamp> lamps;
};

// A file of rooms, each with its lamps: records inside records.
struct Rooms {
    std::vector<Room> rooms;
    std::vector<std::string> errors;
};

// Reads everything the reader holds and hands back the good records together with the complaints.
// When the root cannot be read, the rooms stay empty and the errors say why.
Rooms ReadRooms(DataReader reader) {
    Rooms out;
    if (const std::optional<DataItem> root = reader.Root("an object with rooms")) {
        reader.ReadRecords(*root, "rooms", out.rooms, {.required = true}, [&](const DataItem& item, Room& room) {
            bool ok = reader.Read(item, "name", room.name, {.required = true});
            // The result is ignored on purpose of the room's `ok`: faults among the lamps are
            // still reported, but only a bad name drops the room. A room whose "lamps" is an
            // object instead of an array is thus kept with no lamps.
            reader.ReadRecords(item, "lamps", room.lamps, {},
                               [&](const DataItem& lamp, Lamp& into) { return ReadLamp(reader, lamp, into); });
            return ok;
        });
    }
    // Taken last, once the callbacks for rooms and lamps have added their complaints to the same
    // reader.
    out.errors = reader.TakeErrors();
    return out;
}

Rooms ReadRooms(const std::string& text) { return ReadRooms(DataReader::FromText(text, "house.json")); }

// One room holding one lamp whose fields are `lamp`.
std::string OneLamp(const std::string& lamp) {
    // The argument is the inside of the lamp's object, without its braces. The lamp always sits at
    // rooms[0].lamps[0], the path the expected errors name.
    return R"({"rooms": [{"name": "Hall", "lamps": [{)" + lamp + "}]}]}";
}

TEST(DataReaderTest, EachFieldIsReadOrReportedInTheOneForm) {
    struct Case {
        const char* what;
        std::string lamp;
        const char* error;  // the one complaint, in full; empty: none
    };
    // Holds both required fields, so a case that adds one bad field to it can yield only that
    // field's error.
    const std::string named = R"("name": "Lamp", "position": [1, 2, 3])";
    // A missing field's complaint ends after what was expected, while a wrong value is quoted
    // after "found". Two numbers are picked to catch careless conversion: 4294967298 is 2^32 + 2,
    // which cut to 32 bits would be 2 and pass the range 1 to 8, and 1e300 is far beyond the
    // largest float, so it must be refused although it is above 0.
    const Case cases[] = {
        {"a complete lamp", named + R"(, "range": 4.5, "bulbs": 8, "on": true, "colour": [1, 0.5, 0], "beam": "narrow")",
         ""},
        {"optional fields absent", named, ""},
        {"a required text missing", R"("position": [1, 2, 3])",
         "house.json: rooms[0].lamps[0].name: expected a non-empty text"},
        {"a required text empty", R"("name": "", "position": [1, 2, 3])",
         "house.json: rooms[0].lamps[0].name: expected a non-empty text, found \"\""},
        {"a text that may be empty", named + R"(, "label": "")", ""},
        {"a required vector missing", R"("name": "Lamp")",
         "house.json: rooms[0].lamps[0].position: expected a position [x, y, z]"},
        {"a vector one number short", R"("name": "Lamp", "position": [1, 2])",
         "house.json: rooms[0].lamps[0].position: expected a position [x, y, z], found [1,2]"},
        {"a number at its exclusive bound", named + R"(, "range": 0)",
         "house.json: rooms[0].lamps[0].range: expected a number above 0, found 0"},
        {"a whole number below its range", named + R"(, "bulbs": 0)",
         "house.json: rooms[0].lamps[0].bulbs: expected a whole number from 1 to 8, found 0"},
        {"a whole number above its range", named + R"(, "bulbs": 9)",
         "house.json: rooms[0].lamps[0].bulbs: expected a whole number from 1 to 8, found 9"},
        {"a fraction for a whole number", named + R"(, "bulbs": 2.5)",
         "house.json: rooms[0].lamps[0].bulbs: expected a whole number from 1 to 8, found 2.5"},
        {"a whole number past what an int holds", named + R"(, "bulbs": 4294967298)",
         "house.json: rooms[0].lamps[0].bulbs: expected a whole number from 1 to 8, found 4294967298"},
        {"a number past what a float holds", named + R"(, "range": 1e300)",
         "house.json: rooms[0].lamps[0].range: expected a number above 0, found 1e+300"},
        {"a text for a number", named + R"(, "range": "far")",
         "house.json: rooms[0].lamps[0].range: expected a number above 0, found \"far\""},
        {"a number for a flag", named + R"(, "on": 1)", "house.json: rooms[0].lamps[0].on: expected true or false, found 1"},
        {"a colour out of range", named + R"(, "colour": [1.5, 0, 0])",
         "house.json: rooms[0].lamps[0].colour: expected a colour [r, g, b] or [r, g, b, a] of numbers from 0 to 1, "
         "found [1.5,0,0]"},
        {"an unknown choice", named + R"(, "beam": "round")",
         "house.json: rooms[0].lamps[0].beam: expected narrow or wide, found \"round\""},
    };
    for (const Case& c : cases) {
        const Rooms read = ReadRooms(OneLamp(c.lamp));
        if (std::string(c.error).empty()) {
            EXPECT_TRUE(read.errors.empty()) << c.what << ":\n" << Joined(read.errors);
            ASSERT_EQ(read.rooms.size(), 1u) << c.what;
            EXPECT_EQ(read.rooms[0].lamps.size(), 1u) << c.what;
            continue;
        }
        // Exactly one error: leaving out the lamp must not add a second complaint about the list
        // or the room.
        ASSERT_EQ(read.errors.size(), 1u) << c.what << ":\n" << Joined(read.errors);
        EXPECT_EQ(read.errors[0], c.error) << c.what;
        ASSERT_EQ(read.rooms.size(), 1u) << c.what << ": the room itself is sound";
        EXPECT_TRUE(read.rooms[0].lamps.empty()) << c.what << ": a record with a bad field is left out";
    }
}

TEST(DataReaderTest, ValuesAreStoredAndDefaultsKeptWhenOptionalFieldsAreAbsent) {
    // Every optional field differs from its default in Lamp, so a value that was not stored would
    // show.
    const Rooms full = ReadRooms(OneLamp(
        R"("name": "Lamp", "position": [1, 2, 3], "range": 4.5, "bulbs": 8, "on": true, "colour": [1, 0.5, 0],
           "beam": "narrow", "label": "")"));
    ASSERT_EQ(full.rooms.at(0).lamps.size(), 1u);
    const Lamp& lamp = full.rooms[0].lamps[0];
    EXPECT_EQ(lamp.name, "Lamp");
    EXPECT_FLOAT_EQ(lamp.range, 4.5f);
    EXPECT_EQ(lamp.bulbs, 8);
    EXPECT_TRUE(lamp.on);
    EXPECT_EQ(lamp.position, glm::vec3(1, 2, 3));
    EXPECT_EQ(lamp.colour, glm::vec3(1, 0.5f, 0));
    EXPECT_EQ(lamp.beam, Beam::Narrow);
    // The empty text given in the file has replaced the default "none".
    EXPECT_EQ(lamp.label, "");

    const Rooms bare = ReadRooms(OneLamp(R"("name": "Lamp", "position": [1, 2, 3])"));
    ASSERT_EQ(bare.rooms.at(0).lamps.size(), 1u);
    const Lamp& defaults = bare.rooms[0].lamps[0];
    EXPECT_FLOAT_EQ(defaults.range, 6.0f);
    EXPECT_EQ(defaults.bulbs, 1);
    EXPECT_FALSE(defaults.on);
    EXPECT_EQ(defaults.colour, glm::vec3(1.0f));
    EXPECT_EQ(defaults.beam, Beam::Wide);
    EXPECT_EQ(defaults.label, "none");
}

TEST(DataReaderTest, AWrongValueLeavesTheDefaultInPlace) {
    // The vector's first and last numbers are good and only the middle one is not, so storing
    // numbers as they are read would change `at`.
    DataReader reader = DataReader::FromText(R"({"range": -2, "bulbs": "two", "at": [1, "x", 3]})", "lamp.json");
    const std::optional<DataItem> root = reader.Root();
    // The test must stop here if the root is missing, since `*root` on an empty optional is
    // undefined.
    ASSERT_TRUE(root);
    float range = 6.0f;
    int bulbs = 1;
    glm::vec3 at(7.0f);
    EXPECT_FALSE(reader.Read(*root, "range", range, {.atLeast = 0}));
    EXPECT_FALSE(reader.Read(*root, "bulbs", bulbs));
    EXPECT_FALSE(reader.Read(*root, "at", at));
    EXPECT_FLOAT_EQ(range, 6.0f);
    EXPECT_EQ(bulbs, 1);
    EXPECT_EQ(at, glm::vec3(7.0f)) << "no number of a half-read vector is stored";
    EXPECT_EQ(Joined(reader.Errors()),
              "lamp.json: range: expected a number of at least 0, found -2\n"
              "lamp.json: bulbs: expected a whole number, found \"two\"\n"
              "lamp.json: at: expected an array of 3 numbers, found [1,\"x\",3]\n");
}

TEST(DataReaderTest, AListWithOneBadRecordKeepsTheOthers) {
    // Mixes the ways a record can fail: a bad field, an element that is not an object, a missing
    // required name and a list of the wrong kind.
    const Rooms read = ReadRooms(R"({"rooms": [
        {"name": "Hall", "lamps": [{"name": "A", "position": [0, 0, 0]},
                                   {"name": "B", "position": [0, 0, 0], "range": -1},
                                   7,
                                   {"name": "C", "position": [0, 0, 0]}]},
        {"lamps": []},
        "kitchen",
        {"name": "Study", "lamps": {"name": "D"}}]})");
    ASSERT_EQ(read.rooms.size(), 2u);
    EXPECT_EQ(read.rooms[0].name, "Hall");
    ASSERT_EQ(read.rooms[0].lamps.size(), 2u);
    EXPECT_EQ(read.rooms[0].lamps[0].name, "A");
    EXPECT_EQ(read.rooms[0].lamps[1].name, "C");
    // Study is fourth in the file but second in the result. Its error below still says rooms[3],
    // because paths count the places in the file, not the records kept.
    EXPECT_EQ(read.rooms[1].name, "Study");
    EXPECT_TRUE(read.rooms[1].lamps.empty());
    EXPECT_EQ(Joined(read.errors),
              "house.json: rooms[0].lamps[1].range: expected a number above 0, found -1\n"
              "house.json: rooms[0].lamps[2]: expected an object, found 7\n"
              "house.json: rooms[1].name: expected a non-empty text\n"
              "house.json: rooms[2]: expected an object, found \"kitchen\"\n"
              "house.json: rooms[3].lamps: expected an array, found {\"name\":\"D\"}\n");
}

TEST(DataReaderTest, TheFileItselfIsReportedOnce) {
    struct Case {
        const char* what;
        const char* text;
        const char* error;
    };
    // Each case fails at the root or at the "rooms" list, before any record is reached, and must
    // give one line only. "(file)" takes the place of a path when the text as a whole is at fault.
    const Case cases[] = {
        {"not JSON", "{\"rooms\": [", "house.json: (file): expected valid JSON"},
        {"empty", "", "house.json: (file): expected valid JSON"},
        {"not an object", "[1, 2]", "house.json: (file): expected an object with rooms"},
        {"a required list missing", "{}", "house.json: rooms: expected an array"},
        {"a required list of the wrong kind", R"({"rooms": 3})", "house.json: rooms: expected an array, found 3"},
    };
    for (const Case& c : cases) {
        const Rooms read = ReadRooms(c.text);
        EXPECT_TRUE(read.rooms.empty()) << c.what;
        EXPECT_EQ(Joined(read.errors), std::string(c.error) + "\n") << c.what;
    }
}

TEST(DataReaderTest, ListsOfValuesAndNestedObjectsCarryTheirPaths) {
    DataReader reader = DataReader::FromText(
        R"({"path": {"waypoints": [[0, 0, 0], [1, 2], [3, 4, 5]]}, "moon": 4, "names": ["a", "", "b"]})", "level.json");
    const std::optional<DataItem> root = reader.Root();
    ASSERT_TRUE(root);
    const std::optional<DataItem> path = reader.Object(*root, "path", {.required = true});
    ASSERT_TRUE(path);
    std::vector<glm::vec3> points;
    // True although waypoints[1] is bad: the result tells whether the list itself could be read,
    // and bad elements are only reported and skipped. Three elements with one refused leave two,
    // so points[1] is the file's third.
    EXPECT_TRUE(reader.ReadList(*path, "waypoints", points));
    ASSERT_EQ(points.size(), 2u);
    EXPECT_EQ(points[1], glm::vec3(3, 4, 5));
    std::vector<std::string> names;
    EXPECT_TRUE(reader.ReadList(*root, "names", names));
    EXPECT_EQ(names, (std::vector<std::string>{"a", "b"}));
    // Three ways to get no object: "moon" has the wrong kind and is reported, "fog" is absent but
    // optional and passes in silence, and "sky" is absent but required and is reported in its own
    // words.
    EXPECT_FALSE(reader.Object(*root, "moon"));
    EXPECT_FALSE(reader.Object(*root, "fog"));
    EXPECT_FALSE(reader.Object(*root, "sky", {.required = true, .expected = "an object with a colour"}));
    EXPECT_EQ(Joined(reader.Errors()),
              "level.json: path.waypoints[1]: expected an array of 3 numbers, found [1,2]\n"
              "level.json: names[1]: expected a non-empty text, found \"\"\n"
              "level.json: moon: expected an object, found 4\n"
              "level.json: sky: expected an object with a colour\n");
}

TEST(DataReaderTest, RecordsKnowTheirPlaceAndListElementsHaveTheirOwnRule) {
    DataReader reader = DataReader::FromText(R"({"levels": [{"n": 1}, 2, {"n": 3}], "times": [1, -1, 0.5]})", "l.json");
    const std::optional<DataItem> root = reader.Root();
    ASSERT_TRUE(root);
    std::vector<std::size_t> places;
    // The callback runs only for elements that are objects, and Index() gives the place in the
    // file: the 2 at place 1 is skipped, so places 0 and 2 are seen.
    EXPECT_TRUE(reader.ForEachRecord(*root, "levels", {}, [&](const DataItem& item) { places.push_back(item.Index()); }));
    EXPECT_EQ(places, (std::vector<std::size_t>{0, 2})) << "a skipped element keeps the others' places";
    std::vector<float> times;
    // The first set of rules is for the list as a whole, the second for each element. So -1 is
    // refused as a number not above 0, and the wording "an array of times" is used only when the
    // list itself is missing or wrong.
    EXPECT_TRUE(reader.ReadList(*root, "times", times, {.required = true, .expected = "an array of times"},
                                {.above = 0}));  // seconds
    EXPECT_EQ(times, (std::vector<float>{1.0f, 0.5f}));
    std::vector<float> missing;
    // Unlike a bad element, a required list that is absent makes the call fail.
    EXPECT_FALSE(reader.ReadList(*root, "delays", missing, {.required = true, .expected = "an array of times"}));
    EXPECT_EQ(Joined(reader.Errors()),
              "l.json: levels[1]: expected an object, found 2\n"
              "l.json: times[1]: expected a number above 0, found -1\n"
              "l.json: delays: expected an array of times\n");
}

TEST(DataReaderTest, AValueNestedDeepIsQuotedShortWithoutWalkingItWhole) {
    // Deep enough that handling the value with one nested call per level could exhaust the stack;
    // the quote needs only its first few characters.
    const int depth = 200000;
    const std::string text = R"({"rooms": [)" + std::string(depth, '[') + std::string(depth, ']') + "]}";
    const Rooms read = ReadRooms(text);
    EXPECT_TRUE(read.rooms.empty());
    // The quote keeps 37 characters and adds "...", 40 in all. The shallow value below comes to 26
    // characters and is quoted whole.
    EXPECT_EQ(Joined(read.errors), "house.json: rooms[0]: expected an object, found " + std::string(37, '[') + "...\n");
    const Rooms shallow = ReadRooms(R"({"rooms": [[{"a": [1, {"b": null}]}, "x"]]})");
    EXPECT_EQ(Joined(shallow.errors), "house.json: rooms[0]: expected an object, found [{\"a\":[1,{\"b\":null}]},\"x\"]\n");
}

TEST(DataReaderTest, QuotesAreShortAndCanBeLeftOut) {
    const std::string longText(60, 'x');
    DataReader reader = DataReader::FromText(R"({"on": ")" + longText + R"(", "snow": "a❄❄❄❄❄❄❄❄❄❄❄❄❄❄❄"})", "a.json");
    const std::optional<DataItem> root = reader.Root();
    ASSERT_TRUE(root);
    bool on = false;
    // Both reads ask for a flag and find a text, so the results are ignored and only the errors
    // matter.
    reader.Read(*root, "on", on);
    reader.Read(*root, "snow", on);
    ASSERT_EQ(reader.Errors().size(), 2u);
    // The limit of 37 bytes counts the opening quote, which leaves room for 36 of the 60 letters,
    // and the cut drops the closing quote. In the second text the quote, the "a" and 11 snowflakes
    // take 2 + 33 = 35 bytes; a twelfth would end at 38, so it is left out whole.
    EXPECT_EQ(reader.Errors()[0], "a.json: on: expected true or false, found \"" + std::string(36, 'x') + "...");
    // Each snowflake is three bytes: the cut falls on a character's first byte, never inside one.
    EXPECT_EQ(reader.Errors()[1], "a.json: snow: expected true or false, found \"a❄❄❄❄❄❄❄❄❄❄❄...");

    // With quoteFound off, the complaint stops after what was expected, although a wrong value is
    // there to quote.
    DataReader quiet = DataReader::FromText(R"({"on": 3})", "b.json", {.quoteFound = false});
    quiet.Read(*quiet.Root(), "on", on);
    EXPECT_EQ(Joined(quiet.Errors()), "b.json: on: expected true or false\n");
}

TEST(DataReaderTest, ReadsFromAFileAndReportsOneThatCannotBeRead) {
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "hh_data_reader_test.json";
    {
        // The inner block closes the stream, which writes out its buffer, before the file is read
        // back.
        std::ofstream out(file);
        out << OneLamp(R"("name": "Lamp", "position": [1, 2, 3], "range": -1)");
    }
    const Rooms read = ReadRooms(DataReader::FromFile(file));
    // Reading is finished by now, so the file can go before the checks, and a failed one does not
    // leave it behind.
    std::filesystem::remove(file);
    ASSERT_EQ(read.rooms.size(), 1u);
    EXPECT_EQ(Joined(read.errors), file.string() + ": rooms[0].lamps[0].range: expected a number above 0, found -1\n");

    // The second argument replaces "valid JSON" in the complaint. Root's own wording, "an object
    // with rooms", must not appear as well: a file that cannot be read gives one error.
    const Rooms missing = ReadRooms(DataReader::FromFile("/nonexistent/rooms.json", "a readable list of rooms"));
    EXPECT_TRUE(missing.rooms.empty());
    EXPECT_EQ(Joined(missing.errors), "/nonexistent/rooms.json: (file): expected a readable list of rooms\n");
}

}  // namespace
}  // namespace hh::test
