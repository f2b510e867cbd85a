/*
 * Drives the animation state machine through parameters and time and checks its state, the pose of
 * the rig and the events it sends. The fixture builds a controller whose states put the hips at
 * different places, so a hip position tells the state, the blend weight or the layer weight. A
 * test sets parameters, steps the engine and reads back; parameters take effect when the engine
 * steps, so the order of setting and stepping matters. Steps are multiples of the 0.125 s frame,
 * which makes blends and exit times fall exactly on a frame.
 */
#include <functional>
#include <limits>
#include <memory>

#include <gtest/gtest.h>

#include "AnimFixture.h"
#include "platform/anim/Animator.h"

namespace hh::test {
namespace {

// Without an exit time the transition fires as soon as all its conditions hold and no blend is
// running. A duration of 0 switches at once, a longer one blends for that many seconds.
AnimatorTransition When(std::string to, std::vector<TransitionCondition> conditions, float duration = 0.0f) {
    AnimatorTransition t;
    t.to = std::move(to);
    t.conditions = std::move(conditions);
    t.duration = duration;
    return t;
}

// The exit time counts passes of the clip, so 0.5 is half way and 1 is one full length.
// Conditions, if given, must hold at that moment as well.
AnimatorTransition AtExit(std::string to, float exitTime, std::vector<TransitionCondition> conditions = {},
                          float duration = 0.0f) {
    AnimatorTransition t = When(std::move(to), std::move(conditions), duration);
    t.exitTime = exitTime;
    return t;
}

// The defaults suit bools and triggers, as in Is("Walk"); a number needs its mode and threshold
// spelled out, as in Is("Speed", ConditionMode::Greater, 2.5f).
TransitionCondition Is(std::string parameter, ConditionMode mode = ConditionMode::If, float threshold = 0.0f) {
    return {std::move(parameter), mode, threshold};
}

// A base layer Idle (hips at x = -1), Walk (x = +1, looping), Run (x = 3), Jump (hips sliding over
// one second, not looping, back to Idle at its end) and Dead (reached from any state); an upper
// layer that holds the hips up at y = 1 in its one state.
class AnimatorTest : public AnimFixture {
protected:
    AnimatorTest() {
        auto controller = std::make_shared<AnimatorController>();
        controller->name = "mover";
        controller->parameters = {{"Walk", ParameterType::Bool},   {"Run", ParameterType::Bool},
                                  {"Jump", ParameterType::Trigger}, {"Dead", ParameterType::Trigger},
                                  {"Speed", ParameterType::Float},  {"Mode", ParameterType::Int}};
        AnimatorLayer base;
        base.name = "Base";
        base.defaultState = "Idle";
        // Tests reach into this list by position: states[1] is Walk, states[3] is Jump, and a
        // transition added to Idle's three is number 3. Idle has two separate ways into Run,
        // either of which is enough, while Run's one way back needs all three of its conditions.
        // Otherwise a speed of 2.6 would switch to Run and straight back, since the Run bool is
        // still false.
        base.states = {
            {"Idle", Hold("idle", {-1, 0, 0}), 1.0f, true,
             {When("Walk", {Is("Walk")}, walkBlend), When("Run", {Is("Speed", ConditionMode::Greater, 2.5f)}),
              When("Run", {Is("Mode", ConditionMode::Equals, 3)})}},
            {"Walk", Hold("walk", {1, 0, 0}), 1.0f, true,
             {When("Idle", {Is("Walk", ConditionMode::IfNot)}), AtExit("Run", 0.5f, {Is("Run")})}},
            {"Run", Hold("run", {3, 0, 0}), 1.0f, true,
             {When("Idle", {Is("Run", ConditionMode::IfNot), Is("Speed", ConditionMode::Less, 2.5f),
                            Is("Mode", ConditionMode::NotEqual, 3)})}},
            {"Jump", Slide("jump"), 1.0f, false, {AtExit("Idle", 1.0f)}},
            {"Dead", Hold("dead", {0, -1, 0}), 1.0f, false, {}},
        };
        base.anyStateTransitions = {When("Jump", {Is("Jump")}), When("Dead", {Is("Dead")})};
        AnimatorLayer upper;
        upper.name = "Upper";
        // At weight 0 the raised pose stays out of the hips, so the tests of the base layer read
        // its positions alone.
        upper.weight = 0.0f;
        upper.defaultState = "Raised";
        upper.states = {{"Raised", Hold("raised", {0, 1, 0}), 1.0f, true, {}}};
        controller->layers = {base, upper};
        mover = controller;
    }

