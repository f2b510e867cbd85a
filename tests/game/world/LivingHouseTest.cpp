/*
 * Drives the house's interactive and moving objects through a stepped engine and checks what they
 * leave in the scene, the log and the sound system. The tests place components on the fixture's
 * engine, set their public fields, then advance by frames or game seconds and read the state back.
 * The lightning tests seed the random generator and turn the flash object's off-to-on edges into a
 * list of timed flashes, whose gaps tell single cycles from double ones. The lift tests compare
 * positions with HeightAt, which gives the height for a moment of game time.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/audio/AudioClipsSource.h"
#include "game/audio/SoundManager.h"
#include "game/core/GameManager.h"
#include "game/core/GamePlayManager.h"
#include "game/world/GarabageBin.h"
#include "game/world/Lightning.h"
#include "game/world/Lightswitch.h"
#include "game/world/Pickupable.h"
#include "game/world/RingLift.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/kits/house/Carriable.h"
#include "platform/physics/CharacterMover.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Light.h"
#include "platform/render/ReflectionProbe.h"
#include "tests/game/world/WorldFixture.h"

namespace hh::test {
namespace {

using LivingHouseTest = WorldFixture;

// 800 samples at 8000 a second make a clip of 0.1 s. The name counts: the thunder test recognises
// clips by it, while the switch tests compare pointers.
AudioClipPtr Beep(const char* name) { return AudioClip::FromSamples(name, 1, 8000, std::vector<float>(800, 0.1f)); }

// The one-shot at a point that started last, or null.
const AudioSource* LastOneShotSource(Engine& engine) {
    const AudioSource* last = nullptr;
    // The last match wins, so the answer is the newest one-shot as long as the engine lists
    // sources in the order they were created.
    for (const AudioSource* source : engine.FindObjectsOfType<AudioSource>())
        if (source->gameObject().name == "One shot audio") last = source;
    return last;
}

// The clip of the one-shot that started last at a point, or null.
const AudioClip* LastOneShot(Engine& engine) {
    const AudioSource* source = LastOneShotSource(engine);
    return source ? source->Clip().get() : nullptr;
}

// The dropped object is never the objective itself but another one whose name extends the
// objective's, so the bin has to match by name. The tag matters too: the same carried doll hides
// the arrow as "Interactable" and leaves it as "Usable".
TEST_F(LivingHouseTest, TheBinHidesTheArrowForTheLevelsFirstObjectiveOnly) {
    GameObject& managerObject = engine->CreateObject("GameManager");
    managerObject.AddComponent<GameManager>().SelectedLevel = 2;
    GameObject& first = engine->CreateObject("L2 Doll");
    GameObject& second = engine->CreateObject("L2 Book");
    auto& director = engine->CreateObject("GamePlayManager").AddComponent<GamePlayManager>();
    (void)director;
    GameObject& arrow = engine->CreateObject("Bin Arrow");
    auto& bin = engine->CreateObject("Bin").AddComponent<GarabageBin>();
    bin.Arrow = arrow;
    // Level settings are the scene's; they are read when something is dropped in.
    GamePlayManager::instance->MyLevelSetting.resize(3);
    // The first setting names the book alone. A bin that read the wrong level would therefore hide
    // the arrow for the carried book, the first case below.
    GamePlayManager::instance->MyLevelSetting[0].Objects = {Ref<GameObject>(second)};
    GamePlayManager::instance->MyLevelSetting[1].Objects = {Ref<GameObject>(first), Ref<GameObject>(second)};
    // Index 1 selects the second setting, where the doll comes first. The book is in that list as
    // well, so its case also shows that a later objective does not count.
    GamePlayManager::instance->lvlnumber = 1;

    struct Case {
        const char* name;
        const char* tag;
        bool hides;
        // Follows the tag and not the match: each "Interactable" drop logs one line even when the
        // arrow stays.
        int chatter;  // "adasdadas" lines
    };
    for (const Case c : {Case{"L2 Book (carried)", "Interactable", false, 1}, Case{"Teddy Bear", "Interactable", false, 1},
                         Case{"L2 Doll", "Untagged", false, 0}, Case{"L2 Doll (carried)", "Usable", false, 0},
                         Case{"L2 Doll (carried)", "Interactable", true, 1}}) {
        SCOPED_TRACE(c.name);
        // Arrow and log are reset for each case, so that a hidden arrow or an earlier line cannot
        // carry over into the next check.
        arrow.SetActive(true);
        log.Clear();
        GameObject& dropped = engine->CreateObject(c.name);
        dropped.tag = c.tag;
        // The trigger is called directly, so the result can be read at once, without a frame or a
        // physics contact.
        bin.OnTriggerEnter(dropped.AddComponent<BoxCollider>());
        EXPECT_EQ(arrow.ActiveSelf(), !c.hides);
        EXPECT_EQ(log.Count("adasdadas"), c.chatter);
        EXPECT_EQ(log.Count("complete trigger"), c.hides ? 1 : 0);
    }

    // Once the first objective is gone (grabbed), nothing matches it any more.
    Destroy(first);
    // Gives the destruction a frame to take effect before the bin looks at its objectives again.
    Frames(1);
    arrow.SetActive(true);
    // Same name and tag as the case that hid the arrow, so the missing objective alone explains
    // why it now stays.
    GameObject& late = engine->CreateObject("L2 Doll (carried)");
    late.tag = "Interactable";
    bin.OnTriggerEnter(late.AddComponent<BoxCollider>());
    EXPECT_TRUE(arrow.ActiveSelf());
}

// The warm-up is bracketed from both sides: one frame and 1.95 s make about 1.97 s, still warming,
// and another 0.1 s makes about 2.07 s, which is past the two seconds.
TEST_F(LivingHouseTest, APickupableIsCarriableWarmsUpForTwoSecondsAndReportsATrigger) {
    GameObject& bear = engine->CreateObject("Teddy Bear");
    bear.AddComponent<BoxCollider>();
    auto& solid = bear.AddComponent<Pickupable>();
    GameObject& ghost = engine->CreateObject("Ghost Cup");
    // The collider is made a trigger before the first frame. The bear's collider is solid, so a
    // count of exactly one message shows that the bear does not report.
    ghost.AddComponent<BoxCollider>().isTrigger = true;
    ghost.AddComponent<Pickupable>();
    // The test adds no Carriable itself, so adding a Pickupable must supply one, and before any
    // frame has run.
    EXPECT_NE(bear.GetComponent<Carriable>(), nullptr) << "the carry interaction can pick it up";
    Frames(1);
    EXPECT_TRUE(solid.WarmingUp());
    EXPECT_EQ(log.Count("This instance won't make sound because it's a trigger collider"), 1);
    EXPECT_EQ(log.Count("Gables house class not found for Pickupable class!"), 0);
    GameSeconds(1.95);
    EXPECT_TRUE(solid.WarmingUp());
    GameSeconds(0.1);
    EXPECT_FALSE(solid.WarmingUp());

    // The registry has to be gone before the new cup starts. The log is not cleared in this test,
    // so the final count of one belongs to the cup: the first two objects had logged none.
    Destroy(registry->gameObject());
    Frames(1);
    engine->CreateObject("Tin Cup").AddComponent<Pickupable>();
    Frames(1);
    EXPECT_EQ(log.Count("Gables house class not found for Pickupable class!"), 1);
}

// Sets up a lamp whose light and shade sit on a child object, so a switch that is given the lamp
// has to reach down to its children. The raw pointers refer to objects held by the engine and stay
// good while the lamp and the probe exist.
class LightswitchTest : public LivingHouseTest {
protected:
    LightswitchTest() {
        lamp = &engine->CreateObject("Hall Lamp");
        GameObject& bulb = engine->CreateObject("Bulb");
        bulb.transform.SetParent(&lamp->transform, false);
        light = &bulb.AddComponent<Light>();
        shade = &bulb.AddComponent<MeshRenderer>(Mesh::Sphere(0.1f, 6, 8), Material{});
        probe = &engine->CreateObject("Hall Probe").AddComponent<ReflectionProbe>();
        plain.colour = {0.8f, 0.7f, 0.5f, 1.0f};
        // Copied after the colour is set, so the two materials differ in emission alone and the
        // emission tells which one the shade wears.
        glowing = plain;
        glowing.emission = {0.9f, 0.7f, 0.45f};
    }

    // Returns a fully assigned switch that has not yet seen a frame, so a test can still change a
    // field before the switch checks its assignments. The light and itsOn are given the same
    // state, because the switch and its lamp must agree at the start.
    Lightswitch& MakeSwitch(bool startsOn) {
        light->SetEnabled(startsOn);
        Lightswitch& button = engine->CreateObject("Switch").AddComponent<Lightswitch>();
        button.lightOn = on;
        button.lightOff = off;
        button.probe = probe;
        button.lamp = lamp;
        button.lampsMat = plain;
        // The materials are plain values that cannot be null, so separate flags say whether they
        // were assigned.
        button.hasLampsMat = true;
        button.lampsEmissionMat = glowing;
        button.hasLampsEmissionMat = true;
        button.itsOn = startsOn;
        return button;
    }

    GameObject* lamp = nullptr;
    Light* light = nullptr;
    MeshRenderer* shade = nullptr;
    ReflectionProbe* probe = nullptr;
    Material plain;
    Material glowing;
    // Both clips are held for the whole test, so comparing addresses is enough to tell which one
    // was played.
    AudioClipPtr on = Beep("on");
    AudioClipPtr off = Beep("off");
};

TEST_F(LightswitchTest, UsedTwiceTheSwitchRestoresLightMaterialsAndReflectionsWithTheOnThenTheOffClip) {
    Lightswitch& button = MakeSwitch(false);
    button.gameObject().transform.SetPosition({3.0f, 1.3f, -2.0f});
    Frames(1);
    // Taken after the first frame, so any request made at start-up is left out and each press must
    // add exactly one.
    const int requests = probe->RenderRequests();

    // The switch is reached by method name, as a message to its object. No frame runs before the
    // checks, so the whole change has to happen within the call.
    button.gameObject().SendMessage("SwitchLight");
    ASSERT_NE(LastOneShotSource(*engine), nullptr);
    EXPECT_EQ(LastOneShotSource(*engine)->gameObject().transform.Position(), glm::vec3(3.0f, 1.3f, -2.0f))
        << "the click sounds at the switch";
    EXPECT_TRUE(light->Enabled());
    EXPECT_EQ(shade->material.emission, glowing.emission);
    EXPECT_EQ(LastOneShot(*engine), on.get());
    EXPECT_EQ(probe->RenderRequests(), requests + 1);
    EXPECT_TRUE(button.itsOn);
    // Thirty frames are half a second, longer than the 0.1 s click, so the second press comes
    // after the first sound has run out.
    Frames(30);

    button.gameObject().SendMessage("SwitchLight");
    EXPECT_FALSE(light->Enabled());
    EXPECT_EQ(shade->material.emission, plain.emission);
    EXPECT_EQ(shade->material.colour, plain.colour);
    EXPECT_EQ(LastOneShot(*engine), off.get());
    EXPECT_EQ(probe->RenderRequests(), requests + 2);
    EXPECT_FALSE(button.itsOn);
}

// Each case takes one assignment away from an otherwise complete switch, so every one of the six
// is shown to be required by itself.
TEST_F(LightswitchTest, ASwitchMissingAnyAssignmentIsLoggedRemovedAndDoesNothing) {
    struct Case {
        const char* what;
        void (*spoil)(Lightswitch&);
    };
    for (const Case c : {Case{"no on clip", [](Lightswitch& s) { s.lightOn = nullptr; }},
                         Case{"no off clip", [](Lightswitch& s) { s.lightOff = nullptr; }},
                         Case{"no probe", [](Lightswitch& s) { s.probe = nullptr; }},
                         Case{"no lamp", [](Lightswitch& s) { s.lamp = nullptr; }},
                         Case{"no plain material", [](Lightswitch& s) { s.hasLampsMat = false; }},
                         Case{"no glowing material", [](Lightswitch& s) { s.hasLampsEmissionMat = false; }}}) {
        SCOPED_TRACE(c.what);
        log.Clear();
        Lightswitch& button = MakeSwitch(false);
        c.spoil(button);
        // The object and the id are fetched now because the component is about to be removed,
        // after which button must not be used.
        GameObject& object = button.gameObject();
        const std::string id = std::to_string(button.InstanceId());
        Frames(2);
        EXPECT_TRUE(log.Contains("Lightswitch has missing assignments in inspector. Ignoring this lightswitch: " + id));
        EXPECT_EQ(object.GetComponent<Lightswitch>(), nullptr) << "removed";
        // The object outlives its switch, and a message that finds no receiver must leave the
        // light as MakeSwitch set it: off.
        object.SendMessage("SwitchLight");
        EXPECT_FALSE(light->Enabled());
        // The lamp and probe are shared by all cases, so only the switch object is cleared away
        // before the next one.
        Destroy(object);
        Frames(1);
    }
}

// The flashes as the light showed them: when it went on and how long it stayed.
struct Flash {
    // Game time at the end of the first frame that showed the light on.
    double on;
    // Stays 0 until the light is seen to go out, so a flash still lit when the watch ends can be
    // recognised.
    double length;
};

// Samples the light once after each step and records its changes, so starts and lengths are exact
// to about one frame. A light that is already on at the start is not recorded, since its beginning
// was not seen.
std::vector<Flash> WatchFlashes(EngineFixture& fixture, Engine& engine, const GameObject& light, double seconds) {
    std::vector<Flash> flashes;
    // Counted in frames of 1/60 s, not by the game clock: while the game is paused its clock stands
    // still and a watch measured by it would never end.
    const long frames = static_cast<long>(seconds * 60.0);
    bool wasOn = light.ActiveSelf();
    for (long frame = 0; frame < frames; ++frame) {
        engine.Step();
        const bool isOn = light.ActiveSelf();
        const double now = engine.GetClock().gameTime;
        if (isOn && !wasOn) flashes.push_back({now, 0.0});
        // The list can be empty here when the light was lit before the watch began; there is then
        // no flash to give a length to.
        if (!isOn && wasOn && !flashes.empty()) flashes.back().length = now - flashes.back().on;
        wasOn = isOn;
    }
    (void)fixture;
    return flashes;
}

TEST_F(LivingHouseTest, LightningFlashesSinglyOrTwiceInGameTimeAndStopsWithTheClock) {
    // A fixed seed makes the delays, lengths and choices repeat from run to run, which the counts
    // and the share below depend on.
    Random::InitState(7);
    GameObject& flash = engine->CreateObject("Lightning Flash");
    flash.SetActive(false);
    auto& storm = engine->CreateObject("Lightning").AddComponent<Lightning>();
    storm.Light = flash;

    const std::vector<Flash> flashes = WatchFlashes(*this, *engine, flash, 1800.0);
    ASSERT_GT(flashes.size(), 100u);
    int singles = 0;
    int doubles = 0;
    double lastEnd = 0.0;
    for (std::size_t i = 0; i < flashes.size(); ++i) {
        const Flash& f = flashes[i];
        if (f.length == 0.0) break;  // still lit when the watch ended
        // A flash lasts 0.1 to 0.3 s, and sampling by frames can shift either limit by 1/60 s.
        EXPECT_GE(f.length, 0.1 - 1.0 / 60.0);
        EXPECT_LE(f.length, 0.3 + 1.0 / 60.0);
        // The second flash of a pair comes 1 s after the first went out, and is as long.
        if (i + 1 < flashes.size() && std::abs(flashes[i + 1].on - (f.on + f.length) - 1.0) < 0.02) {
            // For example, a flash that starts at 12.0 and lasts 0.2 s goes out at 12.2; one that
            // starts at 13.2 is its second, because 13.2 - 12.2 - 1.0 is 0. The two lengths are
            // sampled separately and may differ by a frame.
            EXPECT_NEAR(flashes[i + 1].length, f.length, 1.0 / 60.0 + 1e-6);
            EXPECT_GE(f.on - lastEnd, 1.0 - 1e-6) << "at least 1 s passes before a cycle's flash";
            // The cycle ends with its second flash, so the next delay is measured from there, and
            // the extra step of i keeps that flash from being judged as a cycle of its own.
            lastEnd = flashes[i + 1].on + flashes[i + 1].length;
            ++doubles;
            ++i;
        } else {
            EXPECT_GE(f.on - lastEnd, 1.0 - 1e-6);
            EXPECT_LE(f.on - lastEnd, 20.0 + 1.0 / 60.0 + 1e-6) << "at most 20 s between cycles";
            lastEnd = f.on + f.length;
            ++singles;
        }
    }
    // Five cycles in nine are single flashes.
    const double singleShare = static_cast<double>(singles) / (singles + doubles);
    // The tolerance accepts shares from about 0.44 to 0.68, room for the chance in a limited
    // number of cycles.
    EXPECT_NEAR(singleShare, 5.0 / 9.0, 0.12) << singles << " single, " << doubles << " double";

    Time::SetTimeScale(0.0f);
    // These 60 s are 3600 frames during which the game clock stands still. A flash already lit at
    // the pause would simply stay lit and not count as a new one.
    const std::vector<Flash> paused = WatchFlashes(*this, *engine, flash, 60.0);
    EXPECT_TRUE(paused.empty()) << "nothing flashes while the game is paused";
    Time::SetTimeScale(1.0f);
}

// The two cycles run side by side on the same flash object, where overlapping flashes merge into
// one, so this test counts flashes and leaves their lengths alone.
TEST_F(LivingHouseTest, LightningCalledAgainRunsASecondCycle) {
    Random::InitState(3);
    GameObject& flash = engine->CreateObject("Lightning Flash");
    flash.SetActive(false);
    auto& storm = engine->CreateObject("Lightning").AddComponent<Lightning>();
    storm.Light = flash;
    // Lets the component begin its own cycle first, so the call that follows adds a second one.
    Frames(1);
    storm.LightningManager();
    // Two cycles draw two delays: over a long watch there are about twice the flashes of one.
    const std::vector<Flash> flashes = WatchFlashes(*this, *engine, flash, 900.0);
    // More than 120 in 900 s is one in under 7.5 s, well above the one in 18 s that the single
    // cycle is held to.
    EXPECT_GT(flashes.size(), 120u);
}

TEST_F(LivingHouseTest, TheLiftsHeightIsAPureFunctionOfGameTimeFourPointSevenFiveSecondsEachWay) {
    GameObject& ring = engine->CreateObject("Ring Lift");
    ring.transform.SetPosition({3, 1.0f, -2});
    auto& lift = ring.AddComponent<RingLift>();
    // The limits are read after the first frame: min is the height at which the ring was placed,
    // and max lies 9.5 above it.
    Frames(1);
    EXPECT_FLOAT_EQ(lift.min, 1.0f);
    EXPECT_FLOAT_EQ(lift.max, 10.5f);
    struct Case {
        float t;
        float height;
    };
    // The lift moves 2 units a second, so 9.5 units take 4.75 s and a round trip 9.5 s. At 7.125 s
    // it has come down for 2.375 s, and 10.5 - 4.75 is 5.75. At 10.5 s it is 1 s into the second
    // trip, at 3.0. At 99.75 s ten whole trips have passed and it is at the top.
    for (const Case c : {Case{0.0f, 1.0f}, Case{1.0f, 3.0f}, Case{2.375f, 5.75f}, Case{4.75f, 10.5f},
                         Case{7.125f, 5.75f}, Case{9.5f, 1.0f}, Case{10.5f, 3.0f}, Case{95.0f + 4.75f, 10.5f}})
        EXPECT_NEAR(lift.HeightAt(c.t), c.height, 1e-3f) << "at " << c.t << " s";

    GameSeconds(2.0);
    EXPECT_NEAR(ring.transform.Position().y, lift.HeightAt(Time::GameTime()), 1e-4f);
    EXPECT_FLOAT_EQ(ring.transform.Position().x, 3.0f);
    EXPECT_FLOAT_EQ(ring.transform.Position().z, -2.0f);
    // Paused, it stands; resumed, it goes on from where the clock says.
    Time::SetTimeScale(0.0f);
    const float held = ring.transform.Position().y;
    // On a running clock these two seconds would have raised the ring by about 4 units.
    Frames(120);
    EXPECT_FLOAT_EQ(ring.transform.Position().y, held);
    Time::SetTimeScale(1.0f);
    Frames(1);
    EXPECT_NEAR(ring.transform.Position().y, lift.HeightAt(Time::GameTime()), 1e-4f);
}

// After 3 s the ring is 6 units up and its deck, half the box's thickness higher, at 6.1. The
// can's centre belongs another 0.15 above that, half its own size.
TEST_F(LivingHouseTest, APropRidesTheLiftUp) {
    GameObject& ring = engine->CreateObject("Ring Lift");
    ring.transform.SetPosition({0, 0.0f, 0});
    ring.AddComponent<BoxCollider>().size = {3, 0.2f, 3};
    // Kinematic, so the lift's script sets the height and the can's weight does not press the ring
    // down.
    ring.AddComponent<Rigidbody>().isKinematic = true;
    ring.AddComponent<RingLift>();
    GameObject& crate = engine->CreateObject("Paint Can");
    // The can's underside starts at 0.15, just above the deck at 0.1, so it settles with a tiny
    // drop instead of starting inside the ring.
    crate.transform.SetPosition({0, 0.3f, 0});
    crate.AddComponent<BoxCollider>().size = glm::vec3(0.3f);
    crate.AddComponent<Rigidbody>().mass = 1.5f;
    GameSeconds(3.0);
    const float deck = ring.transform.Position().y + 0.1f;
    EXPECT_GT(deck, 5.0f);
    EXPECT_NEAR(crate.transform.Position().y, deck + 0.15f, 0.15f) << "the can rode up on the deck";
}

// The thunder as the listener hears it: every single flash comes with "Thunder2" and the first of
// a double flash with "Thunder", both through the sound manager's effects.
TEST_F(LivingHouseTest, ASingleFlashThundersWithThunder2AndADoubleOneWithThunder) {
    Random::InitState(11);
    AudioSystem& audio = engine->AddSystem<AudioSystem>(true);
    (void)audio;
    engine->CreateObject("Ears").AddComponent<AudioListener>();
    AudioClipsSource& clips = engine->CreateObject("Clips").AddComponent<AudioClipsSource>();
    clips.Thunder = Beep("thunder");
    clips.Thunder2 = Beep("thunder2");
    // The thunder goes through the sound manager, and the test creates none itself, so it has to
    // be there already.
    ASSERT_NE(SoundManager::Instance(), nullptr);
    GameObject& flash = engine->CreateObject("Lightning Flash");
    flash.SetActive(false);
    engine->CreateObject("Lightning").AddComponent<Lightning>().Light = flash;

    struct Heard {
        double on;
        std::string clip;  // what thundered in the flash's first frame
    };
    std::vector<Heard> flashes;
    bool wasOn = false;
    // 36,000 frames, which are 600 s.
    for (int frame = 0; frame < 60 * 600; ++frame) {
        engine->Step();
        const bool isOn = flash.ActiveSelf();
        if (isOn && !wasOn) {
            std::string clip;
            // Voices are read in the same frame in which the light goes on, so a clap that began
            // later would be missed and fail the test. The prefix check accepts both thunder clips
            // and ignores other sounds. A clap lasts 0.1 s, so the first one of a pair is over
            // long before the second flash.
            for (const HeardVoice& voice : audio.HeardVoices())
                if (voice.clip && voice.clip->Name().rfind("thunder", 0) == 0) clip = voice.clip->Name();
            flashes.push_back({engine->GetClock().gameTime, clip});
        }
        wasOn = isOn;
    }
    ASSERT_GT(flashes.size(), 40u);
    int singles = 0;
    int doubles = 0;
    // The last flash is left out, because without a following one its gap is unknown.
    for (std::size_t i = 0; i + 1 < flashes.size(); ++i) {
        // The second flash of a pair comes about 1.1 to 1.3 s after the first began.
        const double gap = flashes[i + 1].on - flashes[i].on;
        // Measured from start to start: a length of 0.1 to 0.3 s plus the 1 s pause, with 0.05 s
        // to spare on both sides. Flashes at 40.0 and 41.2, for example, are a pair.
        if (gap > 1.05 && gap < 1.35) {
            EXPECT_EQ(flashes[i].clip, "thunder") << "a double flash at " << flashes[i].on;
            EXPECT_EQ(flashes[i + 1].clip, "") << "one clap for the pair";
            ++doubles;
            ++i;
        } else {
            EXPECT_EQ(flashes[i].clip, "thunder2") << "a single flash at " << flashes[i].on;
            ++singles;
        }
    }
    // Both kinds must have come up often enough, or the checks in the loop would prove little.
    EXPECT_GT(singles, 10);
    EXPECT_GT(doubles, 10);
}

// The player's body as its movement drives it: a capsule walked (here: standing) every frame.
struct StandingPlayer : Component {
    // Needs a CharacterMover on the same object. The move is made every frame even at zero speed,
    // as a walking player would make it.
    void Update() override { GetComponent<CharacterMover>()->SimpleMove(glm::vec3(0.0f)); }
};

TEST_F(LivingHouseTest, ThePlayerRidesTheLiftUpAndBackDown) {
    GameObject& ring = engine->CreateObject("Ring Lift");
    ring.AddComponent<BoxCollider>().size = {3, 0.2f, 3};
    ring.AddComponent<Rigidbody>().isKinematic = true;
    auto& lift = ring.AddComponent<RingLift>();
    GameObject& body = engine->CreateObject("Rider");
    body.tag = "Player";
    // With half the height of 1.8 below the centre, the feet start at 0.15, just above the deck at
    // 0.1. The place is off the ring's centre but well within its 3-unit width.
    body.transform.SetPosition({0.3f, 1.05f, -0.2f});
    CharacterMover& capsule = body.AddComponent<CharacterMover>();
    capsule.radius = 0.4f;
    capsule.height = 1.8f;
    body.AddComponent<StandingPlayer>();

    struct Case {
        double at;  // game seconds
        const char* what;
    };
    // The times cover both turning points: the top is reached at 4.75 s and the bottom at 9.5 s,
    // so 12.0 is 2.5 s into the second rise.
    for (const Case c : {Case{1.0, "rising"}, Case{4.7, "near the top"}, Case{7.0, "coming down"}, Case{9.4, "near the bottom"},
                         Case{12.0, "rising again"}}) {
        SCOPED_TRACE(c.what);
        // The times count from the start of the game clock, so only the rest is waited for, such
        // as 3.7 s between the first two cases. The rows must therefore stay in ascending order.
        GameSeconds(c.at - Now());
        const float deck = lift.HeightAt(Time::GameTime()) + 0.1f;
        const float feet = body.transform.Position().y - 0.9f;
        EXPECT_NEAR(feet, deck, 0.12f) << "the player stands on the deck";
        EXPECT_NEAR(body.transform.Position().x, 0.3f, 0.05f) << "and is not pushed off it";
        EXPECT_NEAR(body.transform.Position().z, -0.2f, 0.05f);
    }
}

}  // namespace
}  // namespace hh::test
