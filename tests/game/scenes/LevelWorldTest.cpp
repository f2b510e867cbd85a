// Each level's locked doors and their keys, its lamps, the lightning and the lift, as the level
// data puts them into the house.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "game/camera/ShowFps.h"
#include "game/core/ObjectiveHandler.h"
#include "game/world/DoorTrigger.h"
#include "game/world/Keys.h"
#include "game/world/LevelLighting.h"
#include "game/world/Lightning.h"
#include "game/world/Lightswitch.h"
#include "game/world/RingLift.h"
#include "platform/anim/Animator.h"
#include "platform/kits/fps/MouseLook.h"
#include "platform/kits/fps/PlayerController.h"
#include "platform/kits/house/DoorType.h"
#include "platform/kits/house/HouseRegistry.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshGate.h"
#include "platform/physics/BoxCollider.h"
#include "platform/core/Time.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Light.h"
#include "platform/settings/Settings.h"
#include "support/HouseFixture.h"

namespace hh::test {
namespace {

class LevelWorldTest : public HouseFixture {
protected:
    glm::vec3 SpawnFeet(int level) const {
        const PlayerController& player = *engine->FindObjectOfType<PlayerController>();
        const glm::vec3 at = player.spawnPoints.at(static_cast<std::size_t>(level - 1))->Position();
        NavMeshHit floor;
        return {at.x, NavMesh::SamplePosition(at, 1.5f, floor) ? floor.position.y : 0.0f, at.z};
    }

    // Whether a player at `from` can walk on the navmesh into the key's volume, as the doors stand.
    static bool Reachable(const GameObject& key, const glm::vec3& from) {
        const glm::vec3 at = key.transform.Position();
        NavMeshHit hit;
        if (!NavMesh::SamplePosition({at.x, from.y, at.z}, 0.5f, hit)) return false;
        const BoxCollider& volume = *key.GetComponent<BoxCollider>();
        const glm::vec3 local = key.transform.InverseTransformPoint(hit.position + glm::vec3(0, 0.5f, 0)) - volume.center;
        if (std::abs(local.x) > volume.size.x * 0.5f + 0.4f || std::abs(local.z) > volume.size.z * 0.5f + 0.4f)
            return false;  // the nearest navmesh is farther than a player's reach into the volume
        NavPath path;
        return NavMesh::CalculatePath(from, hit.position, path) && path.status == NavPathStatus::Complete;
    }

    // Whether `point` lies inside the trigger volume of door `type`.
    bool InDoorVolume(DoorType type, const glm::vec3& point) const {
        const GameObject* volume = engine->FindObject(std::string(DoorObjectName(type)) + " Volume");
        if (!volume) return false;
        const BoxCollider& box = *volume->GetComponent<BoxCollider>();
        const glm::vec3 local = volume->transform.InverseTransformPoint(point) - box.center;
        const glm::vec3 half = box.size * 0.5f;
        return std::abs(local.x) <= half.x && std::abs(local.z) <= half.z;
    }

