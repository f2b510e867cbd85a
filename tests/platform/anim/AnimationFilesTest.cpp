/*
 * Checks that clip and controller JSON turns into working animation, or into exact error messages
 * and nothing playable. Two good texts serve as the base: some tests parse them in memory with the
 * Read functions, others write them to a temporary folder and load them into components on the
 * fixture's rig. Refusals are tried with small faulty clip texts and with the good controller
 * after one piece of it is replaced. The last two tests damage the good texts character by
 * character and load broken files beside a good one.
 */
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "AnimFixture.h"
#include "platform/anim/AnimationFiles.h"
#include "platform/anim/Animator.h"
#include "platform/anim/ClipPlayer.h"

namespace hh::test {
namespace {

// Each key is a time followed by its values, so [1, 1, 0, 0] puts Hips at x = 1 after one second.
// The tests lean on the details: "open" lists its events out of time order, "shut" gives no
// wrapMode, and "nudge" has floats but no tracks. The controller below refers to "open" and "shut"
// by name.
constexpr const char* kDoorClips = R"({
  "clips": [
    { "name": "open", "length": 1, "wrapMode": "clampforever",
      "tracks": [ { "path": "Hips", "position": [[0, 0, 0, 0], [1, 1, 0, 0]] },
                  { "path": "Hips/Spine/Head", "rotation": [[0, 0, 0, 0], [1, 0, 90, 0]] } ],
      "events": [ { "time": 1, "method": "Right" }, { "time": 0.25, "method": "Left" } ] },
    { "name": "nudge", "length": 2, "floats": [ { "property": "CameraYawAmt", "keys": [[0, 0], [2, 4]] } ] },
    { "name": "shut", "length": 0.5,
      "tracks": [ { "path": "Hips", "position": [[0, 0, 0, 0]], "scale": [[0, 1, 1, 1], [0.5, 2, 2, 2]] } ] }
  ]
})";

// The bad controller cases search this text for exact pieces, spaces included, and change the
// first match, so rewording or reordering it can make a case fail or hit another spot.
constexpr const char* kDoorController = R"({
  "name": "door",
  "clips": "door.clips.json",
  "parameters": [ { "name": "openDoor", "type": "bool", "default": true }, { "name": "slam", "type": "trigger" } ],
  "layers": [ {
    "name": "Base", "defaultState": "opening",
    "states": [
      { "name": "opening", "clip": "open", "loop": false,
        "transitions": [ { "to": "closing", "conditions": [ { "parameter": "openDoor", "mode": "ifnot" } ],
                           "exitTime": 1, "duration": 0 } ] },
      { "name": "closing", "clip": "shut", "loop": false, "speed": 2 }
    ],
    "anyState": [ { "to": "closing", "conditions": [ { "parameter": "slam" } ], "duration": 0.5 } ]
  } ]
})";

class AnimationFilesTest : public AnimFixture {
protected:
    // The parent levels must be made too: the name of a parameterised test holds a slash, as in
    // GivesNothingButTheError/0, which makes the path two folders deep.
    AnimationFilesTest() { std::filesystem::create_directories(folder); }
    ~AnimationFilesTest() override { std::filesystem::remove_all(folder); }

    std::filesystem::path Write(const std::string& name, const std::string& text) const {
        const std::filesystem::path path = folder / name;
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file, so a loader can read it as soon as the path is returned.
        std::ofstream(path) << text;
        return path;
    }

    // The process id keeps test programs running side by side apart, and the test name separates
    // the tests within one process. As a member it is ready before the constructor body creates
    // the folder, and googletest has set the current test by then.
    const std::filesystem::path folder = std::filesystem::path(::testing::TempDir()) /
                                         ("anim-files-" + std::to_string(::getpid()) + "-" +
                                          ::testing::UnitTest::GetInstance()->current_test_info()->name());
};