    // Creates the Animator on the first call and returns the same one after that. Tests that swap
    // clips in mover do so before that call, and frames stepped before it run without a machine.
    Animator& Machine() {
        if (!machine) {
            machine = &body->AddComponent<Animator>();
            EXPECT_TRUE(machine->SetController(mover));
        }
        return *machine;
    }

    static constexpr float walkBlend = 0.5f;
    std::shared_ptr<AnimatorController> mover;
    Animator* machine = nullptr;
};

// ---- transitions on parameters -------------------------------------------------------------------

struct TransitionCase {
    const char* name;
    std::function<void(Animator&)> set;
    const char* state;  // after 1 s
};

void PrintTo(const TransitionCase& c, std::ostream* out) { *out << c.name; }

class AnimatorTransitionTest : public AnimatorTest, public ::testing::WithParamInterface<TransitionCase> {};

TEST_P(AnimatorTransitionTest, ParametersChooseTheState) {
    const TransitionCase& c = GetParam();
    Advance(0.25);
    c.set(Machine());
    // One second outlasts the half-second blend into Walk; during a blend CurrentStateName still
    // gives the state being left.
    Advance(1.0);
    EXPECT_EQ(Machine().CurrentStateName(0), c.state) << c.name;
}

// Greater is strict: 2.6 passes the threshold 2.5, while 2.5 itself stays in Idle. Names are
// matched with their case, so "walk" does not set "Walk", and a trigger cannot be raised through
// SetBool.
INSTANTIATE_TEST_SUITE_P(
    Cases, AnimatorTransitionTest,
    ::testing::Values(
        TransitionCase{"nothing set stays idle", [](Animator&) {}, "Idle"},
        TransitionCase{"a bool", [](Animator& a) { a.SetBool("Walk", true); }, "Walk"},
        TransitionCase{"a bool set and cleared again before the frame", [](Animator& a) {
                           // The setter does not switch states by itself; the transition is
                           // decided in the next step, which sees false.
                           a.SetBool("Walk", true);
                           a.SetBool("Walk", false);
                       }, "Idle"},
        TransitionCase{"a trigger, from any state", [](Animator& a) { a.SetTrigger("Dead"); }, "Dead"},
        TransitionCase{"a trigger set and reset", [](Animator& a) {
                           a.SetTrigger("Dead");
                           a.ResetTrigger("Dead");
                       }, "Idle"},
        TransitionCase{"a float above its threshold", [](Animator& a) { a.SetFloat("Speed", 2.6f); }, "Run"},
        TransitionCase{"a float at its threshold", [](Animator& a) { a.SetFloat("Speed", 2.5f); }, "Idle"},
        TransitionCase{"an int equal", [](Animator& a) { a.SetInteger("Mode", 3); }, "Run"},
        TransitionCase{"an int not equal", [](Animator& a) { a.SetInteger("Mode", 2); }, "Idle"},
        TransitionCase{"a bool of the wrong name", [](Animator& a) { a.SetBool("walk", true); }, "Idle"},
        TransitionCase{"a trigger set as a bool", [](Animator& a) { a.SetBool("Dead", true); }, "Idle"}));

TEST_F(AnimatorTest, TheWrongNameOrTypeIsWarnedAboutOnce) {
    // Six wrong calls, but one warning for each kind of mistake, so a call repeated every frame
    // does not flood the log.
    for (int i = 0; i < 3; ++i) {
        Machine().SetBool("walk", true);
        Machine().SetBool("Dead", true);
    }
    EXPECT_EQ(log.Count("Animator on 'Body': SetBool: no parameter named 'walk'"), 1);
    EXPECT_EQ(log.Count("Animator on 'Body': SetBool: parameter 'Dead' is a trigger, not a bool"), 1);
    EXPECT_FALSE(Machine().GetBool("walk"));
}

TEST_F(AnimatorTest, GettersReadBackWhatWasSet) {
    Machine().SetBool("Walk", true);
    Machine().SetFloat("Speed", 1.5f);
    Machine().SetInteger("Mode", 2);
    EXPECT_TRUE(Machine().GetBool("Walk"));
    EXPECT_FLOAT_EQ(Machine().GetFloat("Speed"), 1.5f);
    EXPECT_EQ(Machine().GetInteger("Mode"), 2);
}

// ---- triggers ------------------------------------------------------------------------------------

TEST_F(AnimatorTest, ATriggerIsConsumedByTheOneTransitionThatFires) {
    Machine().SetTrigger("Jump");
    EXPECT_TRUE(Machine().IsTriggerSet("Jump"));
    Advance(0.125);
    EXPECT_EQ(Machine().CurrentStateName(), "Jump");
    EXPECT_FALSE(Machine().IsTriggerSet("Jump"));
    Advance(1.0);  // the jump ends at its exit time and goes back to idle...
    EXPECT_EQ(Machine().CurrentStateName(), "Idle");
    Advance(1.0);  // ...and does not jump again
    EXPECT_EQ(Machine().CurrentStateName(), "Idle");
}

TEST_F(AnimatorTest, ATriggerSurvivesUntilATransitionCanUseIt) {
    Machine().SetBool("Walk", true);
    Advance(0.125);  // the half-second blend into Walk begins; no transition fires during it
    ASSERT_TRUE(Machine().IsInTransition());
    Machine().SetTrigger("Jump");
    Advance(0.25);
    EXPECT_TRUE(Machine().IsTriggerSet("Jump"));
    EXPECT_EQ(Machine().CurrentStateName(), "Idle");
    Advance(0.25);  // the blend ends: Walk, and then the jump fires
    // Walk becomes current and gives way to the waiting jump within the same step, so the check
    // finds Jump and not Walk.
    EXPECT_EQ(Machine().CurrentStateName(), "Jump");
    EXPECT_FALSE(Machine().IsTriggerSet("Jump"));
}

TEST_F(AnimatorTest, AnyStateDoesNotRestartTheStateItLeadsTo) {
    Machine().SetTrigger("Dead");
    Advance(0.5);
    const float played = Machine().CurrentStateNormalizedTime();
    Machine().SetTrigger("Dead");
    Advance(0.25);
    EXPECT_EQ(Machine().CurrentStateName(), "Dead");
    // Dead was entered in the first of the four frames, so it stood at 0.375 and now stands at
    // 0.625. A restart would have put it at 0.125.
    EXPECT_NEAR(Machine().CurrentStateNormalizedTime(), played + 0.25f, 1e-5f);
    EXPECT_TRUE(Machine().IsTriggerSet("Dead"));  // nothing used it
}

// ---- exit times ------------------------------------------------------------------------------------

TEST_F(AnimatorTest, AStateThatHoldsItsEndLeavesAtItsExitTime) {
    Machine().SetTrigger("Jump");
    Advance(0.125);  // Jump starts, at its beginning, in this frame
    Advance(0.875);
    EXPECT_EQ(Machine().CurrentStateName(), "Jump");
    EXPECT_NEAR(HipsAt().x, 0.875f, 1e-5f);
    Advance(0.125);  // one full length
    EXPECT_EQ(Machine().CurrentStateName(), "Idle");
}

TEST_F(AnimatorTest, ALoopingStateChecksItsExitTimeOncePerPass) {
    Machine().SetBool("Walk", true);
    Advance(0.125);
    Advance(walkBlend);  // Walk played through the blend: it is half way through its first pass
    ASSERT_EQ(Machine().CurrentStateName(), "Walk");
    EXPECT_NEAR(Machine().CurrentStateNormalizedTime(), 0.5f, 1e-5f);
    Advance(0.25);
    // The half-way point of this pass is already behind, as Walk stands at 0.75. A plain test for
    // being past 0.5 would fire in the next frame; the transition has to wait for 1.5.
    Machine().SetBool("Run", true);
    Advance(0.625);  // 1.375 passes: not yet at the next half-way point
    EXPECT_EQ(Machine().CurrentStateName(), "Walk");
    Advance(0.125);  // 1.5
    EXPECT_EQ(Machine().CurrentStateName(), "Run");
}

// ---- blending -------------------------------------------------------------------------------------

struct BlendCase {
    const char* name;
    double into;      // seconds into the half-second blend from Idle (x = -1) to Walk (x = +1)
    float hipsX;
    // The state being left until the blend ends, then the one entered.
    const char* current;
    bool blending;
};

void PrintTo(const BlendCase& c, std::ostream* out) { *out << c.name; }

class AnimatorBlendTest : public AnimatorTest, public ::testing::WithParamInterface<BlendCase> {};

TEST_P(AnimatorBlendTest, TheStatesBlendOverTheTransitionsDuration) {
    const BlendCase& c = GetParam();
    Advance(0.25);
    Machine().SetBool("Walk", true);
    Advance(0.125);  // the transition starts in this frame, at weight 0
    Advance(c.into);
    EXPECT_NEAR(HipsAt().x, c.hipsX, 1e-5f) << c.name;
    EXPECT_EQ(Machine().CurrentStateName(), c.current) << c.name;
    EXPECT_EQ(Machine().IsInTransition(), c.blending) << c.name;
    if (c.blending) {
        EXPECT_EQ(Machine().NextStateName(), "Walk");
    }
}

INSTANTIATE_TEST_SUITE_P(StartMiddleEnd, AnimatorBlendTest,
                         ::testing::Values(BlendCase{"start", 0.0, -1.0f, "Idle", true},
                                           BlendCase{"middle", 0.25, 0.0f, "Idle", true},
                                           BlendCase{"three quarters", 0.375, 0.5f, "Idle", true},
                                           BlendCase{"end", 0.5, 1.0f, "Walk", false}));

// ---- layers -----------------------------------------------------------------------------------------

struct LayerCase {
    float weight;
    glm::vec3 hips;
};

void PrintTo(const LayerCase& c, std::ostream* out) { *out << "weight " << c.weight; }

class AnimatorLayerTest : public AnimatorTest, public ::testing::WithParamInterface<LayerCase> {};

TEST_P(AnimatorLayerTest, TheUpperLayerTakesItsWeight) {
    const LayerCase& c = GetParam();
    Machine().SetLayerWeight(1, c.weight);
    Advance(0.25);
    EXPECT_FLOAT_EQ(Machine().GetLayerWeight(1), c.weight);
    EXPECT_NEAR(HipsAt().x, c.hips.x, 1e-5f);
    EXPECT_NEAR(HipsAt().y, c.hips.y, 1e-5f);
}

// The upper layer mixes over the base by its weight: at 0.5, (-1, 0, 0) and (0, 1, 0) give (-0.5,
// 0.5, 0), and at 1 the base pose is gone, its x included.
INSTANTIATE_TEST_SUITE_P(Weights, AnimatorLayerTest,
                         ::testing::Values(LayerCase{0.0f, {-1, 0, 0}}, LayerCase{1.0f, {0, 1, 0}},
                                           LayerCase{0.5f, {-0.5f, 0.5f, 0}}));

TEST_F(AnimatorTest, LayersHaveStatesAndNamesOfTheirOwn) {
    EXPECT_EQ(Machine().LayerCount(), 2);
    EXPECT_EQ(Machine().LayerIndex("Upper"), 1);
    EXPECT_EQ(Machine().CurrentStateName(1), "Raised");
    // Layers count from 0, so 2 is one past the end and is answered with a warning.
    Machine().SetLayerWeight(2, 1.0f);
    EXPECT_TRUE(log.Contains("SetLayerWeight: no layer 2 (the machine has 2)"));
    Machine().SetLayerWeight(1, 7.0f);
    EXPECT_FLOAT_EQ(Machine().GetLayerWeight(1), 1.0f);
}

// ---- enabling and disabling ----------------------------------------------------------------------

// A door whose default state swings it open over a second and then holds.
TEST_F(AnimatorTest, AMachineEnabledLaterStartsItsDefaultStateThen) {
    auto door = std::make_shared<AnimatorController>();
    door->name = "door";
    door->parameters = {{"openDoor", ParameterType::Bool}};
    AnimatorLayer layer;
    layer.defaultState = "opening";
    layer.states = {{"opening", Slide("open"), 1.0f, false, {}}};
    door->layers = {layer};
    Animator& doorMachine = body->AddComponent<Animator>();
    doorMachine.SetEnabled(false);
    ASSERT_TRUE(doorMachine.SetController(door));
    Advance(2.0);
    EXPECT_NEAR(HipsAt().x, 0.0f, 1e-6f);  // still shut

    doorMachine.SetEnabled(true);
    EXPECT_EQ(doorMachine.CurrentStateName(), "opening");
    // Time counts from the moment of enabling: after 0.5 s x is 0.5, where counting the two
    // seconds spent disabled would have left the door fully open.
    Advance(0.5);
    EXPECT_NEAR(HipsAt().x, 0.5f, 1e-5f);
    Advance(1.0);
    EXPECT_NEAR(HipsAt().x, 1.0f, 1e-5f);  // open, and it stays so
}

TEST_F(AnimatorTest, ADisabledMachineHoldsItsPose) {
    Machine().SetTrigger("Jump");
    Advance(0.5);
    const glm::vec3 pose = HipsAt();
    Machine().SetEnabled(false);
    Machine().SetBool("Walk", true);
    Advance(1.0);
    EXPECT_EQ(HipsAt(), pose);
    EXPECT_EQ(Machine().CurrentStateName(), "Jump");
}

TEST_F(AnimatorTest, EnablingAgainStartsOverFromTheDefaultStateKeepingTheParameters) {
    Machine().SetBool("Walk", true);
    Advance(1.0);
    ASSERT_EQ(Machine().CurrentStateName(), "Walk");
    Machine().SetEnabled(false);
    Machine().SetEnabled(true);
    // The default state is entered by enabling itself, before any frame has run.
    EXPECT_EQ(Machine().CurrentStateName(), "Idle");
    EXPECT_TRUE(Machine().GetBool("Walk"));
    // Walk is still true, so the first frame starts the blend from Idle anew.
    Advance(0.125);
    EXPECT_TRUE(Machine().IsInTransition());
}

TEST_F(AnimatorTest, AnInactiveObjectHoldsThePoseToo) {
    Machine().SetTrigger("Jump");
    Advance(0.5);
    const glm::vec3 pose = HipsAt();
    body->SetActive(false);
    Advance(0.5);
    EXPECT_EQ(HipsAt(), pose);
}

// ---- events and controllers ------------------------------------------------------------------------

TEST_F(AnimatorTest, StatesSendTheirClipsEventsOncePerPass) {
    EventCounter& counter = body->AddComponent<EventCounter>();
    mover->layers[0].states[1].clip = Steps("walk");  // Walk loops
    mover->layers[0].states[3].clip = Steps("jump");  // Jump holds its end
    Machine().SetBool("Walk", true);
    // Walk has then played 0.5 + 2.0 = 2.5 passes: Left falls at 0.25, 1.25 and 2.25, Right at
    // 0.75 and 1.75.
    Advance(0.125 + walkBlend + 2.0);  // the blend, then two whole passes
    EXPECT_EQ(counter.journal.Count("Left"), 3);   // 0.25 into the blend, and each pass
    EXPECT_EQ(counter.journal.Count("Right"), 2);
    counter.journal.entries.clear();
    Machine().SetBool("Walk", false);
    Machine().SetTrigger("Jump");
    // Jump leaves for Idle after one second, and Idle's clip has no events, so three seconds still
    // give one of each.
    Advance(3.0);
    EXPECT_EQ(counter.journal.Count("Left"), 1);
    EXPECT_EQ(counter.journal.Count("Right"), 1);
}

// A speed that is not a number or would run the time off the scale holds the state; at speed 1
// again it goes on from where it stood, with its events and exit times.
TEST_F(AnimatorTest, ASpeedOffTheScaleHoldsTheStateWhereItStands) {
    EventCounter& counter = body->AddComponent<EventCounter>();
    mover->layers[0].states[1].clip = Steps("walk");  // Walk loops; the hips' x reads its clip time
    Machine().SetBool("Walk", true);
    Advance(0.125 + walkBlend);
    ASSERT_EQ(Machine().CurrentStateName(), "Walk");
    // Drops the Left sent at 0.25 during the blend, so that the journal starts from half way.
    counter.journal.entries.clear();
    // A frame of 0.125 s at 1.6e8 would add 20 million passes at once, and NaN would spoil the
    // time for good, as any sum with NaN is NaN. Instead the time stays at 0.5 through each of
    // them and no event is sent.
    for (const float speed : {std::numeric_limits<float>::quiet_NaN(), 3e38f, 1.6e8f}) {
        Machine().speed = speed;
        Advance(0.25);
        EXPECT_NEAR(Machine().CurrentStateNormalizedTime(), 0.5f, 1e-5f) << speed;
    }
    EXPECT_TRUE(counter.journal.entries.empty());
    Machine().speed = 1.0f;
    Machine().SetBool("Run", true);
    // From 0.5 the clip runs to 1.375, past Right at 0.75 and Left at 1.25. Run has to wait
    // although it is set, because the exit point at 0.5 lies behind and the next is 1.5.
    Advance(0.875);
    EXPECT_EQ(counter.journal.entries, (std::vector<std::string>{"Right", "Left"}));
    EXPECT_NEAR(HipsAt().x, 0.375f, 1e-5f);
    EXPECT_EQ(Machine().CurrentStateName(), "Walk");
    Advance(0.125);  // half way through the next pass
    EXPECT_EQ(Machine().CurrentStateName(), "Run");
}

TEST_F(AnimatorTest, AControllerWithProblemsIsRefusedAndTheOldOneKept) {
    Machine();
    // A copy, so the faults added below leave the controller in use as it is.
    auto broken = std::make_shared<AnimatorController>(*mover);
    broken->name = "broken";
    broken->layers[0].defaultState = "Sleep";
    // Adds an unknown state and an unknown parameter; together with the bad default state, all
    // three must be logged by the one SetController call. Idle already has transitions 0 to 2, so
    // this one is number 3.
    broken->layers[0].states[0].transitions.push_back(When("Fly", {Is("Wings")}));
    EXPECT_FALSE(Machine().SetController(broken));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "controller 'broken': layers[0].defaultState: expected one of the layer's states, found \"Sleep\""));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "controller 'broken': layers[0].states[0].transitions[3].to: expected one of the layer's states, found \"Fly\""));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "transitions[3].conditions[0].parameter: expected one of the parameters, found \"Wings\""));
    EXPECT_EQ(Machine().Controller(), mover.get());
}

}  // namespace
}  // namespace hh::test
