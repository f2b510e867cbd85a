/*
 * Checks how the house registry turns its lock settings into one record per door and answers
 * questions about doors by object name. Registry builds the component on an inactive house so that
 * a test's settings are in place before the records are made. The tests then change records
 * directly and compare the answers with the table of door names, with error messages covering
 * names or records that do not exist.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "platform/kits/house/DoorType.h"
#include "platform/kits/house/HouseRegistry.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "support/EngineFixture.h"

namespace hh::test {
namespace {

// Ties a leaf's object name to its type and to the type's printed name. The suffix alone says
// little: ".001" is the back door after Door_Back but the bathroom after Door_Interior.
struct NamedDoor {
    const char* objectName;
    DoorType type;
    const char* typeName;
};

// The names the house model gives its door leaves, suffixes and all.
constexpr NamedDoor kNineDoors[] = {
    {"Door_Main", DoorType::Main, "Main"},
    {"Door_Back.001", DoorType::Back, "Back"},
    {"Door_Interior", DoorType::Room1, "Room1"},
    {"Door_Interior.002", DoorType::Room2, "Room2"},
    {"Door_Interior.003", DoorType::Room3, "Room3"},
    {"Door_Interior.001", DoorType::Bathroom, "Bathroom"},
    {"Door_Interior_Glass", DoorType::GlassDoor1, "GlassDoor1"},
    {"Door_Interior_Glass2", DoorType::GlassDoor2, "GlassDoor2"},
    {"GarageDoor", DoorType::GarageDoor, "GarageDoor"},
};

class HouseRegistryTest : public EngineFixture {
protected:
    // IsPlayer is asked about a collider, so a physics world is present.
    HouseRegistryTest() { engine->AddSystem<PhysicsWorld>(); }

    // A registry whose settings are set before its creation step, as a scene builder sets them.
    HouseRegistry& Registry(const std::function<void(HouseRegistry&)>& configure = {}) {
        GameObject& house = engine->CreateObject("House");
        // While the house is inactive the component's creation step waits. Settings made before
        // SetActive(true) therefore reach the records; on an active house they would come too
        // late.
        house.SetActive(false);
        HouseRegistry& registry = house.AddComponent<HouseRegistry>();
        if (configure) configure(registry);
        house.SetActive(true);
        return registry;
    }
};

TEST_F(HouseRegistryTest, TheDoorListHoldsOneRecordPerDoorFromItsSettingsWhenTheSceneStarts) {
    GameObject& key = engine->CreateObject("Room1 Key");
    // One door is locked with a key and one without, so lock and key are seen to be separate
    // settings.
    HouseRegistry& registry = Registry([&](HouseRegistry& r) {
        r.doorLocks[static_cast<std::size_t>(DoorType::Room1)] = {true, Ref<GameObject>(key)};
        r.doorLocks[static_cast<std::size_t>(DoorType::GarageDoor)].locked = true;
    });
    // No frame has run: the list is complete as soon as Registry returns.
    ASSERT_EQ(registry.doorList.size(), static_cast<std::size_t>(kDoorTypeCount));
    for (int i = 0; i < kDoorTypeCount; ++i) {
        const DoorStateChecker& record = registry.doorList[static_cast<std::size_t>(i)];
        EXPECT_EQ(record.doorType, static_cast<DoorType>(i));
        const bool locked = record.doorType == DoorType::Room1 || record.doorType == DoorType::GarageDoor;
        // A doorState of true means locked, not open.
        EXPECT_EQ(record.doorState, locked) << DoorTypeName(record.doorType);
    }
    EXPECT_EQ(registry.Record(DoorType::Room1)->doorKey.Get(), &key);
    EXPECT_EQ(registry.Record(DoorType::Main)->doorKey.Get(), nullptr);
    EXPECT_EQ(HouseRegistry::Find(), &registry);
}

TEST_F(HouseRegistryTest, EachOfTheNineDoorNamesFindsItsOwnRecord) {
    HouseRegistry& registry = Registry();
    for (const NamedDoor& door : kNineDoors) {
        SCOPED_TRACE(door.objectName);
        EXPECT_EQ(DoorTypeFromObjectName(door.objectName), door.type);
        EXPECT_STREQ(DoorObjectName(door.type), door.objectName);
        EXPECT_STREQ(DoorTypeName(door.type), door.typeName);
        // Lock only this door: the test must answer for exactly the record the name stands for.
        for (DoorStateChecker& record : registry.doorList) record.doorState = record.doorType == door.type;
        EXPECT_FALSE(registry.IsDoorUnlocked(door.objectName));
        // The reverse of the first pass: now only this door is unlocked. A lookup that landed on a
        // neighbouring record would give the wrong answer in both passes.
        for (DoorStateChecker& record : registry.doorList) record.doorState = record.doorType != door.type;
        EXPECT_TRUE(registry.IsDoorUnlocked(door.objectName));
    }
    EXPECT_FALSE(log.Contains(LogLevel::Error, ""));
}

TEST_F(HouseRegistryTest, UnknownDoorsAndMissingRecordsAreErrorsAndStayShut) {
    HouseRegistry& registry = Registry();
    struct Case {
        const char* name;
        const char* logged;
    };
    // An unknown room, a known name in lower case and a suffix one past the last: names have to
    // match exactly.
    for (const Case c : {Case{"Door_Kitchen", "no door of the house is named 'Door_Kitchen'"},
                         Case{"door_main", "no door of the house is named 'door_main'"},
                         Case{"Door_Interior.004", "expected one of Door_Main, Door_Back.001"}}) {
        // Cleared for each case so that an earlier message cannot satisfy the check.
        log.Clear();
        EXPECT_FALSE(registry.IsDoorUnlocked(c.name)) << c.name;
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.logged)) << c.name;
    }

    // The name is still known but its record is gone, which is reported with a message of its own;
    // the door counts as locked.
    std::erase_if(registry.doorList, [](const DoorStateChecker& r) { return r.doorType == DoorType::Bathroom; });
    log.Clear();
    EXPECT_FALSE(registry.IsDoorUnlocked("Door_Interior.001"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no record for the door Bathroom ('Door_Interior.001')"));
}

TEST_F(HouseRegistryTest, TheDoorTestGoesByTheLeafObjectsName) {
    HouseRegistry& registry = Registry();
    GameObject& leaf = engine->CreateObject("GarageDoor");
    // Flipped both ways, so a fixed answer could not pass.
    registry.Record(DoorType::GarageDoor)->doorState = true;
    EXPECT_FALSE(registry.IsDoorUnlocked(leaf));
    registry.Record(DoorType::GarageDoor)->doorState = false;
    EXPECT_TRUE(registry.IsDoorUnlocked(leaf));
}

TEST_F(HouseRegistryTest, ThePlayerIsWhateverCarriesThePlayerTag) {
    struct Case {
        const char* tag;
        bool player;
    };
    // The tag is compared with its letter case, so "player" does not count.
    for (const Case c : {Case{"Player", true}, Case{"Untagged", false}, Case{"player", false}, Case{"NPC", false}}) {
        GameObject& object = engine->CreateObject("Someone");
        object.tag = c.tag;
        const BoxCollider& body = object.AddComponent<BoxCollider>();
        EXPECT_EQ(HouseRegistry::IsPlayer(body), c.player) << c.tag;
    }
}

// The fixture is built anew for each test, so this engine has no registry; Find must not return
// one left from an earlier test.
TEST_F(HouseRegistryTest, AMissingRegistryIsNotFound) { EXPECT_EQ(HouseRegistry::Find(), nullptr); }

}  // namespace
}  // namespace hh::test