TEST_F(AnimationFilesTest, AClipFileGivesItsClipsTracksKeysAndEvents) {
    const ClipFile file = ReadClipFile(kDoorClips, "door.clips.json");
    ASSERT_TRUE(file.Ok()) << file.errors.front();
    ASSERT_EQ(file.library.clips.size(), 3u);
    const AnimationClip& nudge = *file.library.Find("nudge");
    ASSERT_EQ(nudge.floats.size(), 1u);
    EXPECT_EQ(nudge.floats[0].property, "CameraYawAmt");
    // The keys are (0, 0) and (2, 4), so half a second is a quarter of the way and gives 4 * 0.25
    // = 1.
    EXPECT_NEAR(nudge.floats[0].curve.Sample(0.5f), 1.0f, 1e-6f);
    const AnimationClip& open = *file.library.Find("open");
    EXPECT_FLOAT_EQ(open.length, 1.0f);
    EXPECT_EQ(open.wrapMode, WrapMode::ClampForever);
    ASSERT_NE(open.FindTrack("Hips"), nullptr);
    EXPECT_NEAR(open.FindTrack("Hips")->position.Sample(0.5f).x, 0.5f, 1e-6f);
    // Rotations are Euler degrees in the file: a yaw of 90 at the end, 45 half way.
    const glm::quat half = open.FindTrack("Hips/Spine/Head")->rotation.Sample(0.5f);
    EXPECT_NEAR(glm::degrees(glm::angle(half)), 45.0f, 1e-3f);
    ASSERT_EQ(open.events.size(), 2u);
    EXPECT_EQ(open.events[0].method, "Left");  // in time order, whatever the file's order
    const AnimationClip& shut = *file.library.Find("shut");
    EXPECT_EQ(shut.wrapMode, WrapMode::Default);
    // Scale goes from 1 at 0 s to 2 at 0.5 s, so 0.25 s gives 1.5.
    EXPECT_NEAR(shut.FindTrack("Hips")->scale.Sample(0.25f).y, 1.5f, 1e-6f);
}

struct BadClipCase {
    const char* text;
    const char* error;
};

// googletest finds this by its argument type and prints the expected error for a failing case
// instead of the raw bytes of the struct.
void PrintTo(const BadClipCase& c, std::ostream* out) { *out << c.error; }

class BadClipFileTest : public AnimationFilesTest, public ::testing::WithParamInterface<BadClipCase> {};

// One fault refuses the whole file: in the duplicate-name case clips[0] is good by itself, yet the
// library must be empty. Only the first error is compared, so further ones may follow it.
TEST_P(BadClipFileTest, GivesNothingButTheError) {
    const ClipFile file = ReadClipFile(GetParam().text, "walk.clips.json");
    EXPECT_TRUE(file.library.clips.empty());
    ASSERT_FALSE(file.errors.empty());
    EXPECT_EQ(file.errors.front(), GetParam().error);
}

// Messages give the file, the path to the faulty element counted from 0, and what was expected. A
// wrong value adds what was found, while an absent one does not: compare the missing length with
// the length of 0. Text that is no JSON has no element to point to and says (file). Key times must
// rise strictly, so a second scale key at 0.5 is refused, and must stay within the clip, so 1.5 in
// a clip of length 1 is too.
INSTANTIATE_TEST_SUITE_P(
    Faults, BadClipFileTest,
    ::testing::Values(
        BadClipCase{"{ \"clips\": [", "walk.clips.json: (file): expected valid JSON"},
        BadClipCase{"{ \"clip\": [] }", "walk.clips.json: clips: expected an array"},
        BadClipCase{R"({ "clips": [ { "name": "walk" } ] })", "walk.clips.json: clips[0].length: expected a number above 0"},
        BadClipCase{R"({ "clips": [ { "name": "walk", "length": 0 } ] })",
                    "walk.clips.json: clips[0].length: expected a number above 0, found 0"},
        BadClipCase{R"({ "clips": [ { "name": "walk", "length": 1, "wrapMode": "bounce" } ] })",
                    "walk.clips.json: clips[0].wrapMode: expected default, once, loop, pingpong or clampforever, found \"bounce\""},
        BadClipCase{R"({ "clips": [ { "name": "walk", "length": 1, "tracks": [ { "path": "Hips", "position": [[0, 1, 2]] } ] } ] })",
                    "walk.clips.json: clips[0].tracks[0].position[0]: expected an array of 4 numbers, found [0,1,2]"},
        BadClipCase{R"({ "clips": [ { "name": "walk", "length": 1, "tracks": [ { "path": "Hips", "rotation": [[0, 0, 0, 0], [1.5, 0, 90, 0]] } ] } ] })",
                    "walk.clips.json: clips[0].tracks[0].rotation[1]: expected a time from 0 to the clip's length 1, later than the key before it, found 1.5"},
        BadClipCase{R"({ "clips": [ { "name": "walk", "length": 1, "tracks": [ { "path": "Hips", "scale": [[0.5, 1, 1, 1], [0.5, 2, 2, 2]] } ] } ] })",
                    "walk.clips.json: clips[0].tracks[0].scale[1]: expected a time from 0 to the clip's length 1, later than the key before it, found 0.5"},
        BadClipCase{R"({ "clips": [ { "name": "walk", "length": 1, "tracks": [ { "position": [] } ] } ] })",
                    "walk.clips.json: clips[0].tracks[0].path: expected a text"},
        BadClipCase{R"({ "clips": [ { "name": "walk", "length": 1, "events": [ { "time": 2, "method": "Step" } ] } ] })",
                    "walk.clips.json: clips[0].events[0].time: expected a number from 0 to 1, found 2"},
        BadClipCase{R"({ "clips": [ { "name": "walk", "length": 1, "floats": [ { "property": "Yaw", "keys": [[0, 1, 2]] } ] } ] })",
                    "walk.clips.json: clips[0].floats[0].keys[0]: expected an array of 2 numbers, found [0,1,2]"},
        BadClipCase{R"({ "clips": [ { "name": "walk", "length": 1, "floats": [ { "keys": [[0, 1]] } ] } ] })",
                    "walk.clips.json: clips[0].floats[0].property: expected a non-empty text"},
        BadClipCase{R"({ "clips": [ { "name": "walk", "length": 1 }, { "name": "walk", "length": 2 } ] })",
                    "walk.clips.json: clips[1].name: expected a name no other clip of the file has, found \"walk\""}));

