/*
 * Tests the animation data first as files and then in motion. The file test needs no engine: it
 * loads the clip and controller files and looks up names in them. The playback tests put clips on
 * built bodies and controllers on door pivots, let the engine run, and read the resulting
 * transforms. Clips are loaded before the wrap mode is set and play begins, and measuring starts
 * after that, so the recorded track holds nothing but the clip's own movement.
 */
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/characters/BodyBuilder.h"
#include "game/characters/BodyCatalog.h"
#include "platform/anim/AnimationFiles.h"
#include "platform/anim/Animator.h"
#include "platform/anim/ClipPlayer.h"
#include "platform/core/Assets.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "support/EngineFixture.h"

namespace hh {
namespace {

std::filesystem::path AnimFile(const std::string& name) { return Assets::Path("data/characters/anim/" + name); }

// Takes the plain list of messages, since clip files and controller files both report their errors
// in one.
std::string AllErrors(const std::vector<std::string>& errors) {
    std::string all;
    for (const std::string& e : errors) all += e + "\n";
    return all;
}

TEST(ClipFilesTest, EveryClipAndControllerFileLoadsWithTheNamesTheGamePlays) {
    struct Case {
        const char* file;
        // Names that must be present; a file may hold more. The npc file's "jog", for one, is not
        // listed here but is played further down.
        std::vector<const char*> clips;
    };
    const Case clipFiles[] = {
        {"npc.clips.json", {"idle", "walk", "run", "shoot", "die"}},
        {"butcher.clips.json", {"idle", "walk", "run", "shoot", "die"}},
        {"zombie.clips.json", {"walk", "run", "attack", "crawl", "reach", "die"}},
        {"kid.clips.json", {"idle", "walk"}},
        {"teacher.clips.json", {"idle", "head", "body", "dead"}},
        {"ghost.clips.json", {"idle"}},
        {"door.clips.json", {"open", "close"}},
    };
    for (const Case& c : clipFiles) {
        SCOPED_TRACE(c.file);
        const ClipFile file = LoadClipFile(AnimFile(c.file));
        // EXPECT lets the test go on, so a file with errors also shows which of its clips are
        // missing.
        EXPECT_TRUE(file.Ok()) << AllErrors(file.errors);
        for (const char* clip : c.clips) EXPECT_NE(file.library.Find(clip), nullptr) << clip;
    }
    // The game sets these by name, so they must be there.
    struct Machine {
        const char* file;
        std::vector<const char*> parameters;
        std::vector<const char*> states;  // of layer 0
        const char* defaultState;
    };
    // The two door machines have the same parameter and states and differ in the state they start
    // in: "closed" waits for the bool, while "opening" sets off as soon as the machine runs.
    const Machine machines[] = {
        {"npc.controller.json", {"Idle", "Walk", "Run", "Attacking", "Dead"}, {"Idle", "Walk", "Run", "Attacking"}, "Idle"},
        {"butcher.controller.json", {"Idle", "Walk", "Run", "Attacking", "Dead"}, {"Idle", "Walk", "Run", "Attacking"}, "Idle"},
        {"zombie.controller.json", {"run", "walk", "attack", "crawl", "die"}, {"Walk", "Run", "Attack", "Crawl"}, "Walk"},
        {"kid.controller.json", {"walk", "idle"}, {"walk", "idle"}, "idle"},
        {"teacher.controller.json", {"head", "body", "dead"}, {"idle", "head", "body", "dead"}, "idle"},
        {"door.controller.json", {"openDoor"}, {"closed", "opening", "closing"}, "closed"},
        {"door-opening.controller.json", {"openDoor"}, {"closed", "opening", "closing"}, "opening"},
    };
    for (const Machine& m : machines) {
        SCOPED_TRACE(m.file);
        const ControllerFile file = LoadControllerFile(AnimFile(m.file));
        // ASSERT here, because the controller is dereferenced in the lines that follow.
        ASSERT_TRUE(file.Ok()) << AllErrors(file.errors);
        for (const char* parameter : m.parameters) EXPECT_NE(file.controller->FindParameter(parameter), nullptr) << parameter;
        // Names are looked up in the base layer alone, so a state that moved to another layer
        // would count as missing.
        const AnimatorLayer& base = file.controller->layers.at(0);
        EXPECT_EQ(base.defaultState, m.defaultState);
        for (const char* state : m.states)
            EXPECT_TRUE(std::any_of(base.states.begin(), base.states.end(),
                                    [&](const AnimatorState& s) { return s.name == state; }))
                << state;
    }
    EXPECT_EQ(LoadControllerFile(AnimFile("zombie.controller.json")).controller->layers.size(), 2u)
        << "the zombie's layer 1 holds the arms out";
}

// Puts shipped bodies into the fixture's scene, for clips to move.
class ClipPlaybackTest : public test::EngineFixture {
protected:
    // Builds the body straight onto a new object's transform. An unknown name fails the test and
    // gives an empty rig, so the caller asserts `rig.model` first.
    BodyRig Dress(const std::string& bodyName) {
        const BodyCatalog& catalog = Catalog();
        const BodyDescription* body = catalog.Find(bodyName);
        EXPECT_NE(body, nullptr) << bodyName;
        GameObject& character = engine->ActiveScene().CreateObject(bodyName);
        return body ? BuildBody(character.transform, *body) : BodyRig{};
    }
    static const BodyCatalog& Catalog() {
        static const BodyCatalog catalog = LoadBodies(Assets::Path(kBodiesAsset));
        return catalog;
    }
};

// A gait is made for one ground speed: while a foot is down it must slide back under the body at
// that speed, or the character would skate. Measured on the built body, in world metres.
TEST_F(ClipPlaybackTest, WalkingAndRunningFeetKeepPaceWithTheGroundSpeedTheClipsAreMadeFor) {
    struct Case {
        const char* body;
        // Given apart from the body, because a body may move by another's clips: the player uses
        // the npc file.
        const char* file;
        const char* clip;
        float speed;  // metres per second
    };
    const Case cases[] = {
        {"npc", "npc.clips.json", "walk", 1.0f},      {"npc", "npc.clips.json", "run", 6.0f},
        {"player", "npc.clips.json", "jog", 3.0f},    {"butcher", "butcher.clips.json", "walk", 1.0f},
        {"butcher", "butcher.clips.json", "run", 6.0f}, {"zombie", "zombie.clips.json", "walk", 2.0f},
        {"zombie", "zombie.clips.json", "run", 3.0f}, {"kid", "kid.clips.json", "walk", 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.body) + " " + c.clip);
        const BodyRig rig = Dress(c.body);
        ASSERT_TRUE(rig.model);
        ClipPlayer& player = rig.model->AddComponent<ClipPlayer>();
        ASSERT_TRUE(LoadClipsInto(player, AnimFile(c.file)));
        // Two rounds of the clip are recorded below, so it has to start again at its end instead
        // of stopping.
        player.SetWrapMode(WrapMode::Loop);
        ASSERT_TRUE(player.Play(c.clip));
        const Transform& foot = *rig.bones.at("LeftFoot");
        std::vector<glm::vec3> track;
        // The clip's length in frames of 1/60 second, rounded up, twice over. A clip of 0.81
        // seconds gives 48.6, so 49, and 98 frames are recorded.
        const int frames = static_cast<int>(std::ceil(player.ClipLength(c.clip) * 60.0f)) * 2;
        for (int i = 0; i < frames; ++i) {
            Frames(1);
            // The character itself is not moved here, so the foot's world position shows what the
            // clip does, and its backward speed is the ground speed it suits.
            track.push_back(foot.Position());
        }
        float lowest = 1e9f;
        float highest = -1e9f;
        for (const glm::vec3& p : track) {
            lowest = std::min(lowest, p.y);
            highest = std::max(highest, p.y);
        }
        EXPECT_GT(highest - lowest, 0.04f) << "the foot lifts to swing forward";
        // The foot is planted while it moves back under the body; it swings forward the rest of the
        // time. The middle of the planted frames' speeds leaves out the frames where it changes over.
        std::vector<float> backSpeeds;
        // Starts at 1, since a speed needs the position before it.
        for (std::size_t i = 1; i < track.size(); ++i) {
            // Positive when the foot's z shrinks, which is backwards for a character that faces
            // along +z.
            const float back = track[i - 1].z - track[i].z;
            if (back <= 0.0f) continue;
            // Metres in one frame times 60 frames gives metres per second: 0.05 m in a frame is 3
            // m/s.
            backSpeeds.push_back(back * 60.0f);
            EXPECT_LT(track[i].y, lowest + 0.05f) << "a foot moving back is on or near the ground, frame " << i;
        }
        // Makes sure there is a middle to take; a foot that hardly moves back would leave too few
        // speeds, or none.
        ASSERT_GT(backSpeeds.size(), 3u);
        std::sort(backSpeeds.begin(), backSpeeds.end());
        // After sorting, the middle entry is the median; of 10 speeds it is the one at index 5. A
        // tenth either way is allowed, so a run made for 6 m/s may measure from 5.4 to 6.6.
        EXPECT_NEAR(backSpeeds[backSpeeds.size() / 2], c.speed, c.speed * 0.1f) << "metres per second under the body";
        // Switches off the object the model hangs from, so this body does not go on animating
        // while the next cases run.
        rig.model->transform.Parent()->gameObject().SetActive(false);
    }
}

TEST_F(ClipPlaybackTest, TheDoorMachineOpensOnTheBoolAndTheOpeningDoorOnBeingEnabled) {
    GameObject& pivot = engine->ActiveScene().CreateObject("Door_Main Pivot");
    Animator& door = pivot.AddComponent<Animator>();
    ASSERT_TRUE(LoadControllerInto(door, AnimFile("door.controller.json")));
    // Two seconds leave time for any movement to end, so the angle read is where the door comes to
    // rest and not a point on the way.
    GameSeconds(2.0);
    EXPECT_NEAR(pivot.transform.LocalEulerAngles().y, 0.0f, 0.5f) << "closed until told";
    door.SetBool("openDoor", true);
    GameSeconds(2.0);
    EXPECT_NEAR(pivot.transform.LocalEulerAngles().y, 95.0f, 0.5f);
    // The same bool, put back to false, must bring the door home again.
    door.SetBool("openDoor", false);
    GameSeconds(2.0);
    EXPECT_NEAR(pivot.transform.LocalEulerAngles().y, 0.0f, 0.5f);

    GameObject& shop = engine->ActiveScene().CreateObject("Ice Cream Door Pivot");
    Animator& shopDoor = shop.AddComponent<Animator>();
    // Disabled before the controller is loaded, because this one starts in "opening" and would
    // otherwise begin to swing at once.
    shopDoor.SetEnabled(false);
    ASSERT_TRUE(LoadControllerInto(shopDoor, AnimFile("door-opening.controller.json")));
    GameSeconds(1.0);
    EXPECT_NEAR(shop.transform.LocalEulerAngles().y, 0.0f, 0.5f) << "a disabled machine leaves the door shut";
    // No bool is set on this door: being enabled is all that opens it.
    shopDoor.SetEnabled(true);
    GameSeconds(2.0);
    EXPECT_NEAR(shop.transform.LocalEulerAngles().y, 95.0f, 0.5f);
}

}  // namespace
}  // namespace hh
