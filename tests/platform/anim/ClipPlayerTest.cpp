/*
 * Checks how a clip player moves a small object hierarchy, by playing short clips over known
 * amounts of game time and comparing the resulting pose, weights, log lines and sent events with
 * values worked out by hand. Most tests follow one path: add clips to the player, set wrap mode,
 * layer or weight on the returned state, start them with Play, CrossFade or Blend, advance the
 * engine, then read the hips position, head yaw or a bound number. Tables of cases cover wrap
 * modes, fades, layers, events and long playing times, and single tests cover the rest. The clips
 * are built so that the pose reveals the clip time or the weights directly, and the times are
 * mostly binary fractions, so that landing exactly on a clip's end is not blurred by rounding.
 */
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "platform/anim/ClipPlayer.h"
#include "AnimFixture.h"

namespace hh::test {
namespace {

// Turns the case's name into the last part of the test's name. GoogleTest accepts only letters,
// digits and underscores there and needs each name to be unique within the suite, so this suits
// tables with one-word names such as "quarter". A name like "loop, third pass" would be rejected,
// which is why tables with such names keep the default numbering and pass the name to the
// assertions instead.
template <class Case>
std::string NamedAfterItsCase(const ::testing::TestParamInfo<Case>& info) {
    return info.param.name;
}

// Adds a player to the fixture's body on first use, so a test can first add other components or
// move the hips. GoogleTest builds a new fixture object for each test, so the cached pointer
// starts out null every time.
class ClipPlayerTest : public AnimFixture {
protected:
    ClipPlayer& Player() {
        if (!player) player = &body->AddComponent<ClipPlayer>();
        return *player;
    }
    // Not owned here: it points at the component that was added to the body, and is null until
    // Player() is first called.
    ClipPlayer* player = nullptr;
};

// ---- wrap modes --------------------------------------------------------------------------------

struct WrapCase {
    const char* name;
    WrapMode mode;
    double played;    // seconds of play
    float hipsX;      // where the sliding clip (x = clip time, 1 s long) has put the hips
    bool stillPlaying;
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of the case type. Without it, a failing case would be printed as raw bytes.
void PrintTo(const WrapCase& c, std::ostream* out) { *out << c.name; }

// A parameterised suite needs a class of its own, because TEST_F and TEST_P cannot share one
// fixture class. The same holds for the other suites derived from ClipPlayerTest below.
class ClipPlayerWrapTest : public ClipPlayerTest, public ::testing::WithParamInterface<WrapCase> {};

TEST_P(ClipPlayerWrapTest, AtAndPastTheEnd) {
    const WrapCase& c = GetParam();
    Player().AddClip(Slide("slide")).wrapMode = c.mode;
    Player().Play("slide");
    Advance(c.played);
    EXPECT_NEAR(HipsAt().x, c.hipsX, 1e-5f) << c.name;
    EXPECT_EQ(Player().IsPlaying("slide"), c.stillPlaying) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    EachMode, ClipPlayerWrapTest,
    ::testing::Values(WrapCase{"once, before the end", WrapMode::Once, 0.75, 0.75f, true},
                      WrapCase{"once, at the end: last frame, stopped", WrapMode::Once, 1.0, 1.0f, false},
                      WrapCase{"once, past the end: holds the last frame written", WrapMode::Once, 1.5, 1.0f, false},
                      WrapCase{"loop, at the end: the beginning", WrapMode::Loop, 1.0, 0.0f, true},
                      WrapCase{"loop, past the end", WrapMode::Loop, 1.25, 0.25f, true},
                      WrapCase{"loop, third pass", WrapMode::Loop, 2.5, 0.5f, true},
                      WrapCase{"ping-pong, at the end", WrapMode::PingPong, 1.0, 1.0f, true},
                      WrapCase{"ping-pong, on the way back", WrapMode::PingPong, 1.25, 0.75f, true},
                      WrapCase{"ping-pong, back at the start and out again", WrapMode::PingPong, 2.25, 0.25f, true},
                      WrapCase{"clamp forever, at the end", WrapMode::ClampForever, 1.0, 1.0f, true},
                      WrapCase{"clamp forever, long past the end", WrapMode::ClampForever, 3.0, 1.0f, true}));

TEST_F(ClipPlayerTest, ClipsWithoutAWrapModeTakeThePlayersAndOnceFailingThat) {
    Player().AddClip(Slide("a"));
    Player().Play("a");
    Advance(1.25);
    EXPECT_FALSE(Player().IsPlaying("a"));  // neither says: once

    Player().SetWrapMode(WrapMode::Loop);
    Player().AddClip(Slide("b"));  // added later, asks for nothing: the player's loop
    // The clip's own mode takes precedence over the player's loop set just above.
    Player()["a"].wrapMode = WrapMode::Once;
    Player().Play("a");
    Player().Play("b");  // same layer: a stops
    Advance(1.25);
    EXPECT_TRUE(Player().IsPlaying("b"));
    // 1.25 s of a looping 1 s clip leaves x at 0.25, and a no longer contributes because starting
    // b stopped it.
    EXPECT_NEAR(HipsAt().x, 0.25f, 1e-5f);
}

TEST_F(ClipPlayerTest, ASpeedOrWeightThatIsNotANumberDoesNoHarm) {
    EventCounter& counter = body->AddComponent<EventCounter>();
    ClipState& steps = Player().AddClip(Steps("steps"));
    steps.wrapMode = WrapMode::Loop;
    Player().Play("steps");
    Advance(0.5);
    // 3e38 is still a finite float, so it passes a plain finiteness check, yet one frame at that
    // speed spans an enormous number of passes. The state is held by reference, so each change
    // takes effect on the next frame.
    for (const float speed : {std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN(), 3e38f}) {
        steps.speed = speed;
        Advance(0.25);
    }
    EXPECT_TRUE(std::isfinite(steps.time));
    EXPECT_TRUE(std::isfinite(HipsAt().x));
    // The first half second sends one event, which leaves room for at most three more over all
    // three speeds. A player that sent the events of every pass skipped by such a frame would go
    // far beyond that.
    EXPECT_LE(counter.journal.entries.size(), 4u);
    // Back to a normal speed, so that the weight is the only odd value in the last quarter second.
    steps.speed = 1.0f;
    steps.weight = std::numeric_limits<float>::quiet_NaN();  // counts as 0: the rest pose
    Advance(0.25);
    EXPECT_EQ(HipsAt(), glm::vec3(0.0f));
}

TEST_F(ClipPlayerTest, SpeedScalesTimeAndClipLengthIgnoresIt) {
    ClipState& slide = Player().AddClip(Slide("slide", 2.0f));
    slide.speed = 0.5f;
    slide.wrapMode = WrapMode::Loop;
    Player().Play("slide");
    Advance(1.0);
    EXPECT_NEAR(HipsAt().x, 0.5f, 1e-5f);
    // The length is the clip's own 2 s, not the 4 s it takes to play at half speed.
    EXPECT_FLOAT_EQ(Player().ClipLength("slide"), 2.0f);
}

// ---- cross-fades ---------------------------------------------------------------------------------

struct FadeCase {
    const char* name;
    double after;
    float fromWeight;
    float toWeight;
    bool fromPlaying;
};

void PrintTo(const FadeCase& c, std::ostream* out) { *out << c.name; }

class ClipPlayerFadeTest : public ClipPlayerTest, public ::testing::WithParamInterface<FadeCase> {};

// "left" holds the hips at x = -1 and "right" at x = +1, so x = right's weight - left's weight.
TEST_P(ClipPlayerFadeTest, WeightsAcrossAOneSecondFade) {
    const FadeCase& c = GetParam();
    // Looping keeps both clips from ending by themselves, so if "left" stops, it is the fade that
    // stopped it.
    Player().SetWrapMode(WrapMode::Loop);
    Player().AddClip(Hold("left", {-1, 0, 0}));
    Player().AddClip(Hold("right", {1, 0, 0}));
    Player().Play("left");
    Advance(0.5);
    Player().CrossFade("right", 1.0f);
    Advance(c.after);
    EXPECT_NEAR(Player()["left"].weight, c.fromWeight, 1e-5f) << c.name;
    EXPECT_NEAR(Player()["right"].weight, c.toWeight, 1e-5f) << c.name;
    EXPECT_EQ(Player().IsPlaying("left"), c.fromPlaying) << c.name;
    EXPECT_TRUE(Player().IsPlaying("right"));
    // At 0 s only weights and playing flags are compared. Later the pose must agree as well: at a
    // quarter, x = 0.25 - 0.75 = -0.5.
    if (c.after > 0) {
        EXPECT_NEAR(HipsAt().x, c.toWeight - c.fromWeight, 1e-5f) << c.name;
    }
}

INSTANTIATE_TEST_SUITE_P(StartMiddleEnd, ClipPlayerFadeTest,
                         ::testing::Values(FadeCase{"start", 0.0, 1.0f, 0.0f, true},
                                           FadeCase{"quarter", 0.25, 0.75f, 0.25f, true},
                                           FadeCase{"middle", 0.5, 0.5f, 0.5f, true},
                                           FadeCase{"end", 1.0, 0.0f, 1.0f, false},
                                           FadeCase{"after", 1.5, 0.0f, 1.0f, false}),
                         NamedAfterItsCase<FadeCase>);

TEST_F(ClipPlayerTest, CrossFadeWithoutALengthTakesTheDefaultFade) {
    Player().SetWrapMode(WrapMode::Loop);
    Player().AddClip(Hold("left", {-1, 0, 0}));
    Player().AddClip(Hold("right", {1, 0, 0}));
    Player().defaultFadeLength = 0.5f;
    Player().Play("left");
    Player().CrossFade("right");
    // Half of the 0.5 s default has passed, so the weight is 0.5. The next quarter second
    // completes the fade and stops "left".
    Advance(0.25);
    EXPECT_NEAR(Player()["right"].weight, 0.5f, 1e-5f);
    Advance(0.25);
    EXPECT_FALSE(Player().IsPlaying("left"));
    EXPECT_NEAR(HipsAt().x, 1.0f, 1e-5f);
}

TEST_F(ClipPlayerTest, TheDefaultFadeIsThreeTenthsOfASecond) {
    Player().SetWrapMode(WrapMode::Loop);
    Player().AddClip(Hold("left", {-1, 0, 0}));
    Player().AddClip(Hold("right", {1, 0, 0}));
    Player().Play("left");
    Player().CrossFade("right");
    // Steps of 1/64 s bracket the 0.3 s limit closely: 16 steps end at 0.25 s, before it, and four
    // more end at 0.3125 s, just after it.
    Advance(0.25, 1.0 / 64);
    EXPECT_TRUE(Player().IsPlaying("left"));
    Advance(0.0625, 1.0 / 64);  // 0.3125 s
    EXPECT_FALSE(Player().IsPlaying("left"));
}

// The slide is 4 s long, so 1.0 + 0.25 + 0.5 = 1.75 s involves no wrapping. Its x equals the clip
// time only at full weight, so the last check also shows that the second fade brought it all the
// way back.
TEST_F(ClipPlayerTest, CrossFadingToAPlayingClipKeepsItsTime) {
    Player().SetWrapMode(WrapMode::Loop);
    Player().AddClip(Slide("slide", 4.0f));
    Player().AddClip(Hold("still", {0, 0, 0}));
    Player().Play("slide");
    Advance(1.0);
    Player().CrossFade("still", 0.5f);
    Advance(0.25);
    Player().CrossFade("slide", 0.5f);  // back before it stopped: it goes on from 1.25 s
    Advance(0.5);
    EXPECT_NEAR(Player()["slide"].time, 1.75f, 1e-5f);
    EXPECT_NEAR(HipsAt().x, 1.75f, 1e-5f);
}

// ---- layers --------------------------------------------------------------------------------------

struct LayerCase {
    float upperWeight;
    glm::vec3 hips;
};

void PrintTo(const LayerCase& c, std::ostream* out) { *out << "weight " << c.upperWeight; }

class ClipPlayerLayerTest : public ClipPlayerTest, public ::testing::WithParamInterface<LayerCase> {};

TEST_P(ClipPlayerLayerTest, AHigherLayerOverridesByItsWeight) {
    const LayerCase& c = GetParam();
    Player().SetWrapMode(WrapMode::Loop);
    // The layer is set before Play, because starting a clip stops the others of its own layer. If
    // both were on one layer, "shoot" would end "walk".
    Player().AddClip(Hold("walk", {-1, 0, 0})).layer = -1;
    Player().AddClip(Hold("shoot", {0, 1, 0})).layer = 0;
    Player().Play("walk");
    Player().Play("shoot");  // another layer: walk goes on
    // Set after Play, so that starting the clip cannot replace the weight under test.
    Player()["shoot"].weight = c.upperWeight;
    Advance(0.25);
    EXPECT_TRUE(Player().IsPlaying("walk"));
    // The upper layer takes its weight w and leaves 1 - w to the layer below, so x = -(1 - w) and
    // y = w. With w = 0.25 that gives (-0.75, 0.25).
    EXPECT_NEAR(HipsAt().x, c.hips.x, 1e-5f);
    EXPECT_NEAR(HipsAt().y, c.hips.y, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Weights, ClipPlayerLayerTest,
                         ::testing::Values(LayerCase{0.0f, {-1, 0, 0}}, LayerCase{1.0f, {0, 1, 0}},
                                           LayerCase{0.25f, {-0.75f, 0.25f, 0}}));

// "look" plays at full weight on the higher layer but has no track for the hips, so the walk's
// position comes through unchanged. Overriding works per animated property, not per layer as a
// whole.
TEST_F(ClipPlayerTest, ALayerOverridesOnlyWhatItAnimates) {
    Player().SetWrapMode(WrapMode::Loop);
    Player().AddClip(Slide("walk")).layer = 0;
    Player().AddClip(Turn("look", 90.0f)).layer = 1;
    Player().Play("walk");
    Player().Play("look");
    Advance(0.5);
    EXPECT_NEAR(HipsAt().x, 0.5f, 1e-5f);  // the walk still moves the hips
    EXPECT_NEAR(HeadYaw(), 45.0f, 1e-3f);  // halfway along the arc
}

TEST_F(ClipPlayerTest, ClipsOfOneLayerBlendByWeight) {
    Player().SetWrapMode(WrapMode::Loop);
    Player().AddClip(Hold("left", {-1, 0, 0}));
    Player().AddClip(Hold("up", {0, 1, 0}));
    // Blend starts a clip without stopping the others of its layer, and a fade length of 0 applies
    // the weight at once. The weights 1 and 3 add up to 4, so they are scaled to a quarter and
    // three quarters: x = -0.25, y = 0.75.
    Player().Blend("left", 1.0f, 0.0f);
    Player().Blend("up", 3.0f, 0.0f);
    Advance(0.25);
    EXPECT_NEAR(HipsAt().x, -0.25f, 1e-5f);
    EXPECT_NEAR(HipsAt().y, 0.75f, 1e-5f);
}

// Two poses a little either side of a half turn blend to the half turn, not back to the start.
TEST_F(ClipPlayerTest, RotationsFarFromTheRestPoseBlendTheShortWay) {
    const auto facing = [](const std::string& name, float degrees) {
        auto clip = std::make_shared<AnimationClip>();
        clip->name = name;
        clip->length = 1.0f;
        // A single key makes a constant pose. As quaternions, 175 and 185 degrees have w of about
        // 0.044 and -0.044 with nearly equal y. If each were flipped towards the rest rotation
        // first, the second would become -175 degrees, the y parts would cancel and the head would
        // face forwards.
        clip->Track("Hips/Spine/Head").rotation.Add(0.0f, glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0)));
        return clip;
    };
    Player().SetWrapMode(WrapMode::Loop);
    Player().AddClip(facing("left", 175.0f));
    Player().AddClip(facing("right", 185.0f));
    Player().Blend("left", 0.5f, 0.0f);
    Player().Blend("right", 0.5f, 0.0f);
    Advance(0.25);
    // A half turn can be read as 180 or -180 degrees, so the sign is dropped.
    EXPECT_NEAR(std::abs(HeadYaw()), 180.0f, 1e-2f);
}

// Weights below 1 are not scaled up; the remainder goes to the pose the hips had before the player
// existed. Here 0.25 goes to the clip and 0.75 to (0, 2, 0), so x = -0.25 and y = 1.5. The hips
// therefore have to be moved before the first call of Player().
TEST_F(ClipPlayerTest, WeightLeftOverGoesToTheRestPose) {
    hips->transform.SetLocalPosition({0, 2, 0});
    Player().SetWrapMode(WrapMode::Loop);
    Player().AddClip(Hold("left", {-1, 0, 0}));
    Player().Blend("left", 0.25f, 0.0f);
    Advance(0.25);
    EXPECT_NEAR(HipsAt().x, -0.25f, 1e-5f);
    EXPECT_NEAR(HipsAt().y, 1.5f, 1e-5f);
}

// ---- stop, is-playing, errors ------------------------------------------------------------------

TEST_F(ClipPlayerTest, StopOneOrAllAndThePoseStaysWhereItWas) {
    Player().SetWrapMode(WrapMode::Loop);
    Player().AddClip(Slide("walk")).layer = 0;
    Player().AddClip(Turn("look", 90.0f)).layer = 1;
    Player().Play("walk");
    Player().Play("look");
    Advance(0.5);
    Player().Stop("look");
    EXPECT_FALSE(Player().IsPlaying("look"));
    EXPECT_TRUE(Player().IsPlaying());
    Advance(0.25);
    EXPECT_NEAR(HipsAt().x, 0.75f, 1e-5f);
    // The head keeps the 45 degrees it had when "look" stopped, while "walk" carries on. A stopped
    // clip neither returns its target to the rest pose nor affects other clips.
    EXPECT_NEAR(HeadYaw(), 45.0f, 1e-3f);
    Player().Stop();
    EXPECT_FALSE(Player().IsPlaying());
    Advance(0.25);
    EXPECT_NEAR(HipsAt().x, 0.75f, 1e-5f);
    Player().Play("walk");  // stopped clips start over
    Advance(0.125);
    EXPECT_NEAR(HipsAt().x, 0.125f, 1e-5f);
}

TEST_F(ClipPlayerTest, AClipAddedUnderATakenNameReplacesIt) {
    Player().SetWrapMode(WrapMode::Loop);
    Player().AddClip(Slide("walk"));
    Player().Play("walk");
    Advance(0.25);
    // The second argument is the name the clip is filed under, in place of its own name "turn".
    // Replacing the entry also stops it, so it has to be started again.
    Player().AddClip(Turn("turn", 90.0f), "walk");
    EXPECT_EQ(Player().ClipCount(), 1);
    EXPECT_FALSE(Player().IsPlaying("walk"));
    Player().Play("walk");
    Advance(0.5);
    EXPECT_NEAR(HeadYaw(), 45.0f, 1e-3f);
    EXPECT_NEAR(HipsAt().x, 0.25f, 1e-5f);  // the old clip's hips, no longer animated
}

TEST_F(ClipPlayerTest, UnknownClipsAreWarnedAboutAndChangeNothing) {
    Player().AddClip(Slide("walk"));
    Player().Play("walk");
    // A failed cross-fade returns false and leaves "walk" playing. Looking up a state by an
    // unknown name throws instead, since there is no state to return a reference to.
    EXPECT_FALSE(Player().CrossFade("sprint"));
    EXPECT_FLOAT_EQ(Player().ClipLength("sprint"), 0.0f);
    EXPECT_TRUE(Player().IsPlaying("walk"));
    EXPECT_FALSE(Player().IsPlaying("sprint"));
    EXPECT_TRUE(log.Contains("ClipPlayer on 'Body': CrossFade: no clip named 'sprint'"));
    EXPECT_THROW(Player()["sprint"], std::out_of_range);
}

TEST_F(ClipPlayerTest, ATrackBelowNothingIsSkippedWithOneWarning) {
    auto clip = Slide("walk");
    // The fixture has nothing at this path. The track is left out while the clip's other track
    // still moves the hips, and the warning must not be repeated on each frame.
    clip->Track("Hips/Tail").position.Add(0.0f, {5, 5, 5});
    Player().AddClip(clip).wrapMode = WrapMode::Loop;
    Player().Play("walk");
    Advance(0.5);
    EXPECT_NEAR(HipsAt().x, 0.5f, 1e-5f);
    EXPECT_EQ(log.Count("animates 'Hips/Tail', which is not below 'Body'"), 1);
}

TEST_F(ClipPlayerTest, ADisabledPlayerHoldsItsPoseAndItsTime) {
    Player().AddClip(Slide("walk")).wrapMode = WrapMode::Loop;
    Player().Play("walk");
    Advance(0.25);
    Player().SetEnabled(false);
    // This half second is not caught up on later: after enabling, the clip goes on from 0.25 s and
    // reaches 0.5 s.
    Advance(0.5);
    EXPECT_NEAR(HipsAt().x, 0.25f, 1e-5f);
    Player().SetEnabled(true);
    Advance(0.25);
    EXPECT_NEAR(HipsAt().x, 0.5f, 1e-5f);
}

TEST_F(ClipPlayerTest, TimeStandsStillWhileTheGameIsPausedUnlessItPlaysOnUnscaledTime) {
    Player().AddClip(Slide("walk")).wrapMode = WrapMode::Loop;
    Player().Play("walk");
    Advance(0.25);
    engine->SetTimeScale(0.0);
    Advance(0.25);
    EXPECT_NEAR(HipsAt().x, 0.25f, 1e-5f);
    // The time scale is still 0 here, so only the switch to unscaled time can move the clip on.
    // The quarter second spent paused before it is not made up.
    Player().unscaledTime = true;
    Advance(0.25);
    EXPECT_NEAR(HipsAt().x, 0.5f, 1e-5f);
}

// ---- numbers ------------------------------------------------------------------------------------

// Holds a number that camera clips drive, as a camera controller would.
class CameraRates : public Component {
public:
    float yawRate = 0.0f;
};

// Builds a 1 s clip whose number runs evenly from 0 to the given value. Both calls of Float with
// the same name have to reach the same track, or the curve would lack one of its two keys.
std::shared_ptr<AnimationClip> YawRate(const std::string& name, float to) {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = name;
    clip->length = 1.0f;
    clip->Float("CameraYawAmt").curve.Add(0.0f, 0.0f);
    clip->Float("CameraYawAmt").curve.Add(1.0f, to);
    return clip;
}

TEST_F(ClipPlayerTest, FloatTracksDriveBoundNumbersAndBlendLikeTransforms) {
    CameraRates& rates = body->AddComponent<CameraRates>();
    Player().BindFloat("CameraYawAmt", rates, rates.yawRate);
    Player().SetWrapMode(WrapMode::ClampForever);
    Player().AddClip(YawRate("sway", 2.0f));
    Player().AddClip(YawRate("kick", -6.0f));
    Player().Play("sway");
    Advance(0.5);
    EXPECT_NEAR(rates.yawRate, 1.0f, 1e-5f);
    Player().CrossFade("kick", 0.5f);
    Advance(0.25);  // sway at 0.75 s (1.5) weighs 0.5, kick at 0.25 s (-1.5) weighs 0.5
    EXPECT_NEAR(rates.yawRate, 0.0f, 1e-5f);
    Player().Stop();
    // With nothing playing, the player must leave the number alone. If it went on writing its last
    // blend, the owner could not reset it.
    rates.yawRate = 0.0f;  // the controller resets it when nothing plays
    Advance(0.25);
    EXPECT_FLOAT_EQ(rates.yawRate, 0.0f);
}

TEST_F(ClipPlayerTest, ANumberNobodyBoundIsWarnedAboutOnceAndAGoneHolderIsLeftAlone) {
    // The number lives on an object of its own, so it can be removed while the player and its clip
    // carry on.
    GameObject& camera = engine->CreateObject("Camera");
    CameraRates& rates = camera.AddComponent<CameraRates>();
    Player().AddClip(YawRate("sway", 2.0f)).wrapMode = WrapMode::Loop;
    Player().Play("sway");
    Advance(0.5);
    EXPECT_EQ(log.Count("clip 'sway' animates the number 'CameraYawAmt', which nothing has bound"), 1);
    // Binding also works while the clip is playing. At 0.75 s the curve from 0 to 2 gives 1.5.
    Player().BindFloat("CameraYawAmt", rates, rates.yawRate);
    Advance(0.25);
    EXPECT_NEAR(rates.yawRate, 1.5f, 1e-5f);
    // The reference to the rates must not be used after this, so the remaining check reads only
    // the log.
    Destroy(camera);
    Advance(0.5);  // writes nothing to the removed component
    EXPECT_EQ(log.Count("clip 'sway' animates the number 'CameraYawAmt'"), 1);
}

// ---- events --------------------------------------------------------------------------------------

struct EventCase {
    const char* name;
    WrapMode mode;
    double played;
    int lefts;
    int rights;
};

void PrintTo(const EventCase& c, std::ostream* out) { *out << c.name; }

class ClipPlayerEventTest : public ClipPlayerTest, public ::testing::WithParamInterface<EventCase> {};

TEST_P(ClipPlayerEventTest, EachEventOncePerPass) {
    const EventCase& c = GetParam();
    EventCounter& counter = body->AddComponent<EventCounter>();
    Player().AddClip(Steps("steps")).wrapMode = c.mode;
    Player().Play("steps");
    Advance(c.played);
    EXPECT_EQ(counter.journal.Count("Left"), c.lefts) << c.name;
    EXPECT_EQ(counter.journal.Count("Right"), c.rights) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    EachMode, ClipPlayerEventTest,
    ::testing::Values(EventCase{"once, half way", WrapMode::Once, 0.5, 1, 0},
                      EventCase{"once, long after", WrapMode::Once, 3.0, 1, 1},
                      EventCase{"loop, every pass", WrapMode::Loop, 2.5, 3, 2},
                      EventCase{"ping-pong, both ways", WrapMode::PingPong, 2.0, 2, 2},
                      EventCase{"clamp forever, once", WrapMode::ClampForever, 3.0, 1, 1}));

TEST_F(ClipPlayerTest, EventsFireInOrderEvenWhenOneFramePassesSeveral) {
    EventCounter& counter = body->AddComponent<EventCounter>();
    auto clip = Steps("steps");
    clip->AddEvent(0.0f, "Start");
    Player().AddClip(clip).wrapMode = WrapMode::Loop;
    Player().Play("steps");
    // Stepping the engine directly fixes the frame boundaries at 0.25, 0.5625, 0.6875 and 1.0 s.
    // The first and last frames each cover two events, and the last one also crosses into the next
    // pass, whose start event must come after the right step.
    engine->Step(0.25);  // the start and the left step
    engine->Step(0.3125);
    engine->Step(0.125);
    engine->Step(0.3125);  // the right step and the next pass's start
    EXPECT_EQ(counter.journal.entries, (std::vector<std::string>{"Start", "Left", "Right", "Start"}));
}

// A clip whose playing time has run a long way: each pass still sends its events once, in order,
// and the pose still follows the clip. Past 2^24 s a float count of passes no longer moves (k + 1 == k).
struct LongPlayCase {
    const char* name;
    WrapMode mode;
    float time;   // where the playing time stands before one more second of play
    float hipsX;  // the slide's x (its clip time) after that second
};

void PrintTo(const LongPlayCase& c, std::ostream* out) { *out << c.name; }

class ClipPlayerLongPlayTest : public ClipPlayerTest, public ::testing::WithParamInterface<LongPlayCase> {};

TEST_P(ClipPlayerLongPlayTest, EventsAndPoseAfterALongPlay) {
    const LongPlayCase& c = GetParam();
    EventCounter& counter = body->AddComponent<EventCounter>();
    ClipState& steps = Player().AddClip(Steps("steps"));
    steps.wrapMode = c.mode;
    Player().Play("steps");
    // Moves the playing time directly instead of simulating hours of play. Events at or before the
    // new time must not be sent, so the journal holds just those of the following second.
    steps.time = c.time;
    Advance(1.0);
    EXPECT_EQ(counter.journal.entries, (std::vector<std::string>{"Left", "Right"})) << c.name;
    EXPECT_NEAR(HipsAt().x, c.hipsX, 1e-5f) << c.name;
    // Both starting times lie above this limit, so the stored time has to be brought back down,
    // and that may neither repeat nor drop an event.
    EXPECT_LT(std::abs(steps.time), 4096.0f) << c.name;
}

// At 2e7 s the first step of 1/8 s is below the float's resolution there and is lost; then the
// time is brought back by whole passes and the clip plays on from its start.
INSTANTIATE_TEST_SUITE_P(
    LoopAndPingPong, ClipPlayerLongPlayTest,
    ::testing::Values(LongPlayCase{"loop after 5,000 s", WrapMode::Loop, 5000.0f, 0.0f},
                      LongPlayCase{"loop after 2e7 s", WrapMode::Loop, 2.0e7f, 0.875f},
                      LongPlayCase{"ping-pong after 5,000 s", WrapMode::PingPong, 5000.0f, 1.0f},
                      LongPlayCase{"ping-pong after 2e7 s", WrapMode::PingPong, 2.0e7f, 0.875f}));

TEST_F(ClipPlayerTest, AnEventNobodyAnswersIsWarnedAboutOnce) {
    Player().AddClip(Steps("steps")).wrapMode = WrapMode::Loop;
    Player().Play("steps");
    // Three passes send the event three times, but the warning appears once.
    Advance(3.0);
    EXPECT_EQ(log.Count("animation event 'Left' has no receiver on 'Body'"), 1);
}

TEST_F(ClipPlayerTest, AHandlerMayChangeThePlayer) {
    class Stopper : public Component {
    public:
        Stopper() {
            // The handler runs while the player is sending events, so it stops the player in the
            // middle of that player's own update.
            ExposeMethod("Left", [this] { GetComponent<ClipPlayer>()->Stop(); });
        }
    };
    body->AddComponent<Stopper>();
    Player().AddClip(Steps("steps")).wrapMode = WrapMode::Loop;
    Player().Play("steps");
    Advance(0.5);
    EXPECT_FALSE(Player().IsPlaying());
    // The left event arrives at 0.25 s. That frame's pose is still written, and the remaining
    // quarter second no longer moves the hips.
    EXPECT_NEAR(HipsAt().x, 0.25f, 1e-5f);  // the pose of the frame that called it
}

}  // namespace
}  // namespace hh::test
