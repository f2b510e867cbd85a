/*
 * Tests how doors answer to keys, the player and other colliders, and how a door's state opens or
 * blocks the routes through its doorway. Most tests call the trigger handlers directly and then
 * run frames or game seconds, so a door's lock, its delayed close and its swing can be checked at
 * chosen moments. The registry's record holds the lock that keys clear and triggers obey.
 * DoorwayTest adds real rooms and a navigation mesh, where a gate turns the lock and the leaf's
 * swing into what a route or an NPC may pass.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "game/world/DoorPassage.h"
#include "game/world/Keys.h"
#include "game/world/OpenIceCreamDoor.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshGate.h"
#include "platform/nav/NavMeshSystem.h"
#include "tests/game/world/WorldFixture.h"

namespace hh::test {
namespace {

using DoorsTest = WorldFixture;

// 800 samples at 8000 Hz last 0.1 s, which is short enough to be over before a test listens for
// the next sound.
AudioClipPtr Beep(const char* name) { return AudioClip::FromSamples(name, 1, 8000, std::vector<float>(800, 0.1f)); }

// Counts the sources still playing, so a finished one-shot whose object lingers adds nothing.
int OneShots(Engine& engine) {
    int count = 0;
    for (const AudioSource* source : engine.FindObjectsOfType<AudioSource>())
        count += source->gameObject().name == "One shot audio" && source->IsPlaying();
    return count;
}

// The key opens nothing by itself: a test must also name it in a door's record through Lock.
GameObject& MakeKey(Engine& engine, DoorType meantFor, bool trigger = true) {
    GameObject& key = engine.CreateObject("Key");
    BoxCollider& box = key.AddComponent<BoxCollider>();
    box.isTrigger = trigger;
    key.AddComponent<Keys>().doorKeyType = meantFor;
    return key;
}

TEST_F(DoorsTest, TheRoom1KeyUnlocksItsDoorWhichOpensOnTheNextEntry) {
    const Door door = MakeDoor(DoorType::Room1);
    GameObject& key = MakeKey(*engine, DoorType::Room1);
    Lock(DoorType::Room1, &key);
    Frames(1);

    // The handlers are called by hand, so no collider has to be moved into the volume.
    door.trigger->OnTriggerEnter(*player);
    Frames(1);
    EXPECT_FALSE(Open(door)) << "locked: the player is ignored";
    door.trigger->OnTriggerExit(*player);

    key.GetComponent<Keys>()->OnTriggerEnter(*player);
    EXPECT_TRUE(log.Contains("Room1 unlocked: True"));
    // doorState is true while the door is locked, so false here means unlocked.
    EXPECT_FALSE(registry->Record(DoorType::Room1)->doorState);
    // The key's removal takes effect by the end of a frame, so the lookup comes after one.
    Frames(1);
    EXPECT_EQ(engine->FindObject("Key"), nullptr) << "the key is removed";

    // Unlocking does not open the door; it takes this new entry.
    door.trigger->OnTriggerEnter(*player);
    EXPECT_TRUE(Open(door));
    GameSeconds(1.5);
    EXPECT_NEAR(Swing(door), 95.0f, 0.5f) << "the leaf has swung open on its hinge";
}

// A key unlocks a door when the record for the key's own type names that very object. In the first
// case Room1's record names the key but its type is Room2, and in the second the type fits but the
// record names another object.
TEST_F(DoorsTest, AKeyMatchingNoRecordStaysAndUnlocksNothing) {
    struct Case {
        const char* what;
        DoorType keyFor;  // the key's own door type
        bool recordNamesKey;
    };
    for (const Case c : {Case{"a key for another door", DoorType::Room2, true},
                         Case{"a key no record names", DoorType::Room1, false}}) {
        SCOPED_TRACE(c.what);
        GameObject& key = MakeKey(*engine, c.keyFor);
        GameObject& otherKey = engine->CreateObject("Other Key");
        Lock(DoorType::Room1, c.recordNamesKey ? &key : &otherKey);
        Lock(DoorType::Room2, &otherKey);
        log.Clear();
        key.GetComponent<Keys>()->OnTriggerEnter(*player);
        Frames(1);
        EXPECT_TRUE(key.IsAlive());
        EXPECT_TRUE(registry->Record(DoorType::Room1)->doorState);
        EXPECT_TRUE(registry->Record(DoorType::Room2)->doorState);
        EXPECT_FALSE(log.Contains("unlocked"));
        // Both keys go, and a frame runs, before the next case makes its own.
        Destroy(key);
        Destroy(otherKey);
        Frames(1);
    }
}

TEST_F(DoorsTest, OnlyThePlayerPicksUpAKeyAndAKeyWithoutATriggerIsReported) {
    GameObject& key = MakeKey(*engine, DoorType::Room3);
    Lock(DoorType::Room3, &key);
    // The right key with the wrong collider: the lock must hold.
    key.GetComponent<Keys>()->OnTriggerEnter(*other);
    EXPECT_TRUE(registry->Record(DoorType::Room3)->doorState);

    // The missing trigger is reported once frames run, without anyone touching the key. The count
    // of 1 also shows that the first key, which has a trigger, is not reported.
    MakeKey(*engine, DoorType::Room3, false);
    Frames(1);
    EXPECT_EQ(log.Count("Pickupable item should have trigger collider!"), 1);
}

// Leaving starts a 10 s wait, and an entry during it cancels the close. The cases look just before
// the limit, at it, and 2 s past it after someone has come in at 9 s.
TEST_F(DoorsTest, AnUnlockedDoorClosesTenSecondsAfterThePlayerLeavesUnlessSomethingComesBack) {
    enum class Comer { Nobody, Player, Crate };
    struct Case {
        const char* what;
        Comer comer;
        double comesAfter;  // seconds after the player has left
        double lookAfter;   // seconds after the player has left
        bool open;
    };
    for (const Case c : {Case{"9.9 s after leaving", Comer::Nobody, 0.0, 9.9, true},
                         Case{"10 s after leaving", Comer::Nobody, 0.0, 10.0, false},
                         Case{"the player back after 9 s", Comer::Player, 9.0, 12.0, true},
                         Case{"a crate in after 9 s", Comer::Crate, 9.0, 12.0, true}}) {
        SCOPED_TRACE(c.what);
        const Door door = MakeDoor(DoorType::Room2);
        Frames(1);
        door.trigger->OnTriggerEnter(*player);
        GameSeconds(1.5);
        door.trigger->OnTriggerExit(*player);
        if (c.comer != Comer::Nobody) {
            GameSeconds(c.comesAfter);
            // The crate could not have opened the door, yet its entry is enough to keep it open.
            door.trigger->OnTriggerEnter(c.comer == Comer::Player ? *player : *other);
        }
        // Both times count from the player's leaving, so the part already waited is taken off: 12
        // - 9 leaves 3 s.
        GameSeconds(c.lookAfter - (c.comer == Comer::Nobody ? 0.0 : c.comesAfter));
        EXPECT_EQ(Open(door), c.open);
        // The next case makes another Room2 door, so this one's leaf and volume must be gone
        // first.
        Destroy(door.animator->gameObject());
        Destroy(door.trigger->gameObject());
        Frames(1);
    }
}

TEST_F(DoorsTest, ALockedDoorIgnoresThePlayerAndOthersNeverOpenADoor) {
    const Door locked = MakeDoor(DoorType::Back);
    Lock(DoorType::Back);
    const Door free = MakeDoor(DoorType::Main);
    Frames(1);
    for (int i = 0; i < 3; ++i) {
        locked.trigger->OnTriggerEnter(*player);
        free.trigger->OnTriggerEnter(*other);
        // A second is time enough for a door that had wrongly begun to open to show it.
        GameSeconds(1.0);
        locked.trigger->OnTriggerExit(*player);
    }
    EXPECT_FALSE(Open(locked));
    EXPECT_FALSE(Open(free));
    EXPECT_NEAR(Swing(locked), 0.0f, 1e-3f);
    // Three rounds of two entries give six lines, whether or not the door opened. Leaving adds
    // none.
    EXPECT_EQ(log.Count("door"), 6) << "every entry is logged";
}

TEST_F(DoorsTest, TheOpeningCreakPlaysAtAShutUnlockedDoorAndTheGarageSoundWhenTheGarageShuts) {
    registry->doorOpenClips = {Beep("creak")};
    registry->garageDoorSound = Beep("garage");
    const Door room = MakeDoor(DoorType::Room3);
    const Door garage = MakeDoor(DoorType::GarageDoor);
    const Door locked = MakeDoor(DoorType::Bathroom);
    Lock(DoorType::Bathroom);
    Frames(1);

    room.trigger->OnTriggerEnter(*player);
    EXPECT_EQ(OneShots(*engine), 1) << "the creak";
    room.trigger->OnTriggerEnter(*player);
    EXPECT_EQ(OneShots(*engine), 1) << "already open: no second creak";
    locked.trigger->OnTriggerEnter(*player);
    // The garage opens without a sound, but it has to be open for its closing to be heard later.
    garage.trigger->OnTriggerEnter(*player);
    EXPECT_EQ(OneShots(*engine), 1) << "no creak at a locked door nor at the garage";

    Frames(30);  // the creak's one-shot is over
    garage.trigger->OnTriggerExit(*player);
    GameSeconds(9.9);
    EXPECT_EQ(OneShots(*engine), 0);
    // This look comes 10.1 s after the player left, just past the close, to catch the 0.1 s clip
    // while it still plays.
    GameSeconds(0.2);
    EXPECT_EQ(OneShots(*engine), 1) << "the garage door shuts with its sound";
    EXPECT_FALSE(Open(garage));
}

TEST_F(DoorsTest, TheIceCreamDoorOpensOnlyWhenItMayAndOtherSimpleDoorsOnAnyEntry) {
    struct Case {
        const char* what;
        bool iceCream;
        bool canOpen;
        bool opens;
    };
    for (const Case c : {Case{"ice-cream door, not allowed", true, false, false},
                         Case{"ice-cream door, allowed", true, true, true},
                         Case{"a simple door", false, false, true}}) {
        SCOPED_TRACE(c.what);
        GameObject& leaf = engine->CreateObject("Shop Door");
        Animator& machine = AddCharacterController(leaf, "door-opening");
        // The door opens by having its animator enabled, so it must start disabled to stay shut.
        machine.SetEnabled(false);
        GameObject& volume = engine->CreateObject("Shop Volume");
        auto& door = volume.AddComponent<OpenIceCreamDoor>();
        door.doorAnimation.push_back(machine);
        door.isIceCreamDoor = c.iceCream;
        door.CanOpenDoor = c.canOpen;
        log.Clear();
        // Both colliders enter, as this door does not ask who comes. The allowed ice-cream door
        // therefore logs two entries.
        for (Collider* comer : {player, other}) door.OnTriggerEnter(*comer);
        GameSeconds(1.5);
        EXPECT_EQ(machine.Enabled(), c.opens);
        EXPECT_NEAR(leaf.transform.LocalEulerAngles().y, c.opens ? 95.0f : 0.0f, 0.5f);
        EXPECT_EQ(log.Count("enter ice cream shop"), c.iceCream && c.canOpen ? 2 : 0);
        Destroy(leaf);
        Destroy(volume);
        Frames(1);
    }
}

// The slot goes to the first door made, and a later one does not take it while that door lives.
// Once it is destroyed, the slot falls to the next door created, not to the second one that was
// there all along.
TEST_F(DoorsTest, TheFirstIceCreamDoorKeepsTheSlot) {
    GameObject& first = engine->CreateObject("First");
    auto& a = first.AddComponent<OpenIceCreamDoor>();
    auto& b = engine->CreateObject("Second").AddComponent<OpenIceCreamDoor>();
    EXPECT_EQ(OpenIceCreamDoor::instance.Get(), &a);
    (void)b;
    Destroy(first);
    Frames(1);
    auto& c = engine->CreateObject("Third").AddComponent<OpenIceCreamDoor>();
    EXPECT_EQ(OpenIceCreamDoor::instance.Get(), &c) << "a slot whose door is gone is taken again";
}

// Two 6 m rooms either side of a wall with a doorway, built as the house builds a lockable door:
// its leaf swinging on a hinge at the doorway's west side, the trigger volume across it and the
// doorway's gate following the door. A locked door lets no route through; an unlocked one lets the
// player's route through (the player opens it) but not an NPC's walk until the door stands open.
class DoorwayTest : public WorldFixture {
protected:
    // Builds the rooms but does not bake the mesh: each test bakes once its locks are set and then
    // runs a frame, so that the gate takes up the door's state.
    DoorwayTest() {
        navigation = &engine->AddSystem<NavMeshSystem>();
        // The floor's top lies at y = 0, where the agents and route ends stand.
        Solid("Floor", {0, -0.5f, 0}, {6, 1, 12.4f});
        // The two wall pieces end at x = -0.8 and 0.8, leaving a doorway 1.6 m wide, the width of
        // the leaf and of the gate.
        Solid("Wall West", {-1.9f, 1.5f, 0}, {2.2f, 3, 0.2f});
        Solid("Wall East", {1.9f, 1.5f, 0}, {2.2f, 3, 0.2f});
        for (const float side : {-1.0f, 1.0f}) {
            Solid("Outer", {side * 3.1f, 1.5f, 0}, {0.2f, 3, 12.4f});
            Solid("End", {0, 1.5f, side * 6.3f}, {6.4f, 3, 0.2f});
        }
        GameObject& pivot = engine->CreateObject("Hinge");
        pivot.transform.SetPosition({-0.8f, 0, 0});
        door.animator = &AddCharacterController(pivot, "door");
        GameObject& leaf = engine->CreateObject(DoorObjectName(DoorType::Room1));
        leaf.transform.SetParent(&pivot.transform, false);
        // Half the leaf's width away from the hinge, so that it spans x -0.8 to 0.8 when shut and
        // turns about its edge, not its middle.
        leaf.transform.SetLocalPosition({0.8f, 1.0f, 0.0f});
        leaf.AddComponent<MeshRenderer>(Mesh::Box({1.6f, 2.0f, 0.05f}), Material{});
        // Kinematic, so the animator's swing moves the leaf and contacts don't push it.
        leaf.AddComponent<Rigidbody>().isKinematic = true;
        leaf.AddComponent<BoxCollider>().size = {1.6f, 2.0f, 0.05f};
        door.leaf = &leaf;
        GameObject& volume = engine->CreateObject("Volume");
        volume.transform.SetPosition({0, 1.0f, 0});
        BoxCollider& box = volume.AddComponent<BoxCollider>();
        box.isTrigger = true;
        // Reaches 1.5 m to each side of the wall, so the door can be triggered from either room.
        box.size = {1.8f, 2.0f, 3.0f};
        door.trigger = &volume.AddComponent<DoorTrigger>();
        door.trigger->animator = *door.animator;
        GameObject& doorway = engine->CreateObject("Doorway");
        doorway.transform.SetPosition({0, 1.0f, 0});
        gate = &doorway.AddComponent<NavMeshGate>();
        gate->size = {1.6f, 2.4f, 0.8f};
        // Ties the three together: from the record of its door and the animator's swing, the
        // passage sets the gate to Closed while locked, Shut while unlocked but not fully open,
        // and Open once the leaf has swung.
        DoorPassage& passage = doorway.AddComponent<DoorPassage>();
        passage.door = DoorType::Room1;
        passage.gate = *gate;
        passage.swing = *door.animator;
    }

    void Solid(const char* name, glm::vec3 at, glm::vec3 size) {
        GameObject& object = engine->CreateObject(name);
        object.transform.SetPosition(at);
        object.AddComponent<BoxCollider>().size = size;
    }

    // The agent has no collider of its own, so it makes no contact with the door's volume. A test
    // that needs one adds it together with a kinematic body.
    NavMeshAgent& Npc(glm::vec3 at) {
        GameObject& npc = engine->CreateObject("Npc");
        npc.transform.SetPosition(at);
        NavMeshAgent& agent = npc.AddComponent<NavMeshAgent>();
        agent.radius = 0.3f;
        return agent;
    }

    // Walks the game clock on, keeping the least and greatest z the agent reached.
    void Walk(const NavMeshAgent& agent, double seconds, float& least, float& most) {
        // Both start again from where the agent stands now, so the extremes belong to this walk
        // and not to an earlier one.
        least = most = agent.transform().Position().z;
        // The tiny margin keeps rounding in the summed frame times from adding one more step.
        const double end = Now() + seconds - 1e-9;
        while (Now() < end) {
            engine->Step();
            least = std::min(least, agent.transform().Position().z);
            most = std::max(most, agent.transform().Position().z);
        }
    }

    // A found path may still be partial, so the status must be complete and its last corner within
    // 0.2 m of the goal.
    bool Through(glm::vec3 from, glm::vec3 to) {
        NavPath path;
        return NavMesh::CalculatePath(from, to, path) && path.status == NavPathStatus::Complete &&
               glm::distance(path.corners.back(), to) < 0.2f;
    }

    NavMeshSystem* navigation = nullptr;
    NavMeshGate* gate = nullptr;
    Door door{};
    const glm::vec3 north{0.5f, 0, 4};
    const glm::vec3 south{0.5f, 0, -4};
};

TEST_F(DoorwayTest, ALockedDoorLetsNoRouteThroughAndItsKeyLetsThePlayersRouteThroughTheShutDoor) {
    GameObject& key = MakeKey(*engine, DoorType::Room1);
    Lock(DoorType::Room1, &key);
    ASSERT_TRUE(navigation->BakeFromScene());
    Frames(1);
    EXPECT_TRUE(Through(north, north + glm::vec3(1, 0, 0))) << "each room is walkable";
    EXPECT_EQ(gate->State(), NavGateState::Closed);
    NavPath path;
    // The call succeeds even though the door is locked, because a path to the nearest reachable
    // point counts as a result.
    ASSERT_TRUE(NavMesh::CalculatePath(north, south, path));
    EXPECT_EQ(path.status, NavPathStatus::Partial) << "locked: no way through";
    EXPECT_GT(path.corners.back().z, 0.0f) << "the walk ends on this side of the door";

    key.GetComponent<Keys>()->OnTriggerEnter(*player);
    // One frame lets the passage pass the unlocking on to the gate. The mesh is not baked again.
    Frames(1);
    EXPECT_EQ(gate->State(), NavGateState::Shut) << "unlocked but not opened";
    EXPECT_TRUE(Through(north, south)) << "the player's route leads through the door the player will open";
}

TEST_F(DoorwayTest, AnNpcWaitsAtAShutUnlockedDoorAndGoesThroughOnceThePlayerHasOpenedIt) {
    ASSERT_TRUE(navigation->BakeFromScene());
    NavMeshAgent& npc = Npc(north);
    Frames(1);
    ASSERT_TRUE(npc.IsOnNavMesh());
    EXPECT_EQ(gate->State(), NavGateState::Shut);

    float least = 0.0f, most = 0.0f;
    npc.SetDestination(south);
    Walk(npc, 8.0, least, most);
    // The wall's near face is at z = 0.1, so staying above 0.2 means the agent's centre never
    // entered the doorway.
    EXPECT_GT(least, 0.2f) << "the NPC never reaches the shut leaf";
    EXPECT_LT(npc.transform().Position().z, 1.2f) << "it waits at the door rather than standing off";
    EXPECT_NEAR(Swing(door), 0.0f, 1e-3f) << "an NPC opens no door";

    door.trigger->OnTriggerEnter(*player);
    Walk(npc, 0.5, least, most);
    EXPECT_EQ(gate->State(), NavGateState::Shut) << "the leaf is still swinging through the doorway";
    EXPECT_GT(least, 0.2f);
    // Together with the half second before, the leaf has now had 1.5 s, enough for its full swing.
    Walk(npc, 1.0, least, most);
    EXPECT_EQ(gate->State(), NavGateState::Open) << "the leaf has swung open";
    Walk(npc, 6.0, least, most);
    EXPECT_LT(glm::distance(npc.transform().Position(), south), 0.3f) << "through the open door";

    // The player leaves; 10 s later the door shuts, and the NPC sent back stays on this side.
    door.trigger->OnTriggerExit(*player);
    GameSeconds(9.9);
    EXPECT_EQ(gate->State(), NavGateState::Open);
    GameSeconds(0.2);
    EXPECT_EQ(gate->State(), NavGateState::Shut) << "shut to NPCs as soon as the door starts to close";
    // The NPC is now in the south room, where z is negative, so its greatest z is the one to
    // watch.
    npc.SetDestination(north);
    Walk(npc, 8.0, least, most);
    EXPECT_LT(most, -0.2f) << "the NPC sent back never reaches the shut leaf";
}

// Anyone coming into the volume cancels a pending close: an NPC walking through the door the
// player has just left keeps it open for good, though it never opens a door itself. (Its collider
// moves with a kinematic body: a collider moved without one makes no trigger contacts.)
TEST_F(DoorwayTest, AnNpcPassingThroughTheDoorThePlayerLeftKeepsItFromShutting) {
    ASSERT_TRUE(navigation->BakeFromScene());
    NavMeshAgent& npc = Npc(north);
    CapsuleCollider& body = npc.gameObject().AddComponent<CapsuleCollider>();
    body.radius = 0.3f;
    body.height = 1.8f;
    // Half the height, so the capsule stands on the floor from y = 0 to 1.8.
    body.center = {0, 0.9f, 0};
    npc.gameObject().AddComponent<Rigidbody>().isKinematic = true;
    Frames(1);
    door.trigger->OnTriggerEnter(*player);
    // The leaf must be fully open before the NPC sets out, or the gate would hold it back.
    GameSeconds(1.5);
    door.trigger->OnTriggerExit(*player);  // the close is due 10 s from now
    npc.SetDestination(south);
    // Long enough for the walk and 4 s past the moment when the close was due, so a door still
    // open shows that it was cancelled.
    GameSeconds(14.0);
    EXPECT_LT(glm::distance(npc.transform().Position(), south), 0.3f);
    EXPECT_TRUE(Open(door)) << "the NPC's coming in cancelled the close";
    EXPECT_EQ(gate->State(), NavGateState::Open);
}

}  // namespace
}  // namespace hh::test