TEST_F(AnimationFilesTest, AControllerFileRunsWithTheClipsItNames) {
    // Both files go in the same folder, since the controller names its clip file without a path.
    Write("door.clips.json", kDoorClips);
    const std::filesystem::path path = Write("door.controller.json", kDoorController);
    Animator& door = body->AddComponent<Animator>();
    ASSERT_TRUE(LoadControllerInto(door, path));
    EXPECT_EQ(door.CurrentStateName(), "opening");
    EXPECT_TRUE(door.GetBool("openDoor"));  // the file's default
    Advance(0.5);
    EXPECT_NEAR(HipsAt().x, 0.5f, 1e-5f);
    door.SetBool("openDoor", false);
    Advance(0.375);
    EXPECT_EQ(door.CurrentStateName(), "opening");  // waits for its exit time
    // This frame brings the one-second clip from 0.875 to 1.0, the exit time; with duration 0 the
    // next state is current at once.
    Advance(0.125);
    EXPECT_EQ(door.CurrentStateName(), "closing");
    Advance(0.25);  // twice as fast: the half-second clip is over
    EXPECT_NEAR(hips->transform.LocalScale().x, 2.0f, 1e-5f);
}

struct BadControllerCase {
    const char* replace;  // a piece of the good controller...
    const char* with;     // ...and what stands there instead
    const char* error;
};

void PrintTo(const BadControllerCase& c, std::ostream* out) { *out << c.error; }

class BadControllerFileTest : public AnimationFilesTest, public ::testing::WithParamInterface<BadControllerCase> {};

TEST_P(BadControllerFileTest, GivesNothingButTheError) {
    std::string text = kDoorController;
    const std::size_t at = text.find(GetParam().replace);
    // A piece that does not occur in the good text stops the case here, before a replace at npos
    // would throw.
    ASSERT_NE(at, std::string::npos);
    text.replace(at, std::string(GetParam().replace).size(), GetParam().with);
    const ControllerFile file = ReadControllerFile(text, "door.controller.json", ReadClipFile(kDoorClips, "door.clips.json").library);
    EXPECT_EQ(file.controller, nullptr);
    ASSERT_FALSE(file.errors.empty());
    EXPECT_EQ(file.errors.front(), GetParam().error);
}

// Since the first match is replaced, the "slammed" case needs the longer piece: "to": "closing"
// alone would hit the transition of "opening" instead of the any-state one. "greater" is a known
// mode that does not fit the bool openDoor, while "unless" is no mode at all, hence two different
// messages. The last case drops the conditions of a transition without an exit time, which leaves
// it nothing to fire on.
INSTANTIATE_TEST_SUITE_P(
    Faults, BadControllerFileTest,
    ::testing::Values(
        BadControllerCase{"\"clip\": \"open\"", "\"clip\": \"opne\"",
                          "door.controller.json: layers[0].states[0].clip: expected one of the clips of the clip library, found \"opne\""},
        BadControllerCase{"\"to\": \"closing\", \"conditions\": [ { \"parameter\": \"slam\" } ]",
                          "\"to\": \"slammed\", \"conditions\": [ { \"parameter\": \"slam\" } ]",
                          "door.controller.json: layers[0].anyState[0].to: expected one of the layer's states, found \"slammed\""},
        BadControllerCase{"\"defaultState\": \"opening\"", "\"defaultState\": \"ajar\"",
                          "door.controller.json: layers[0].defaultState: expected one of the layer's states, found \"ajar\""},
        BadControllerCase{"\"mode\": \"ifnot\"", "\"mode\": \"greater\"",
                          "door.controller.json: layers[0].states[0].transitions[0].conditions[0].mode: expected a test "
                          "that fits \"openDoor\": this one needs a float or int parameter"},
        BadControllerCase{"\"mode\": \"ifnot\"", "\"mode\": \"unless\"",
                          "door.controller.json: layers[0].states[0].transitions[0].conditions[0].mode: expected if, "
                          "ifnot, greater, less, equals or notequal, found \"unless\""},
        BadControllerCase{"\"type\": \"trigger\"", "\"type\": \"button\"",
                          "door.controller.json: parameters[1].type: expected bool, trigger, float or int, found \"button\""},
        BadControllerCase{"\"default\": true", "\"default\": 1",
                          "door.controller.json: parameters[0].default: expected true or false, found 1"},
        BadControllerCase{"\"duration\": 0.5", "\"duration\": -1",
                          "door.controller.json: layers[0].anyState[0].duration: expected a number of at least 0, found -1"},
        BadControllerCase{"\"conditions\": [ { \"parameter\": \"slam\" } ], ", "",
                          "door.controller.json: layers[0].anyState[0]: expected conditions or an exit time"}));

