/*
 * Checks the captions shown for sounds, from the direction of a sound to the list of voices that
 * the audio system reports. The first tests need no engine: they hand made-up voices to
 * SoundCaptions::Hear with a chosen time step and read back its lines, so that loudness, age and
 * order can be set exactly. The later ones run a real engine on the loopback device and check the
 * voices that AudioSystem::HeardVoices() gives for playing sources. Both halves meet in
 * HeardVoice, which carries clip, position, spatial blend and loudness.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/SoundCaptions.h"
#include "platform/core/Engine.h"
#include "support/EngineFixture.h"
#include "tests/platform/audio/AudioTestSupport.h"

namespace hh {
namespace {

using test::Tone;

// A listener at the origin looking along +Z (its right is +X), unless turned.
ListenerPose Facing(glm::vec3 forward, glm::vec3 right) {
    ListenerPose pose;
    pose.forward = forward;
    pose.right = right;
    return pose;
}

TEST(SoundDirectionTest, TheSideASoundComesFromIsTheListenersNotTheWorlds) {
    const ListenerPose north = Facing({0, 0, 1}, {1, 0, 0});
    // Looking along +X the right hand points to -Z, so a sound at {0, 0, 5} lies 0 along forward
    // and -5 along right: on the left.
    const ListenerPose east = Facing({1, 0, 0}, {0, 0, -1});  // turned right
    // The rows stand on either side of the borders between sectors: atan(4.2 / 5) is 40 degrees
    // and still ahead, atan(6 / 5) is 50 and already right. Height is left out, so {0, 3, 2} is
    // ahead, and {0.1, 2, 0.1} is only 0.14 away on the ground, too near to have a side.
    const struct {
        const char* what;
        ListenerPose listener;
        glm::vec3 at;
        SoundDirection expected;
    } cases[] = {
        {"straight ahead", north, {0, 0, 5}, SoundDirection::Ahead},
        {"ahead, 40 degrees right", north, {4.2f, 0, 5}, SoundDirection::Ahead},
        {"50 degrees right", north, {6, 0, 5}, SoundDirection::Right},
        {"to the left", north, {-3, 0, 0.5f}, SoundDirection::Left},
        {"behind, a little left", north, {-1, 0, -5}, SoundDirection::Behind},
        {"back right, 130 degrees", north, {6, 0, -5}, SoundDirection::Right},
        {"overhead on the floor above: its height is no side", north, {0, 3, 2}, SoundDirection::Ahead},
        {"on top of the listener", north, {0.1f, 2, 0.1f}, SoundDirection::None},
        {"turned right, a sound to the world's +Z is on the left", east, {0, 0, 5}, SoundDirection::Left},
        {"turned right, a sound to the world's -X is behind", east, {-5, 0, 0}, SoundDirection::Behind},
    };
    for (const auto& c : cases) EXPECT_EQ(DirectionFrom(c.listener, c.at), c.expected) << c.what;
    EXPECT_EQ(DirectionWord(SoundDirection::Ahead), "ahead");
    EXPECT_EQ(DirectionWord(SoundDirection::Right), "right");
    EXPECT_EQ(DirectionWord(SoundDirection::Behind), "behind");
    EXPECT_EQ(DirectionWord(SoundDirection::Left), "left");
    EXPECT_EQ(DirectionWord(SoundDirection::None), "");
}

// Drives SoundCaptions by hand, with no engine or device. Captions are looked up by clip name, so
// the names set here must match those given to the tones below; music is left without a caption on
// purpose.
class SoundCaptionsTest : public testing::Test {
protected:
    SoundCaptionsTest() {
        captions.SetText("growl", "Zombie growling");
        captions.SetText("step", "Footsteps");
        captions.SetText("door", "Door creaking open");
        captions.SetText("thunder", "Thunder");
    }

    // The arguments are not in HeardVoice's order: there the blend comes before the loudness. Both
    // are floats, so swapping them would compile without complaint.
    HeardVoice Voice(const AudioClipPtr& clip, glm::vec3 at, float loudness, float blend = 1.0f) const {
        return {clip, at, blend, loudness};
    }
    // One update of the captions, by default a frame long. An empty list means that nothing sounds
    // while time still passes, which is how the tests let lines age.
    void Step(const std::vector<HeardVoice>& voices, double seconds = 1.0 / 60.0) {
        captions.Hear(voices, listener, seconds);
    }
    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        for (const auto& line : captions.Lines()) texts.push_back(line.text);
        return texts;
    }

    SoundCaptions captions;
    ListenerPose listener;  // at the origin, looking along +Z
    // The tones are not played in these tests; they are there for their names.
    AudioClipPtr growl = Tone(0.1, "growl"), step = Tone(0.1, "step"), door = Tone(0.1, "door"),
                 thunder = Tone(0.1, "thunder"), music = Tone(0.1, "music");
};

TEST_F(SoundCaptionsTest, OnlyCaptionedSoundsLoudEnoughShow) {
    // 0.09 is hidden here and 0.1 is shown below, which pins the least loudness that gets a line:
    // 0.1 itself is enough.
    Step({Voice(music, {0, 0, 2}, 1.0f), Voice(growl, {0, 0, 30}, 0.09f)});
    EXPECT_TRUE(captions.Lines().empty()) << "music has no caption; a growl at 0.09 is too far to tell";
    Step({Voice(growl, {-4, 0, 1}, 0.1f)});
    ASSERT_EQ(Texts(), std::vector<std::string>{"Zombie growling"});
    EXPECT_EQ(captions.Lines()[0].direction, SoundDirection::Left);
    captions.SetText("growl", "");
    // The line from the step before would stay up for 2.5 s, so it has to be cleared for the last
    // check to be about the new voice.
    captions.Clear();
    Step({Voice(growl, {-4, 0, 1}, 1.0f)});
    EXPECT_TRUE(captions.Lines().empty()) << "a caption taken away";
}

TEST_F(SoundCaptionsTest, ALineStaysTwoAndAHalfSecondsAfterTheSoundAndFollowsItWhileItGoesOn) {
    Step({Voice(step, {0, 0, -3}, 0.5f)});
    ASSERT_EQ(captions.Lines().size(), 1u);
    EXPECT_EQ(captions.Lines()[0].direction, SoundDirection::Behind);
    // The walker comes round to the right, step by step: one line, now on the right.
    for (int i = 0; i < 30; ++i) Step({});
    Step({Voice(step, {3, 0, 0}, 0.5f)});
    ASSERT_EQ(captions.Lines().size(), 1u);
    EXPECT_EQ(captions.Lines()[0].direction, SoundDirection::Right);
    // The time runs from the latest step, not the first: half a second had passed before it, so
    // counting from the first would make 2.99 s and the line would be gone. The next call brings
    // the total to 2.51 s, just past the limit.
    Step({}, 2.49);
    EXPECT_EQ(captions.Lines().size(), 1u) << "still there to be read";
    Step({}, 0.02);
    EXPECT_TRUE(captions.Lines().empty()) << "gone 2.5 s after the last step";
}

TEST_F(SoundCaptionsTest, TwoOfASoundShareALinePointingAtTheLouder) {
    // The loudest is neither first nor last in the list, so a line that simply took either of
    // those would point the wrong way.
    Step({Voice(growl, {-5, 0, 0}, 0.2f), Voice(growl, {0, 0, -2}, 0.6f), Voice(growl, {5, 0, 0}, 0.3f)});
    ASSERT_EQ(Texts(), std::vector<std::string>{"Zombie growling"});
    EXPECT_EQ(captions.Lines()[0].direction, SoundDirection::Behind);
    EXPECT_FLOAT_EQ(captions.Lines()[0].loudness, 0.6f);
    // The next step the nearer one has gone quiet: the line follows the one still heard.
    Step({Voice(growl, {5, 0, 0}, 0.3f)});
    // Loudness is compared within one update. If the earlier 0.6 still had to be beaten, a growl
    // at 0.3 could not turn the line.
    EXPECT_EQ(captions.Lines()[0].direction, SoundDirection::Right);
}

TEST_F(SoundCaptionsTest, ASoundInTheListenersHeadHasNoSide) {
    // A blend of 0 makes the sound 2D, so its position, 40 to the right, must not give it a side.
    Step({Voice(thunder, {40, 0, 0}, 1.0f, 0.0f)});
    ASSERT_EQ(Texts(), std::vector<std::string>{"Thunder"});
    EXPECT_EQ(captions.Lines()[0].direction, SoundDirection::None);
}

TEST_F(SoundCaptionsTest, APlacedOnlyCaptionIsSomeoneElsesNeverTheListenersOwn) {
    // The last argument marks the caption as placed only: it shows for a voice set in the world,
    // not for one in the listener's head.
    captions.SetText("breath", "Heavy breathing", true);
    const AudioClipPtr breath = Tone(0.1, "breath");
    // Both a blend of 0 and one of 0.4 count as in the head; the fully placed voice below, at 1.0,
    // gets its line.
    Step({Voice(breath, {0, 0, 0}, 1.0f, 0.0f), Voice(breath, {0, 0, 0}, 1.0f, 0.4f)});
    EXPECT_TRUE(captions.Lines().empty()) << "the player's own breath, in the head";
    Step({Voice(breath, {-1, 0, -3}, 0.5f, 1.0f)});
    ASSERT_EQ(Texts(), std::vector<std::string>{"Heavy breathing"});
    EXPECT_EQ(captions.Lines()[0].direction, SoundDirection::Behind) << "an NPC behind the player";
}

TEST_F(SoundCaptionsTest, AtMostThreeLinesTheStalestGivingWay) {
    Step({Voice(growl, {0, 0, 3}, 1.0f)});
    Step({Voice(step, {0, 0, 3}, 1.0f)}, 0.5);
    // Footsteps are heard again but keep their place: lines stand in the order they appeared, and
    // hearing a sound again refreshes its age without moving it.
    Step({Voice(door, {0, 0, 3}, 1.0f), Voice(step, {0, 0, 3}, 1.0f)}, 0.5);
    ASSERT_EQ(Texts(), (std::vector<std::string>{"Zombie growling", "Footsteps", "Door creaking open"}));
    // The growl was last heard 1.5 s ago, within its 2.5 s, so it leaves because a fourth line
    // needs room and not because its time is up.
    Step({Voice(thunder, {0, 0, 3}, 1.0f, 0.0f), Voice(step, {0, 0, 3}, 1.0f)}, 0.5);
    EXPECT_EQ(Texts(), (std::vector<std::string>{"Footsteps", "Door creaking open", "Thunder"}))
        << "the growl, heard longest ago, gives way";
    // All four are heard in this update, so age cannot decide and loudness does: the footsteps at
    // 0.2 go, and the returning growl joins at the end.
    Step({Voice(growl, {0, 0, 3}, 0.3f), Voice(step, {0, 0, 3}, 0.2f), Voice(door, {0, 0, 3}, 0.5f),
          Voice(thunder, {0, 0, 3}, 0.4f)});
    EXPECT_EQ(Texts(), (std::vector<std::string>{"Door creaking open", "Thunder", "Zombie growling"}))
        << "of four heard at once, the quietest gives way";
}

// What the audio system reports as heard: every voice of the switched-on sources, with the
// fall-off the mixer gives it.
class HeardVoicesTest : public test::EngineFixture {
protected:
    // Makes a looping, fully placed source that is not yet playing. With distances of 1 and 11,
    // linear roll-off falls over 10 m, which keeps the expected loudness easy to work out.
    AudioSource& Speaker(const std::string& clip, glm::vec3 at, AudioRolloffMode rolloff) {
        GameObject& object = GameObject::Create(clip + " speaker");
        object.transform.SetPosition(at);
        AudioSource& source = object.AddComponent<AudioSource>();
        source.SetClip(Tone(2.0, clip));
        source.SetLoop(true);
        source.SetSpatialBlend(1.0f);
        source.SetMinDistance(1.0f);
        source.SetMaxDistance(11.0f);
        source.SetRolloffMode(rolloff);
        return source;
    }
    // Gives the first voice with that clip name, or null. The pointer leads into the vector passed
    // in, so a result taken from a temporary list is good only within the same statement; keep the
    // list to use it longer.
    const HeardVoice* Heard(const std::vector<HeardVoice>& heard, const std::string& clip) const {
        for (const HeardVoice& voice : heard)
            if (voice.clip && voice.clip->Name() == clip) return &voice;
        return nullptr;
    }

    // The base fixture is built first, so its engine already exists when this initializer adds the
    // system.
    AudioSystem& audio = engine->AddSystem<AudioSystem>(AudioOutput::Loopback);
};

TEST_F(HeardVoicesTest, EachVoiceIsHeardAsLoudAsItsRollOffMakesIt) {
    Speaker("before the ears", {0, 0, 1}, AudioRolloffMode::Linear).Play();
    Frames(1);
    EXPECT_TRUE(audio.HeardVoices().empty()) << "no listener, nobody hears";
    GameObject& ears = GameObject::Create("ears");
    ears.AddComponent<AudioListener>();
    AudioSource& logarithmic = Speaker("log", {0, 0, 4}, AudioRolloffMode::Logarithmic);
    // 6 m away, linear roll-off gives 1 - (6 - 1) / (11 - 1) = 0.5, and the volume of 0.5 set
    // below halves that to 0.25.
    AudioSource& linear = Speaker("linear", {-6, 0, 0}, AudioRolloffMode::Linear);
    AudioSource& far = Speaker("far", {0, 0, 20}, AudioRolloffMode::Linear);
    AudioSource& muted = Speaker("muted", {0, 0, 1}, AudioRolloffMode::Linear);
    AudioSource& off = Speaker("off", {0, 0, 1}, AudioRolloffMode::Linear);
    // They start before the changes below, so the last source is one switched off while sounding,
    // not one that never began.
    for (AudioSource* s : {&logarithmic, &linear, &far, &muted, &off}) s->Play();
    linear.SetVolume(0.5f);
    muted.SetMute(true);
    off.SetEnabled(false);
    // The one-shot's own scale multiplies the source's roll-off: 0.5 x 1/4 = 0.125.
    logarithmic.PlayOneShot(Tone(0.5, "shot"), 0.5f);
    Frames(2);

    const std::vector<HeardVoice> heard = audio.HeardVoices();
    ASSERT_NE(Heard(heard, "log"), nullptr);
    EXPECT_NEAR(Heard(heard, "log")->loudness, 0.25f, 1e-4f) << "1 / 4 m";
    EXPECT_EQ(Heard(heard, "log")->position, glm::vec3(0, 0, 4));
    EXPECT_TRUE(Heard(heard, "log")->audible);
    ASSERT_NE(Heard(heard, "linear"), nullptr);
    EXPECT_NEAR(Heard(heard, "linear")->loudness, 0.25f, 1e-4f) << "half of 0.5 at half way from 1 m to 11 m";
    // A voice out of range stays in the list with loudness 0, unlike one from a switched-off
    // source, which is left out.
    ASSERT_NE(Heard(heard, "far"), nullptr);
    EXPECT_EQ(Heard(heard, "far")->loudness, 0.0f) << "past the maximum distance";
    ASSERT_NE(Heard(heard, "muted"), nullptr) << "a muted sound still says what it is";
    // Muting does not lower the reported loudness: at 1 m, the minimum distance, it is still the
    // full 1.
    EXPECT_NEAR(Heard(heard, "muted")->loudness, 1.0f, 1e-4f);
    EXPECT_EQ(Heard(heard, "off"), nullptr) << "a switched-off source sounds nothing";
    ASSERT_NE(Heard(heard, "shot"), nullptr) << "one-shots count";
    EXPECT_NEAR(Heard(heard, "shot")->loudness, 0.125f, 1e-4f);

    // Stopping the source ends its one-shots too. The shot is 0.5 s long and only a few frames
    // old, so it cannot have run out by itself.
    logarithmic.Stop();
    Frames(1);
    EXPECT_EQ(Heard(audio.HeardVoices(), "log"), nullptr);
    EXPECT_EQ(Heard(audio.HeardVoices(), "shot"), nullptr);
}

// A sound the game plays with its sound switched off: nothing is mixed, yet it is heard, from
// where it was played, for as long as its clip lasts.
TEST_F(HeardVoicesTest, ASoundPlayedSilentlyIsHeardForItsLengthAndMixesNothing) {
    GameObject& ears = GameObject::Create("ears");
    ears.AddComponent<AudioListener>();
    AudioSource& off = Speaker("off", {-4, 0, 0}, AudioRolloffMode::Logarithmic);
    // Switched off before the sound is played, so whatever is reported below comes from
    // PlaySilently and not from an ordinary voice.
    off.SetEnabled(false);
    off.SetVolume(0.8f);
    off.PlaySilently(Tone(0.5, "silent"), 0.5f);
    Frames(1);
    // The list is kept in a variable because the pointer found in it is used by several checks.
    const std::vector<HeardVoice> heard = audio.HeardVoices();
    const HeardVoice* silent = Heard(heard, "silent");
    ASSERT_NE(silent, nullptr) << "a switched-off source told of a sound";
    EXPECT_NEAR(silent->loudness, 0.1f, 1e-4f) << "0.8 x 0.5 at 1 / 4 m";
    EXPECT_EQ(silent->position, glm::vec3(-4, 0, 0));
    EXPECT_FLOAT_EQ(silent->spatialBlend, 1.0f);
    EXPECT_FALSE(silent->audible);
    // A silent sound does not count as playing, so code that waits on IsPlaying() will not see it.
    EXPECT_FALSE(off.IsPlaying());
    EXPECT_EQ(audio.Device().RenderedPeak(), 0.0f) << "nothing mixed";

    // The listener walks up to it: the sound stays where it was played, louder now.
    ears.transform.SetPosition({-2, 0, 0});
    Frames(1);
    ASSERT_NE(Heard(audio.HeardVoices(), "silent"), nullptr);
    EXPECT_NEAR(Heard(audio.HeardVoices(), "silent")->loudness, 0.2f, 1e-4f) << "1 / 2 m";
    Frames(24);  // 26 frames: 0.43 s of a 0.5 s clip
    EXPECT_NE(Heard(audio.HeardVoices(), "silent"), nullptr);
    // The clip lasts 0.5 s, or 30 frames at 60 a second. The check before fell on frame 26 and the
    // next falls on frame 31, one on either side of its end.
    Frames(5);  // 0.52 s
    EXPECT_EQ(Heard(audio.HeardVoices(), "silent"), nullptr) << "over when the clip would be";
    EXPECT_EQ(audio.Device().RenderedPeak(), 0.0f);
}

}  // namespace
}  // namespace hh