    Collider& PlayerCollider() const { return *GameObject::FindWithTag("Player")->GetComponent<Collider>(); }
};

TEST_F(LevelWorldTest, EveryKeysDoorExistsAndEveryLockedDoorsKeyIsReachedBeforeItsDoor) {
    int locked = 0;
    for (int level = 1; level <= 10; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        LoadLevel(level);
        Frames(1);
        HouseRegistry* registry = HouseRegistry::Find();
        ASSERT_NE(registry, nullptr);

        // Every key lying in the level names a door of the house, whose record it unlocks.
        for (const Keys* key : engine->FindObjectsOfType<Keys>()) {
            const DoorType door = key->doorKeyType;
            SCOPED_TRACE(key->gameObject().name);
            EXPECT_NE(engine->FindObject(DoorObjectName(door)), nullptr) << "the door stands in the house";
            const DoorStateChecker* record = registry->Record(door);
            ASSERT_NE(record, nullptr);
            EXPECT_TRUE(record->doorState) << "its door starts the level locked";
            EXPECT_EQ(record->doorKey.Get(), &key->gameObject()) << "and names this key";
            EXPECT_FALSE(InDoorVolume(door, key->transform().Position()))
                << "picked up outside its door's volume, so the next step in opens the door";
        }

        // Every locked door's key: reachable from the spawn point through the doors already
        // unlocked, and never through its own.
        std::vector<DoorType> pending;
        for (const DoorStateChecker& record : registry->doorList) {
            if (!record.doorState) continue;
            ++locked;
            pending.push_back(record.doorType);
            ASSERT_TRUE(record.doorKey) << DoorTypeName(record.doorType) << " is locked with no key to open it";
            const GameObject* leaf = engine->FindObject(DoorObjectName(record.doorType));
            ASSERT_NE(leaf, nullptr);
            const NavMeshGate* gate = engine->FindObject(std::string(DoorObjectName(record.doorType)) + " Doorway")
                                          ->GetComponent<NavMeshGate>();
            EXPECT_FALSE(gate->IsOpen()) << DoorTypeName(record.doorType) << ": the navmesh does not lead through it";
        }
        const glm::vec3 spawn = SpawnFeet(level);
        for (bool progress = true; progress && !pending.empty();) {
            progress = false;
            for (auto it = pending.begin(); it != pending.end();) {
                GameObject& key = *registry->Record(*it)->doorKey;
                if (!Reachable(key, spawn)) {
                    ++it;
                    continue;
                }
                key.GetComponent<Keys>()->OnTriggerEnter(PlayerCollider());
                EXPECT_TRUE(log.Contains(std::string(DoorTypeName(*it)) + " unlocked: True"));
                Frames(1);
                it = pending.erase(it);
                progress = true;
            }
        }
        for (DoorType door : pending) ADD_FAILURE() << "the key of " << DoorTypeName(door) << " cannot be reached";
    }
    EXPECT_GE(locked, 12) << "the levels lock doors";
}

// A shut door is shut to the NPCs' walks (its doorway's gate), an open one open: level 10 starts
// with its two glass doors standing open, for the butcher's hunt from the living room, and Room2's,
// for the ghost's walk out of it; level 1 starts with every door shut.
TEST_F(LevelWorldTest, TheDoorsALevelLeavesOpenStandOpenToTheNpcsAndTheRestAreShut) {
    struct Case {
        int level;
        std::set<DoorType> open;
    };
    for (const Case& c : {Case{1, {}}, Case{10, {DoorType::GlassDoor1, DoorType::GlassDoor2, DoorType::Room2}}}) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        LoadLevel(c.level);
        GameSeconds(2.0);
        const HouseRegistry* registry = HouseRegistry::Find();
        ASSERT_NE(registry, nullptr);
        for (const DoorStateChecker& record : registry->doorList) {
            SCOPED_TRACE(DoorTypeName(record.doorType));
            const NavMeshGate* gate = engine->FindObject(std::string(DoorObjectName(record.doorType)) + " Doorway")
                                          ->GetComponent<NavMeshGate>();
            const NavGateState expected = record.doorState          ? NavGateState::Closed
                                          : c.open.count(record.doorType) ? NavGateState::Open
                                                                          : NavGateState::Shut;
            EXPECT_EQ(gate->State(), expected);
        }
    }
}

TEST_F(LevelWorldTest, LampsStartEachLevelAsItsDataSaysWithTheirSwitchesAgreeing) {
    std::set<int> levelsWithLamps;
    for (int level = 1; level <= 10; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        LoadLevel(level);
        Frames(1);
        for (const LevelLighting* lighting : engine->FindObjectsOfType<LevelLighting>()) {
            for (const LevelLighting::Lamp& lamp : lighting->lamps) {
                SCOPED_TRACE(lamp.name);
                levelsWithLamps.insert(level);
                const GameObject* object = engine->FindObject(lamp.name);
                ASSERT_NE(object, nullptr) << "a lamp of the house";
                EXPECT_EQ(object->GetComponentInChildren<Light>(true)->Enabled(), lamp.on);
                for (const Lightswitch* button : engine->FindObjectsOfType<Lightswitch>())
                    if (button->lamp.Get() == object) EXPECT_EQ(button->itsOn, lamp.on);
            }
        }
    }
    EXPECT_EQ(levelsWithLamps.size(), 10u) << "every level sets some of its lamps";

    // Level 1 is played in the dark: the hall lamp is off, and its switch puts it on.
    LoadLevel(1);
    Frames(1);
    GameObject* hall = engine->FindObject("Hall Lamp");
    ASSERT_NE(hall, nullptr);
    EXPECT_FALSE(hall->GetComponentInChildren<Light>(true)->Enabled());
    engine->FindObject("Hall Lamp Switch")->SendMessage("SwitchLight");
    EXPECT_TRUE(hall->GetComponentInChildren<Light>(true)->Enabled());
}

TEST_F(LevelWorldTest, TheLightningWaitsAtTheWindowsAndTheYardHoistRidesOnEveryLevel) {
    for (int level : {1, 5, 10}) {
        SCOPED_TRACE("level " + std::to_string(level));
        LoadLevel(level);
        Frames(1);
        const GameObject* storm = engine->FindObject("Lightning");
        ASSERT_NE(storm, nullptr);
        EXPECT_NE(storm->GetComponent<Lightning>(), nullptr);
        GameObject* hoist = engine->FindObject("Yard Hoist");
        ASSERT_NE(hoist, nullptr);
        ASSERT_NE(hoist->GetComponent<RingLift>(), nullptr);
        ASSERT_NE(hoist->GetComponent<Rigidbody>(), nullptr);
        EXPECT_TRUE(hoist->GetComponent<Rigidbody>()->isKinematic) << "a moving body, not a drawing";
        const float low = hoist->GetComponent<RingLift>()->min;
        EXPECT_NEAR(low, 0.1f, 1e-4f);
        EXPECT_NEAR(hoist->GetComponent<RingLift>()->max, 9.6f, 1e-4f);
        EXPECT_NEAR(hoist->transform.Position().y, hoist->GetComponent<RingLift>()->HeightAt(Time::GameTime()), 1e-4f);
    }
}

TEST_F(LevelWorldTest, OnLevelTwoTheDollsDressDroppedInTheBasketPutsItsArrowOutAndNothingElseDoes) {
    LoadLevel(2);
    Frames(1);
    GameObject* basket = engine->FindObject("L2 Waste Basket");
    GameObject* arrow = engine->FindObject("L2 Waste Basket Arrow");
    ASSERT_NE(basket, nullptr);
    ASSERT_NE(arrow, nullptr);
    EXPECT_TRUE(arrow->ActiveSelf());
    const auto drop = [&](const char* name) {
        GameObject* prop = engine->FindObject(name);
        ASSERT_NE(prop, nullptr) << name;
        EXPECT_EQ(prop->tag, "Interactable");
        prop->transform.SetPosition(basket->transform.Position() + glm::vec3(0.0f, 0.7f, 0.0f));
        GameSeconds(1.5);
    };
    log.Clear();
    drop("Teddy Bear");
    EXPECT_TRUE(arrow->ActiveSelf()) << "the bear is not the level's first objective";
    EXPECT_TRUE(log.Contains("adasdadas"));
    EXPECT_FALSE(log.Contains("complete trigger"));
    drop("L2 Doll Dress");
    EXPECT_FALSE(arrow->ActiveSelf()) << "named after the first objective, the doll";
    EXPECT_TRUE(log.Contains("complete trigger"));
}

// Level 2 locks the back door: the player walking at it is held by its leaf and it stays shut;
// once the key on Room2's floor is walked into, the next walk at the door opens it and the player
// goes out into the yard. Played through the input layer and the physics, as a player would.
TEST_F(LevelWorldTest, OnLevelTwoTheLockedBackDoorHoldsThePlayerUntilItsKeyIsWalkedInto) {
    LoadLevel(2);
    Frames(1);
    if (ObjectiveHandler::Instance) ObjectiveHandler::Instance->OkButtonClick();
    PlayerController& player = *engine->FindObjectOfType<PlayerController>();
    const Animator* door = engine->FindObject("Door_Back.001 Pivot")->GetComponent<Animator>();
    const auto walkWest = [&](glm::vec3 from, double seconds) {
        player.transform().SetPosition(from);
        Frames(2);
        player.look->SetView(-90.0f, 0.0f);
        input->SetAxis("Vertical", 1.0f);
        GameSeconds(seconds);
        input->SetAxis("Vertical", 0.0f);
        Frames(1);
    };
    const glm::vec3 corridorEnd{-9.0f, 0.95f, 0.0f};
    walkWest(corridorEnd, 3.0);
    EXPECT_GT(player.transform().Position().x, -12.0f) << "held inside by the locked leaf";
    EXPECT_LT(player.transform().Position().x, -10.5f) << "having walked up to it";
    EXPECT_FALSE(door->GetBool("openDoor"));

    const GameObject* key = engine->FindObject("Back Key");
    ASSERT_NE(key, nullptr);
    player.transform().SetPosition(key->transform.Position() + glm::vec3(0.0f, 0.95f, 0.0f));
    Frames(5);
    EXPECT_TRUE(log.Contains("Back unlocked: True"));
    EXPECT_EQ(engine->FindObject("Back Key"), nullptr) << "the key is gone";

    walkWest(corridorEnd, 4.0);
    EXPECT_TRUE(door->GetBool("openDoor"));
    EXPECT_LT(player.transform().Position().x, -12.6f) << "out through the doorway";
}

// The yard's ice-cream kiosk opens with the door sound for whoever walks up to it; the shed's
// door opens for anything, silently. Both stay open.
TEST_F(LevelWorldTest, TheKioskAndTheShedDoorsSwingOpenWhenSomeoneComesToThem) {
    LoadLevel(3);
    Frames(1);
    PlayerController& player = *engine->FindObjectOfType<PlayerController>();
    struct Case {
        const char* door;
        glm::vec3 before;  // where a player stands to open it
        int iceCreamLines;
    };
    for (const Case c : {Case{"Ice-Cream Kiosk Door", {7.5f, 0.95f, -11.0f}, 1}, Case{"Shed Door", {15.5f, 0.95f, 10.0f}, 0}}) {
        SCOPED_TRACE(c.door);
        const Animator* swing = engine->FindObject(std::string(c.door) + " Pivot")->GetComponent<Animator>();
        ASSERT_NE(swing, nullptr);
        EXPECT_FALSE(swing->Enabled()) << "shut until someone comes";
        log.Clear();
        player.transform().SetPosition(c.before);
        GameSeconds(2.0);
        EXPECT_TRUE(swing->Enabled());
        EXPECT_GT(std::abs(swing->transform().LocalEulerAngles().y), 80.0f) << "swung open on its hinge";
        EXPECT_EQ(log.Count("enter ice cream shop"), c.iceCreamLines);
    }
}

TEST_F(LevelWorldTest, TheFrameRateReadOutIsInALevelOnlyUnderTheDeveloperSetting) {
    LoadLevel(1);
    EXPECT_EQ(engine->FindObjectOfType<ShowFps>(), nullptr) << "players never see it";
    Settings::SetInt("ShowFps", 1);
    LoadLevel(1);
    const ShowFps* readout = engine->FindObjectOfType<ShowFps>();
    ASSERT_NE(readout, nullptr);
    Frames(40);
    EXPECT_NE(readout->Text().find(" fps"), std::string::npos) << readout->Text();
}

}  // namespace
}  // namespace hh::test
