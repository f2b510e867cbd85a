/*
 * Checks when in a frame the animation service writes poses, and how it carries on when an object
 * or bone is destroyed or an event handler throws. ClipPlayers on the fixture's body play a slide
 * whose x equals the clip time, so an expected position is also an elapsed time.
 */
#include <gtest/gtest.h>

#include "AnimFixture.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/anim/ClipPlayer.h"
#include "platform/core/Object.h"

namespace hh::test {
namespace {

// Starts a clip in Update and reads the pose in LateUpdate of the same frame.
class Watcher : public Component {
public:
    void Update() override {
        if (++frames == 2) GetComponent<ClipPlayer>()->Play("slide");
    }
    void LateUpdate() override { seen.push_back(transform().Find("Hips")->LocalPosition().x); }
    int frames = 0;
    std::vector<float> seen;
};

using AnimationSystemTest = AnimFixture;

TEST_F(AnimationSystemTest, ThePoseIsWrittenAfterUpdateAndBeforeLateUpdate) {
    ClipPlayer& player = body->AddComponent<ClipPlayer>();
    player.AddClip(Slide("slide")).wrapMode = WrapMode::Loop;
    Watcher& watcher = body->AddComponent<Watcher>();
    Advance(0.375);
    // Play is called in the second frame's Update, and that same frame already moves the clip by
    // 0.125 s before LateUpdate reads it. A pose written after LateUpdate would show 0 there.
    EXPECT_EQ(watcher.seen, (std::vector<float>{0.0f, 0.125f, 0.25f}));
}

TEST_F(AnimationSystemTest, TheServiceStartsWithTheFirstAnimatedComponentAndForgetsTheDestroyed) {
    EXPECT_EQ(engine->GetSystem<AnimationSystem>(), nullptr);
    ClipPlayer& player = body->AddComponent<ClipPlayer>();
    GameObject& other = engine->CreateObject("Other");
    other.AddComponent<ClipPlayer>();
    AnimationSystem* system = engine->GetSystem<AnimationSystem>();
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(system->Count(), 2);
    player.AddClip(Slide("slide")).wrapMode = WrapMode::Loop;
    player.Play("slide");
    Destroy(other);
    Advance(0.25);
    EXPECT_EQ(system->Count(), 1);
    EXPECT_NEAR(HipsAt().x, 0.25f, 1e-5f);
}

TEST_F(AnimationSystemTest, ABoneDestroyedWhilePlayingIsLeftOutAndTheRestMovesOn) {
    auto clip = Slide("slide");
    clip->Track("Hips/Spine/Head").position.Add(0.0f, {0, 0, 0});
    clip->Track("Hips/Spine/Head").position.Add(1.0f, {0, 0, 1});
    ClipPlayer& player = body->AddComponent<ClipPlayer>();
    player.AddClip(clip).wrapMode = WrapMode::Loop;
    player.Play("slide");
    Advance(0.25);
    // The clip still has a track for this bone, and the Hips track must go on without it.
    Destroy(*head);
    Advance(0.25);
    EXPECT_NEAR(HipsAt().x, 0.5f, 1e-5f);
    EXPECT_FALSE(log.Contains(LogLevel::Error, ""));
}

TEST_F(AnimationSystemTest, AnEventHandlerThatThrowsIsLoggedAndTheGameGoesOn) {
    class Thrower : public Component {
    public:
        Thrower() {
            ExposeMethod("Left", [] { throw std::runtime_error("no foot"); });
        }
    };
    body->AddComponent<Thrower>();
    ClipPlayer& player = body->AddComponent<ClipPlayer>();
    player.AddClip(Steps("steps")).wrapMode = WrapMode::Loop;
    player.Play("steps");
    Advance(1.5);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no foot"));
    // 1.5 s of a looping one-second clip leaves x at 0.5, though "Left" has thrown at 0.25 s and
    // again at 1.25 s.
    EXPECT_NEAR(HipsAt().x, 0.5f, 1e-5f);
}

}  // namespace
}  // namespace hh::test