// Whatever a damaged file holds, reading it never throws: it loads, or it says what is wrong in
// the one form. Each case cuts one character out of a good file or puts a stray one in.
TEST_F(AnimationFilesTest, DamagedFilesNeverThrowAndAlwaysSayWhere) {
    const ClipLibrary clips = ReadClipFile(kDoorClips, "door.clips.json").library;
    int refused = 0;
    for (const std::string& good : {std::string(kDoorClips), std::string(kDoorController)}) {
        const bool controller = good == kDoorController;
        for (std::size_t at = 0; at < good.size(); ++at) {
            for (const std::string& damaged : {std::string(good).erase(at, 1), std::string(good).insert(at, "-")}) {
                std::vector<std::string> errors;
                ASSERT_NO_THROW(errors = controller ? ReadControllerFile(damaged, "d.json", clips).errors
                                                    : ReadClipFile(damaged, "d.json").errors);
                // rfind from position 0 can match only at the very start, so this checks that the
                // message begins with the file's name.
                for (const std::string& error : errors) ASSERT_EQ(error.rfind("d.json: ", 0), 0u) << error;
                refused += errors.empty() ? 0 : 1;
            }
        }
    }
    // Some damage is harmless, such as a lost space between two tokens, so not every text is
    // refused. The floor keeps the test from passing when the readers report next to nothing.
    EXPECT_GT(refused, 500);
}

// Three characters, one of them with a broken file: it stays as it stands, the others animate.
TEST_F(AnimationFilesTest, ABadFileLeavesItsCharacterUnanimatedAndTheRestLoads) {
    Write("door.clips.json", kDoorClips);
    const std::filesystem::path good = Write("door.controller.json", kDoorController);
    std::string broken = kDoorController;
    // 15 is the length of "door.clips.json". The controller stays valid apart from naming a clip
    // file that was not written.
    broken.replace(broken.find("door.clips.json"), 15, "gone.clips.json");
    const std::filesystem::path bad = Write("broken.controller.json", broken);
    const std::filesystem::path clips = Write("bad.clips.json", R"({ "clips": [ { "name": "wave", "length": -1 } ] })");

    Animator& first = body->AddComponent<Animator>();
    // A second rig with its own Hips: the clip path starts at the object that holds the Animator,
    // so equal bone names under two characters do not mix.
    GameObject& other = engine->CreateObject("Other");
    GameObject& otherHips = engine->CreateObject("Hips");
    otherHips.transform.SetParent(&other.transform, false);
    Animator& second = other.AddComponent<Animator>();
    GameObject& third = engine->CreateObject("Third");
    ClipPlayer& waver = third.AddComponent<ClipPlayer>();

    EXPECT_FALSE(LoadControllerInto(first, bad));
    EXPECT_TRUE(LoadControllerInto(second, good));
    EXPECT_FALSE(LoadClipsInto(waver, clips));
    Advance(0.5);

    EXPECT_EQ(first.Controller(), nullptr);
    EXPECT_EQ(HipsAt(), glm::vec3(0.0f));
    EXPECT_NEAR(otherHips.transform.LocalPosition().x, 0.5f, 1e-5f);
    EXPECT_EQ(waver.ClipCount(), 0);
    // A missing clip file is logged twice: at the controller's clips field, where the name stands,
    // and under the path of the missing file itself.
    EXPECT_TRUE(log.Contains(LogLevel::Error, bad.string() + ": clips: expected a clip file that loads, found \"gone.clips.json\""));
    EXPECT_TRUE(log.Contains(LogLevel::Error, (folder / "gone.clips.json").string() + ": (file): expected a readable clip file"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, clips.string() + ": clips[0].length: expected a number above 0, found -1"));
}

}  // namespace
}  // namespace hh::test
