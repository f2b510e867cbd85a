// The NPCs and zombies walk with a kinematic body, played in the real Gameplay scene: a door's
// volume hears a zombie walk through it and keeps the door from shutting, and the player walks past
// (and through) a standing NPC as ever.
#include <string>

#include <glm/geometric.hpp>

#include "game/ai/AI.h"
#include "game/ai/FOVDetection.h"
#include "game/characters/ZombieHandlerScript.h"
#include "game/core/PlayerManager.h"
#include "platform/anim/Animator.h"
#include "platform/input/InputSystem.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/Rigidbody.h"
#include "tests/game/characters/ZombieLevelsFixture.h"

namespace hh::test {
namespace {

class WalkingBodyTest : public ZombieLevelsFixture {
protected:
    // The level's own character of that name: every level's cast is in the house, the others' off.
    GameObject* Character(const std::string& name) const {
        for (GameObject* object : engine->ActiveScene().Objects())
            if (object->name == name && object->ActiveInHierarchy()) return object;
        return nullptr;
    }
    // Stops the character where it is: its brain (or chase), its eye and its agent off.
    static void Hold(GameObject& character) {
        if (AI* brain = character.GetComponent<AI>()) brain->SetEnabled(false);
        if (auto* chase = character.GetComponent<ZombieHandlerScript>()) chase->SetEnabled(false);
        if (auto* eye = character.GetComponent<FOVDetection>()) eye->SetEnabled(false);
        if (auto* agent = character.GetComponent<NavMeshAgent>()) agent->SetEnabled(false);
    }
    static glm::vec3 Floor(glm::vec3 p) { return {p.x, 0.0f, p.z}; }
    static float Flat(const glm::vec3& a, const glm::vec3& b) {
        return glm::distance(glm::vec2(a.x, a.z), glm::vec2(b.x, b.z));
    }
};

// Level 2: Room1's door is unlocked and its zombie stands in Room1. The player opens the door from
// the corridor and walks off; two seconds later the zombie (its chase and its eye switched off) is
// sent out through the doorway into the corridor. Coming into the volume it cancels the close that
// was due ten seconds after the player left; with no one coming the door shuts on time.
TEST_F(WalkingBodyTest, AZombieWalkingThroughADoorsVolumeKeepsItsPendingCloseFromShutting) {
    struct Case {
        const char* what;
        bool zombieWalks;
        bool openAfter12s;
    };
    for (const Case c : {Case{"no one comes", false, false}, Case{"the zombie walks through", true, true}}) {
        SCOPED_TRACE(c.what);
        Start(2);
        GameObject* zombieObject = Character("Zombie");
        ASSERT_NE(zombieObject, nullptr);
        GameObject& zombie = *zombieObject;
        ASSERT_NE(zombie.GetComponent<Rigidbody>(), nullptr);
        EXPECT_TRUE(zombie.GetComponent<Rigidbody>()->isKinematic);
        zombie.GetComponent<ZombieHandlerScript>()->SetEnabled(false);
        zombie.GetComponent<FOVDetection>()->SetEnabled(false);
        const Animator& door = *Find("Door_Interior Pivot")->GetComponent<Animator>();

        PlacePlayer({-8.5f, 0, 0.3f}, 0.0f);  // in the corridor, in front of Room1's door
        GameSeconds(2.0);
        ASSERT_TRUE(door.GetBool("openDoor")) << "the player opened it";
        PlacePlayer({0.0f, 0, -5.0f}, 90.0f);  // off to the hall, out of every door's volume
        Frames(2);
        const double left = Now();
        GameSeconds(2.0);
        const glm::vec3 corridor{-5.0f, 0.0f, 0.0f};
        NavMeshAgent& agent = *zombie.GetComponent<NavMeshAgent>();
        if (c.zombieWalks) {
            ASSERT_TRUE(agent.SetDestination(corridor));
        }
        GameSeconds(left + 12.0 - Now());
        EXPECT_EQ(door.GetBool("openDoor"), c.openAfter12s);
        if (c.zombieWalks) {
            EXPECT_LT(Flat(zombie.transform.Position(), corridor), 1.3f) << "out in the corridor, where it stops short";
            EXPECT_GT(zombie.transform.Position().x, -7.5f) << "and out of the door's volume again";
        }
    }
}

// Level 3's doorman stands watch in the hall (his brain switched off once it has let the player's
// capsule through his body, as every NPC's does). The player walks east past him, a metre to his
// side, brushing him, and straight through him: each walk ends where it would with no one there,
// and he is not moved.
TEST_F(WalkingBodyTest, ThePlayerWalksPastAStandingNpcAsBefore) {
    struct Case {
        const char* what;
        float side;  // how far north of the doorman the walk passes, m
    };
    for (const Case c : {Case{"a metre to his side", 1.0f}, Case{"brushing him", 0.4f}, Case{"straight through him", 0.0f}}) {
        SCOPED_TRACE(c.what);
        glm::vec3 ended[2];
        for (const bool present : {false, true}) {
            Start(3);
            GameObject* doormanObject = Character("Doorman");
            ASSERT_NE(doormanObject, nullptr);
            GameObject& doorman = *doormanObject;
            ASSERT_NE(doorman.GetComponent<Rigidbody>(), nullptr);
            doorman.GetComponent<AI>()->SetEnabled(false);
            const glm::vec3 stands = doorman.transform.Position();
            if (!present) doorman.SetActive(false);
            PlacePlayer(stands + glm::vec3(-2.0f, 0, c.side), 90.0f);
            Frames(2);
            input->SetAxis("Vertical", 1.0f);
            GameSeconds(1.2);
            input->SetAxis("Vertical", 0.0f);
            GameSeconds(1.0);  // to a stop
            ended[present] = Feet();
            if (present) {
                EXPECT_LT(Flat(doorman.transform.Position(), stands), 0.01f) << "the doorman is not pushed";
                EXPECT_GT(ended[1].x, stands.x + 1.0f) << "the player got past him";
                EXPECT_LT(ended[1].x, stands.x + 2.5f) << "short of the hall's far side";
            }
        }
        EXPECT_LT(Flat(ended[0], ended[1]), 0.02f) << "as if no one stood there";
    }
}

// The volumes that wait for the player let the NPCs and zombies stand in them and react only to
// the player: a key, the open-able object once everything is grabbed, a level's event box, the
// finish point. Each character is stood in the volume for a second, then the player is.
TEST_F(WalkingBodyTest, TheVolumesThatWaitForThePlayerLetTheCharactersStandInThem) {
    struct Case {
        int level;
        const char* character;
        const char* volume;
        bool grabFirst;
        const char* playersLine;  // what the player's entering logs
    };
    for (const Case c : {Case{10, "Zombie Room1", "Room1 Key", false, "Room1 unlocked: True"},
                         Case{10, "Zombie Room1", "Level 10 Open-able", true, "openableobject"},
                         Case{10, "Zombie Room1", "The Ghost Turns", false, "The Ghost Turns: GamePlayManager.SwitchGhostToNormal"},
                         Case{4, "Cook", "Level 4 Finish", false, "LEVEL UP"}}) {
        SCOPED_TRACE(std::string(c.character) + " in " + c.volume);
        Start(c.level);
        GameObject* character = Character(c.character);
        const GameObject* volume = Character(c.volume);
        ASSERT_NE(character, nullptr);
        ASSERT_NE(volume, nullptr);
        ASSERT_NE(character->GetComponent<Rigidbody>(), nullptr);
        if (c.grabFirst)
            for (const Ref<GameObject>& objective : Setting().Objects) PlayerManager::instance->GrabButtonPressed(objective);
        Hold(*character);
        const glm::vec3 stood = character->transform.Position();
        const glm::vec3 spot = Floor(volume->transform.Position());
        GameSeconds(0.5);
        log.Clear();
        character->transform.SetPosition(spot);
        GameSeconds(1.0);
        EXPECT_EQ(log.Count(c.playersLine), 0) << "the character set it off";
        EXPECT_TRUE(volume->IsAlive());
        character->transform.SetPosition(stood);
        GameSeconds(0.5);
        PlacePlayer(spot, 0.0f);
        GameSeconds(0.5);
        EXPECT_EQ(log.Count(c.playersLine), 1) << "the player sets it off";
    }
}

}  // namespace
}  // namespace hh::test
