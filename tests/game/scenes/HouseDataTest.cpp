/*
 * Checks how a house is read from JSON and how it is built into a scene. The HouseDataTest cases
 * parse text or load shipped files and look at the errors and records that come back. The
 * HouseBuildTest cases go one step further: they parse, insist on no errors, build the house and
 * inspect the objects found by name. Most texts come from House(), a small valid document with one
 * field changed, so what a case shows can be put down to that field.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/core/OpenRespectiveDoor.h"
#include "game/scenes/HouseBuilder.h"
#include "platform/core/Assets.h"
#include "platform/kits/house/HouseRegistry.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "support/EngineFixture.h"

namespace hh::test {
namespace {

// The nine doors, placed anywhere: most cases below are about something else.
std::string NineDoors() {
    // The order of the names counts: GarageDoor comes last, at index 8, and the cases that append
    // a tenth door expect errors about doors[9] and doors[8].
    std::string doors;
    for (const char* name : {"Door_Main", "Door_Back.001", "Door_Interior", "Door_Interior.002", "Door_Interior.003",
                             "Door_Interior.001", "Door_Interior_Glass", "Door_Interior_Glass2", "GarageDoor"}) {
        // A comma goes before each door but the first, so the result fits between brackets and a
        // caller can append another door after it.
        if (!doors.empty()) doors += ",";
        doors += std::string(R"({"name": ")") + name +
                 R"(", "hinge": [0, 0], "yaw": 0, "width": 1, "height": 2, "material": "wood"})";
    }
    return doors;
}

// A small valid house with `section` replacing (or adding) one top-level field.
std::string House(const std::string& field, const std::string& value) {
    // The values are raw JSON text, so a string carries its own quotes, as "tiny" does. The map
    // keeps the fields sorted by key, which makes no difference to a JSON object.
    std::map<std::string, std::string> fields{
        {"name", R"("tiny")"},
        {"materials", R"({"wood": {"colour": [0.4, 0.3, 0.2]}, "glass": {"colour": [0.6, 0.7, 0.8, 0.3]}})"},
        {"ground", R"({"min": [-10, -10], "max": [10, 10], "material": "wood"})"},
        {"rooms", R"([{"name": "Room", "min": [-5, -5], "max": [5, 5], "floor": "wood", "ceiling": "wood"}])"},
        {"walls", R"([{"name": "Wall", "from": [-5, 5], "to": [5, 5], "material": "wood",
                       "openings": [{"at": 5, "width": 2, "height": 2}]}])"},
        {"doors", "[" + NineDoors() + "]"},
        {"furniture", R"([{"name": "Table", "position": [0, 0.4, 0], "size": [1, 0.8, 1], "material": "wood"}])"},
    };
    // This overwrites a default, or adds a field that has none, such as "lamps" or "openers".
    fields[field] = value;
    std::string text = "{";
    for (const auto& [key, json] : fields) {
        // An empty value drops the key altogether, which is not the same as an empty list: a house
        // without "doors" reads without errors, while "doors": [] is reported as missing its
        // doors.
        if (json.empty()) continue;  // left out
        // The text starts as "{", so a size above 1 means a field has been written and a comma is
        // due.
        text += (text.size() > 1 ? "," : "") + std::string("\"") + key + "\": " + json;
    }
    return text + "}";
}

// Puts each error on a line of its own, so a test can search for one message and print the whole
// list when it fails.
std::string AllErrors(const HouseData& house) {
    std::string all;
    for (const std::string& e : house.errors) all += e + "\n";
    return all;
}

TEST(HouseDataTest, TheShippedHouseReadsCleanlyWithEveryDoor) {
    const HouseData house = LoadHouseData(Assets::Path(kHollowHouseAsset));
    EXPECT_TRUE(house.errors.empty()) << AllErrors(house);
    EXPECT_EQ(house.name, kHollowHouseName);
    EXPECT_EQ(house.doors.size(), 9u);
    EXPECT_FALSE(house.lamps.empty());
    // Stops the test here if the list is empty, since back() below needs an element.
    ASSERT_FALSE(house.openers.empty());
    EXPECT_FALSE(house.openers.back().mainDoor) << "the last opener is the way out the open button opens";
}

TEST(HouseDataTest, BadDataIsReportedWithTheFileTheFieldAndWhatWasExpected) {
    struct Case {
        const char* what;
        // A std::string, because House() puts it together at run time; the other two members point
        // at literals.
        std::string text;
        // Only a part of the message is needed, so an expected text may break off inside a long
        // list of names.
        const char* error;
    };
    // Some of the numbers: an opening at 3.5 with width 1.4 runs from 3.5 - 0.7 = 2.8 to 4.2, past
    // the wall's 4 m. A sill of 2 plus a height of 1.5 ends at 3.5, above the 3 m a wall has when
    // no height is given. Openings of width 2 at 2 and 3 cover 1 to 3 and 2 to 4, so they overlap.
    // NineDoors() fills doors[0] to doors[8], so an added door is doors[9].
    const Case cases[] = {
        {"not JSON", "{\"name\": ", "house.json: (file): expected valid JSON"},
        {"no walls", House("walls", ""), "house.json: walls: expected an array"},
        {"walls not a list", House("walls", "{}"), "house.json: walls: expected an array, found {}"},
        {"a wall without a material",
         House("walls", R"([{"name": "W", "from": [0, 0], "to": [4, 0]}])"),
         "house.json: walls[0].material: expected a non-empty text"},
        {"a wall of no length", House("walls", R"([{"name": "W", "from": [1, 1], "to": [1, 1], "material": "wood"}])"),
         "house.json: walls[0].to: expected a corner apart from 'from'"},
        {"an opening past the wall's end",
         House("walls", R"([{"name": "W", "from": [0, 0], "to": [4, 0], "material": "wood",
                             "openings": [{"at": 3.5, "width": 1.4, "height": 2}]}])"),
         "house.json: walls[0].openings[0]: expected an opening within the wall's 4 m, found 2.8 to 4.2 m"},
        {"an opening above the wall",
         House("walls", R"([{"name": "W", "from": [0, 0], "to": [4, 0], "material": "wood",
                             "openings": [{"at": 2, "width": 1, "height": 1.5, "sill": 2}]}])"),
         "house.json: walls[0].openings[0].height: expected an opening no higher than the wall's 3 m"},
        {"overlapping openings",
         House("walls", R"([{"name": "W", "from": [0, 0], "to": [8, 0], "material": "wood",
                             "openings": [{"at": 2, "width": 2, "height": 2}, {"at": 3, "width": 2, "height": 2}]}])"),
         "house.json: walls[0].openings: expected openings apart from each other, found two overlapping at 2 and 3 m"},
        {"a plan position of three numbers",
         House("rooms", R"([{"name": "R", "min": [0, 0, 0], "max": [1, 1], "floor": "wood"}])"),
         "house.json: rooms[0].min: expected a plan position [x, z], found [0,0,0]"},
        {"a room turned inside out", House("rooms", R"([{"name": "R", "min": [2, 2], "max": [1, 3], "floor": "wood"}])"),
         "house.json: rooms[0].max: expected a corner beyond min in both x and z"},
        {"an unknown material",
         House("furniture", R"([{"name": "T", "position": [0, 0, 0], "size": [1, 1, 1], "material": "marble"}])"),
         "house.json: furniture[0].material: expected one of the materials (glass, wood), found \"marble\""},
        {"a size of nothing",
         House("furniture", R"([{"name": "T", "position": [0, 0, 0], "size": [1, 0, 1], "material": "wood"}])"),
         "house.json: furniture[0].size: expected three sizes above 0"},
        {"an unknown shape",
         House("furniture",
               R"([{"name": "T", "position": [0, 0, 0], "size": [1, 1, 1], "material": "wood", "shape": "cone"}])"),
         "house.json: furniture[0].shape: expected box, cylinder or sphere, found \"cone\""},
        {"a colour out of range", House("materials", R"({"wood": {"colour": [1.5, 0, 0]}})"),
         "house.json: materials.wood.colour: expected a colour [r, g, b] or [r, g, b, a] of numbers from 0 to 1"},
        {"a door the house does not have",
         House("doors", "[" + NineDoors() +
                            R"(, {"name": "Door_Kitchen", "hinge": [0, 0], "yaw": 0, "width": 1, "height": 2,
                                   "material": "wood"}])"),
         "house.json: doors[9].name: expected one of the house's doors (Door_Main, Door_Back.001"},
        {"a door placed twice",
         House("doors", "[" + NineDoors() +
                            R"(, {"name": "GarageDoor", "hinge": [0, 0], "yaw": 0, "width": 1, "height": 2,
                                   "material": "wood"}])"),
         "house.json: doors[9].name: expected each door once, found \"GarageDoor\" again after doors[8]"},
        {"doors missing", House("doors", "[]"),
         "house.json: doors: expected every door of the house, missing Door_Main, Door_Back.001, Door_Interior"},
        {"a lock that is not a flag",
         House("doors", R"([{"name": "Door_Main", "hinge": [0, 0], "yaw": 0, "width": 1, "height": 2,
                             "material": "wood", "locked": "yes"}])"),
         "house.json: doors[0].locked: expected true or false, found \"yes\""},
        {"an opener volume of no size",
         House("openers", R"([{"name": "O", "center": [0, 0], "yaw": 0, "width": 2, "height": 2, "openAngle": 90,
                               "material": "wood", "volume": {"size": [2, 0, 2]}}])"),
         "house.json: openers[0].volume.size: expected three sizes above 0"},
        {"leaves that sweep or not",
         House("openers", R"([{"name": "O", "center": [0, 0], "yaw": 0, "width": 2, "height": 2, "openAngle": 90,
                               "material": "wood", "sweeps": "no"}])"),
         "house.json: openers[0].sweeps: expected true or false, found \"no\""},
        {"a character of no kind",
         House("characters", R"([{"name": "Neighbour", "position": [0, 0, 0]}])"),
         "house.json: characters[0].kind: expected a non-empty text"},
        {"a lamp of negative light",
         House("lamps", R"([{"name": "L", "position": [0, 2, 0], "colour": [1, 1, 1], "intensity": -1, "range": 5,
                             "shade": "glass"}])"),
         "house.json: lamps[0].intensity: expected a number of at least 0, found -1"},
        {"a lift of no height", House("lifts", R"([{"name": "Hoist", "position": [0, 0, 0], "size": [2, 0, 2], "material": "wood"}])"),
         "house.json: lifts[0].size: expected three sizes above 0"},
        {"a lamp state that says neither on nor off", House("lampStates", R"([{"lamp": "Hall Lamp"}])"),
         "house.json: lampStates[0].on: expected true or false"},
        {"a bin of an unknown material",
         House("bins", R"([{"name": "Bin", "position": [0, 0.25, 0], "material": "tin"}])"),
         "house.json: bins[0].material: expected one of the materials (glass, wood), found \"tin\""},
        {"a door standing open that the house has not", House("openDoors", R"([{"door": "Cellar"}])"),
         "house.json: openDoors[0].door: expected a door type (Main, Back, Room1, Room2, Room3, Bathroom, GlassDoor1, "
         "GlassDoor2, GarageDoor), found \"Cellar\""},
    };
    for (const Case& c : cases) {
        // The second argument is only a label here: the text is parsed directly, and the name
        // turns up at the front of the messages.
        const HouseData house = ParseHouseData(c.text, "house.json");
        // The message may stand anywhere among the errors, so other errors that follow from the
        // same bad field do not fail the case.
        EXPECT_NE(AllErrors(house).find(c.error), std::string::npos) << c.what << ":\n" << AllErrors(house);
    }
}

TEST(HouseDataTest, AHouseWithoutADoorListHasNoLockableDoorsAndNoComplaint) {
    // The empty value leaves the "doors" field out. An empty list would be reported instead, as
    // the "doors missing" case above shows.
    const HouseData house = ParseHouseData(House("doors", ""), "house.json");
    EXPECT_TRUE(house.errors.empty()) << AllErrors(house);
    EXPECT_TRUE(house.doors.empty());
}

TEST(HouseDataTest, TheTestHouseIsDataThatReadsCleanly) {
    const HouseData house = LoadHouseData(Assets::Path(kTestHouseAsset));
    EXPECT_TRUE(house.errors.empty()) << AllErrors(house);
    EXPECT_EQ(house.name, kTestHouseName);
    EXPECT_TRUE(house.doors.empty()) << "a house without a door list has no lockable doors";
    // An assertion and not an expectation, because the lines below index into the list.
    ASSERT_EQ(house.openers.size(), 3u);
    EXPECT_TRUE(house.openers[0].mainDoor);
    // The volume is optional in the data, so it is checked before its size is read.
    ASSERT_TRUE(house.openers[1].volume) << "the cellar doors open when something walks in";
    EXPECT_EQ(house.openers[1].volume->size, glm::vec3(2.0f));
    EXPECT_EQ(house.openers.back().name, "Exit Doors") << "the last opener is the one the open button opens";
    for (const HouseOpenerData& opener : house.openers) EXPECT_FALSE(opener.sweeps) << opener.name;
}

TEST(HouseDataTest, WhatIsWrongIsLeftOutAndTheRestStillReads) {
    // "Bad" gives a position of two numbers where furniture needs three, and only that record is
    // dropped. The one wall and the nine doors are the defaults of House(), so their counts show
    // that the other sections were still read.
    const HouseData house = ParseHouseData(
        House("furniture", R"([{"name": "Bad", "position": [0, 0], "size": [1, 1, 1], "material": "wood"},
                               {"name": "Good", "position": [0, 0.5, 0], "size": [1, 1, 1], "material": "wood"}])"),
        "house.json");
    ASSERT_EQ(house.furniture.size(), 1u);
    EXPECT_EQ(house.furniture[0].name, "Good");
    EXPECT_EQ(house.walls.size(), 1u);
    EXPECT_EQ(house.doors.size(), 9u);
}

// Builds houses from text into the engine's scene and looks at the objects made.
class HouseBuildTest : public EngineFixture {
protected:
    // The physics world is added before any house is built, so the colliders and bodies have a
    // world to belong to.
    HouseBuildTest() { engine->AddSystem<PhysicsWorld>(); }

    // A failed assertion leaves only this helper, not the test that called it: nothing is built
    // then, and the caller goes on to its own checks. That is why the tests still check each
    // object they find before using it.
    void Build(const std::string& text) {
        const HouseData house = ParseHouseData(text, "house.json");
        ASSERT_TRUE(house.errors.empty()) << AllErrors(house);
        BuildHouse(engine->ActiveScene(), house);
        Frames(1);
    }
    // The solid pieces a wall was built from, as [start, end] along X and [bottom, top].
    std::vector<glm::vec4> Pieces(const std::string& wall) const {
        // Each entry holds left, right, bottom and top, in that order.
        std::vector<glm::vec4> pieces;
        for (GameObject* object : engine->ActiveScene().Objects()) {
            // Searching from position 0 makes this a test for how the name starts. The added space
            // keeps out a wall whose name merely begins alike: "Wall " does not match a piece of
            // "Wall2".
            if (object->name.rfind(wall + " ", 0) != 0) continue;
            const BoxCollider* box = object->GetComponent<BoxCollider>();
            // Objects without a box are passed over, as they are not solid.
            if (!box) continue;
            const glm::vec3 at = object->transform.Position();
            // Half the size is taken to either side of the object's position. This holds for
            // pieces that are not turned and whose box is centred on the object, so the helper
            // suits walls along X.
            pieces.push_back({at.x - box->size.x / 2, at.x + box->size.x / 2, at.y - box->size.y / 2,
                              at.y + box->size.y / 2});
        }
        return pieces;
    }
};

TEST_F(HouseBuildTest, AWallIsBuiltAroundItsDoorwaysAndWindows) {
    // The doorway at 3 with width 2 spans 2 to 4 and starts at the floor, so nothing is expected
    // under it. The window at 7 with width 1.6 spans 6.2 to 7.8, and its height of 1.2 on a sill
    // of 0.9 ends at 2.1. The wall gives no height and is built 3 m high.
    Build(House("walls", R"([{"name": "Wall", "from": [0, 0], "to": [10, 0], "material": "wood",
                              "openings": [{"at": 3, "width": 2, "height": 2.2},
                                           {"at": 7, "width": 1.6, "height": 1.2, "sill": 0.9, "glass": "glass"}]}])"));
    const std::vector<glm::vec4> pieces = Pieces("Wall");
    // Ends reach half the 0.2 m thickness past the corners.
    const std::vector<glm::vec4> expected{
        {-0.1f, 2.0f, 0.0f, 3.0f},  // up to the doorway
        {2.0f, 4.0f, 2.2f, 3.0f},   // over the doorway
        {4.0f, 6.2f, 0.0f, 3.0f},   // between doorway and window
        {6.2f, 7.8f, 2.1f, 3.0f},   // over the window
        {6.2f, 7.8f, 0.0f, 0.9f},   // under the window
        {6.2f, 7.8f, 0.9f, 2.1f},   // the pane
        {7.8f, 10.1f, 0.0f, 3.0f},  // to the far corner
    };
    // The sizes must agree before the loop indexes both lists. Pieces are compared one by one, so
    // their order counts as well: for the window, the piece over it, then the one under it, then
    // the pane.
    ASSERT_EQ(pieces.size(), expected.size());
    for (std::size_t i = 0; i < pieces.size(); ++i)
        for (int k = 0; k < 4; ++k) EXPECT_NEAR(pieces[i][k], expected[i][k], 1e-4f) << "piece " << i << " value " << k;
}

TEST_F(HouseBuildTest, TheNineDoorsHangFromTheirHingesUnderTheirOwnNames) {
    // Only Door_Main has a hinge, a turn and a lock of its own. The other eight are listed because
    // a door list that lacks one of the nine is an error, and Build stops on errors.
    Build(House("doors", R"([
        {"name": "Door_Main", "hinge": [2, 3], "yaw": -90, "width": 1.2, "height": 2.1, "material": "wood", "locked": true},
        {"name": "Door_Back.001", "hinge": [0, 0], "yaw": 0, "width": 1, "height": 2, "material": "wood"},
        {"name": "Door_Interior", "hinge": [0, 0], "yaw": 0, "width": 1, "height": 2, "material": "wood"},
        {"name": "Door_Interior.001", "hinge": [0, 0], "yaw": 0, "width": 1, "height": 2, "material": "wood"},
        {"name": "Door_Interior.002", "hinge": [0, 0], "yaw": 0, "width": 1, "height": 2, "material": "wood"},
        {"name": "Door_Interior.003", "hinge": [0, 0], "yaw": 0, "width": 1, "height": 2, "material": "wood"},
        {"name": "Door_Interior_Glass", "hinge": [0, 0], "yaw": 0, "width": 1, "height": 2, "material": "glass"},
        {"name": "Door_Interior_Glass2", "hinge": [0, 0], "yaw": 0, "width": 1, "height": 2, "material": "glass"},
        {"name": "GarageDoor", "hinge": [0, 0], "yaw": 0, "width": 1, "height": 2, "material": "wood"}])"));
    const GameObject* main = engine->FindObject("Door_Main");
    ASSERT_NE(main, nullptr);
    // Turned -90 degrees, the leaf reaches from its hinge along +Z.
    const glm::vec3 centre = main->transform.Position();
    // The position is the middle of the leaf, not the hinge. The hinge is at x 2, z 3; half the
    // width of 1.2 moves z to 3.6, half the height of 2.1 gives y 1.05, and x stays at 2.
    EXPECT_NEAR(centre.x, 2.0f, 1e-4f);
    EXPECT_NEAR(centre.y, 1.05f, 1e-4f);
    EXPECT_NEAR(centre.z, 3.6f, 1e-4f);
    EXPECT_NE(main->GetComponent<MeshRenderer>(), nullptr);

    const HouseRegistry* registry = HouseRegistry::Find();
    ASSERT_NE(registry, nullptr);
    // The registry can be asked by object, as here, or by the door's name, as below.
    EXPECT_FALSE(registry->IsDoorUnlocked(*main)) << "the data locked it";
    // GarageDoor has no "locked" field, and a door is unlocked unless its data says otherwise.
    EXPECT_TRUE(registry->IsDoorUnlocked("GarageDoor"));
}

TEST_F(HouseBuildTest, TheLastOpenerIsTheOneTheOpenButtonOpens) {
    // "Front" is the main door and comes first, "Exit" leaves out mainDoor and comes last, so the
    // test can tell which of the two ends up as the instance.
    Build(House("openers", R"([
        {"name": "Front", "center": [0, -5], "yaw": 180, "width": 2.4, "height": 2.2, "openAngle": 100, "mainDoor": true,
         "material": "wood"},
        {"name": "Exit", "center": [5, 0], "yaw": 90, "width": 3, "height": 2.5, "openAngle": 90, "material": "wood"}])"));
    // Both openers are of this one type, and the shared instance must refer to the one listed
    // last.
    ASSERT_TRUE(OpenRespectiveDoor::Instance);
    const OpenRespectiveDoor& exit = *OpenRespectiveDoor::Instance;
    EXPECT_EQ(exit.gameObject().name, "Exit");
    EXPECT_FALSE(exit.mainDoor);
    ASSERT_EQ(exit.Doors.size(), 2u);
    ASSERT_EQ(exit.DoorOpenPositions.size(), 2u);
    // The openAngle of 90 is used with a minus sign for the first leaf and as it is for the
    // second, and the opener's own yaw of 90 is not added in.
    EXPECT_EQ(exit.DoorOpenPositions[0], glm::vec3(0, -90, 0));
    EXPECT_EQ(exit.DoorOpenPositions[1], glm::vec3(0, 90, 0));
    for (const Ref<GameObject>& hinge : exit.Doors) {
        // Doors holds the hinges, and each leaf hangs below its hinge as the first child. The body
        // is therefore looked for on the child.
        const GameObject& leaf = hinge->transform.GetChild(0).gameObject();
        ASSERT_NE(leaf.GetComponent<Rigidbody>(), nullptr);
        EXPECT_TRUE(leaf.GetComponent<Rigidbody>()->isKinematic) << "moving leaves stay out of the navmesh";
    }
    // The earlier opener is still in the scene with its own flag; it is just not the instance.
    EXPECT_TRUE(engine->FindObject("Front")->GetComponent<OpenRespectiveDoor>()->mainDoor);
}

TEST_F(HouseBuildTest, AnOpenerMayHaveAVolumeAndFixedLeaves) {
    // "sweeps": false asks for leaves without a body, and "volume" for a box in which something
    // can be noticed.
    Build(House("openers", R"([
        {"name": "Cellar", "center": [-5, 2], "yaw": 0, "width": 2.4, "height": 2.2, "openAngle": 100, "sweeps": false,
         "material": "wood", "volume": {"center": [0, 1, 0], "size": [2, 2, 3]}}])"));
    const GameObject* cellar = engine->FindObject("Cellar");
    ASSERT_NE(cellar, nullptr);
    const BoxCollider* volume = cellar->GetComponent<BoxCollider>();
    ASSERT_NE(volume, nullptr);
    // The volume sits on the opener itself and is a trigger, so it does not block the way. The
    // leaf below is a separate object with a box of its own.
    EXPECT_TRUE(volume->isTrigger);
    EXPECT_EQ(volume->center, glm::vec3(0, 1, 0));
    EXPECT_EQ(volume->size, glm::vec3(2, 2, 3));
    const GameObject* leaf = engine->FindObject("Cellar Left Leaf");
    ASSERT_NE(leaf, nullptr);
    EXPECT_NE(leaf->GetComponent<BoxCollider>(), nullptr);
    // The openers in the test above leave "sweeps" out, and their leaves do get a kinematic body.
    EXPECT_EQ(leaf->GetComponent<Rigidbody>(), nullptr) << "a fixed leaf is no moving body";
}

TEST_F(HouseBuildTest, LampsLightOnlyWhenOnAndSwitchesAreThere) {
    // "Dark" gives neither "on" nor "switch", which shows what a lamp is without them: off, and
    // with no switch object.
    Build(House("lamps", R"([
        {"name": "Lit", "position": [0, 2.5, 0], "colour": [1, 0.8, 0.5], "intensity": 0.6, "range": 5, "on": true,
         "shade": "wood", "switch": {"position": [1, 1.3, 0], "yaw": 90}},
        {"name": "Dark", "position": [3, 2.5, 0], "colour": [1, 1, 1], "intensity": 1, "range": 5, "shade": "wood"}])"));
    const GameObject* lit = engine->FindObject("Lit");
    const GameObject* dark = engine->FindObject("Dark");
    ASSERT_TRUE(lit && dark);
    EXPECT_TRUE(lit->GetComponent<Light>()->Enabled());
    EXPECT_FALSE(dark->GetComponent<Light>()->Enabled());
    // The glow is read from the shade's own material, apart from the light: some red for the lit
    // lamp, exactly zero for the dark one.
    EXPECT_GT(lit->GetComponent<MeshRenderer>()->material.emission.r, 0.0f) << "a lit shade glows";
    EXPECT_EQ(dark->GetComponent<MeshRenderer>()->material.emission, glm::vec3(0.0f));
    // The switch is a separate object, named after its lamp with " Switch" added.
    const GameObject* lightSwitch = engine->FindObject("Lit Switch");
    ASSERT_NE(lightSwitch, nullptr);
    EXPECT_NE(lightSwitch->GetComponent<BoxCollider>(), nullptr) << "the look must be able to rest on it";
    EXPECT_EQ(engine->FindObject("Dark Switch"), nullptr);
}

}  // namespace
}  // namespace hh::test
