/*
 * Checks what is drawn of the player in first and third person, and which gait the body plays. The
 * fixture loads a level, gets past the briefing and finds the visible body and the weapons; the
 * tests then act through simulated input, let frames pass and count the renderers that are active.
 * The last test needs no level: it asks for the gait and the playing rate of given stances and
 * speeds directly.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/characters/PlayerBodyAnimation.h"
#include "platform/anim/ClipPlayer.h"
#include "platform/kits/fps/PlayerWeapons.h"
#include "platform/kits/fps/VisibleBody.h"
#include "platform/kits/fps/WeaponBehavior.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "support/GameplayFixture.h"

namespace hh {
namespace {

// Collects the renderers of the given objects and of everything below them, without asking whether
// they are active. That lets a caller compare the number drawn with the whole number. Empty
// references are skipped, and a root lying below another root would be counted twice.
std::vector<const MeshRenderer*> RenderersBelow(const std::vector<Ref<GameObject>>& roots) {
    std::vector<const MeshRenderer*> found;
    const auto visit = [&](const auto& self, const Transform& at) -> void {
        for (const MeshRenderer* renderer : at.gameObject().GetComponents<MeshRenderer>()) found.push_back(renderer);
        for (const Transform* child : at.Children()) self(self, *child);
    };
    for (const Ref<GameObject>& root : roots)
        if (root) visit(visit, root->transform);
    return found;
}

// Drawn: enabled, on an object that is active.
int DrawnCount(const std::vector<const MeshRenderer*>& renderers) {
    int drawn = 0;
    for (const MeshRenderer* renderer : renderers) drawn += renderer->IsActiveAndEnabled() ? 1 : 0;
    return drawn;
}

// Starts each test in a loaded level, in first person, with the body and the weapons at hand.
class PlayerAvatarTest : public test::GameplayFixture {
protected:
    void SetUp() override {
        LoadLevel(2);
        input->Tap("Fire1");  // skips the briefing's typing
        // Lets the tap be handled before the objects are looked up.
        Frames(3);
        GameObject* bodyObject = Find("PlayerBody");
        // A fatal failure in SetUp keeps the test's own body from running, so the tests use `body`
        // and `weapons` without checking them again.
        ASSERT_NE(bodyObject, nullptr);
        body = bodyObject->GetComponent<VisibleBody>();
        ASSERT_NE(body, nullptr);
        weapons = FindObjectOfType<PlayerWeapons>();
        ASSERT_NE(weapons, nullptr);
    }
    // The left foot's mesh stands for the legs as a whole. Gives null when there is no such
    // object.
    const MeshRenderer* Legs() const {
        const GameObject* foot = Find("LeftFoot Mesh");
        return foot ? foot->GetComponent<MeshRenderer>() : nullptr;
    }

    // Both point to components that belong to the scene; the fixture does not own them, and SetUp
    // finds them anew for each test.
    VisibleBody* body = nullptr;
    PlayerWeapons* weapons = nullptr;
};

TEST_F(PlayerAvatarTest, InFirstPersonTheWeaponIsInHandAtTheLowerRightAndOnlyTheLegsOfTheBodyAreDrawn) {
    ASSERT_EQ(body->fpBody.size(), weapons->weaponOrder.size()) << "a view model under every weapon";
    const auto viewModels = RenderersBelow(body->fpBody);
    EXPECT_GT(DrawnCount(viewModels), 0);
    // Two full models drawn together would make 26, so a second weapon left switched on goes over
    // the limit.
    EXPECT_LE(DrawnCount(viewModels), 13) << "only the weapon in hand: one model has five main parts and eight small ones";
    EXPECT_EQ(DrawnCount(RenderersBelow(body->shadowBody)), 0) << "head, chest and arms would stand in front of the eyes";
    EXPECT_EQ(DrawnCount(RenderersBelow(body->weapon)), 0);
    ASSERT_NE(Legs(), nullptr);
    EXPECT_TRUE(Legs()->IsActiveAndEnabled()) << "looking down shows the legs";

    // Every part of the weapon in hand lies in front of the near plane, and the weapon as a whole
    // below and to the right of the middle of the view.
    const GameObject* eyes = Find("MainCamera");
    ASSERT_NE(eyes, nullptr);
    const Camera* camera = eyes->GetComponent<Camera>();
    ASSERT_NE(camera, nullptr);
    // A fixed aspect ratio is passed in, so the result does not hang on the size of a window.
    const float aspect = 16.0f / 9.0f;
    glm::vec3 sum{0.0f};
    int corners = 0;
    for (const MeshRenderer* part : viewModels) {
        if (!part->IsActiveAndEnabled()) continue;
        const MeshBounds& b = part->mesh->Bounds();
        for (int corner = 0; corner < 8; ++corner) {
            const glm::vec3 local{corner & 1 ? b.max.x : b.min.x, corner & 2 ? b.max.y : b.min.y,
                                  corner & 4 ? b.max.z : b.min.z};
            // In view coordinates x runs from 0 at the left to 1 at the right, y from 0 at the
            // bottom to 1 at the top, and z is the distance in front of the camera.
            const glm::vec3 seen = camera->WorldToViewportPoint(part->transform().TransformPoint(local), aspect);
            EXPECT_GT(seen.z, camera->nearClipPlane) << part->gameObject().name;
            sum += seen;
            ++corners;
        }
    }
    // Guards the division below; with nothing drawn there would be no middle.
    ASSERT_GT(corners, 0);
    // The average over corners, so single parts may reach across the middle of the view as long as
    // the weapon as a whole lies to one side.
    const glm::vec3 middle = sum / static_cast<float>(corners);
    EXPECT_GT(middle.x, 0.55f) << "to the right";
    EXPECT_LT(middle.y, 0.45f) << "below the middle";
}

TEST_F(PlayerAvatarTest, InThirdPersonTheWholeBodyHoldsTheWeaponInHandAndTheViewModelGoes) {
    input->Tap("CameraToggle");
    Frames(5);
    EXPECT_EQ(DrawnCount(RenderersBelow(body->fpBody)), 0) << "no weapon floating in front of the orbiting camera";
    const auto upper = RenderersBelow(body->shadowBody);
    // The number drawn equals the number there is, so no part of the upper body may stay hidden.
    EXPECT_EQ(DrawnCount(upper), static_cast<int>(upper.size()));
    const auto held = RenderersBelow(body->weapon);
    EXPECT_GT(DrawnCount(held), 0);
    EXPECT_LE(DrawnCount(held), 13) << "the model of the weapon in hand only";
    EXPECT_TRUE(Legs()->IsActiveAndEnabled());

    // Another weapon taken in hand shows in the body's hand.
    const int before = weapons->currentWeapon;
    // Picks a slot other than the one in hand: 1 if slot 0 is held, otherwise 0.
    const int other = before == 0 ? 1 : 0;
    // The player may not own this weapon yet, so it is handed over before it is selected.
    weapons->WeaponIn(other)->haveWeapon = true;
    ASSERT_TRUE(weapons->SelectWeapon(other));
    Frames(2);
    const GameObject* hand = body->weapon.front().Get();
    ASSERT_NE(hand, nullptr);
    // The models under the hand stand in the order of the weapon slots, so the slot number serves
    // as the child's index. Slot 1 needs at least two children.
    ASSERT_GT(hand->transform.ChildCount(), other);
    // Asks for the object's own switch, whatever its parents are set to.
    EXPECT_TRUE(hand->transform.GetChild(other).gameObject().ActiveSelf());
    EXPECT_FALSE(hand->transform.GetChild(before).gameObject().ActiveSelf());

    // A tap zooms back in; in first person the upper body is hidden again.
    input->Tap("CameraToggle");
    // Going back to first person takes time, so this steps a frame at a time until the upper body
    // is hidden, for 600 frames at most. If it is still drawn by then, the next line fails.
    for (int i = 0; i < 600 && DrawnCount(RenderersBelow(body->shadowBody)) > 0; ++i) Frames(1);
    EXPECT_EQ(DrawnCount(RenderersBelow(body->shadowBody)), 0);
    EXPECT_GT(DrawnCount(RenderersBelow(body->fpBody)), 0);
}

TEST_F(PlayerAvatarTest, TheBodyWalksWhileThePlayerMovesAndStandsWhenItStops) {
    const ClipPlayer* clips = body->gameObject().GetComponentInChildren<ClipPlayer>();
    ASSERT_NE(clips, nullptr);
    GameSeconds(0.5);
    EXPECT_TRUE(clips->IsPlaying("idle"));
    input->SetAxis("Vertical", 1.0f);
    GameSeconds(0.6);
    // Either gait will do, since the one chosen depends on the speed reached by now.
    EXPECT_TRUE(clips->IsPlaying("walk") || clips->IsPlaying("jog")) << "moving forward";
    // While one clip fades into another, "idle" may still be playing; it just must not carry more
    // than half the weight. Its state is read only if it is playing.
    EXPECT_FALSE(clips->IsPlaying("idle") && clips->State("idle")->weight > 0.5f);
    input->SetAxis("Vertical", 0.0f);
    // A longer wait than at the start, to leave time for slowing down and for the fade back to
    // "idle".
    GameSeconds(1.5);
    EXPECT_TRUE(clips->IsPlaying("idle"));
}

TEST(PlayerBodyAnimationTest, EachStanceAndGroundSpeedHasItsGaitPlayedAtTheRateThatPlantsItsFeet) {
    struct Case {
        BodyStance stance;
        float speed;  // metres per second
        const char* gait;
        // For a moving gait this is the speed divided by the speed the clip is made for: 4 m/s on
        // the 3 m/s jog gives 4/3. At 0.2 m/s the walk would get 0.2, yet 0.5 is expected, so very
        // slow steps are held at a lowest rate. Gaits that stand still play at 1 whatever the
        // speed.
        float rate;
    };
    // The npc clips are made for walk 1 m/s, jog 3 m/s, run 6 m/s, crouching walk 1.5, crawl 0.75.
    const BodyStance up = BodyStance::Standing;
    const BodyStance low = BodyStance::Crouched;
    const BodyStance flat = BodyStance::Prone;
    // Speeds lie on both sides of each change of gait, without fixing the exact point: "idle"
    // gives way to "walk" between 0.1 and 0.2, "walk" to "jog" between 1.5 and 3, "jog" to "run"
    // between 4 and 6. Crouched, 6 m/s on a 1.5 m/s clip gives a rate of 4.
    for (const Case& c : {Case{up, 0.0f, "idle", 1.0f}, Case{up, 0.1f, "idle", 1.0f}, Case{up, 0.2f, "walk", 0.5f},
                          Case{up, 1.0f, "walk", 1.0f}, Case{up, 1.5f, "walk", 1.5f}, Case{up, 3.0f, "jog", 1.0f},
                          Case{up, 4.0f, "jog", 4.0f / 3.0f}, Case{up, 6.0f, "run", 1.0f}, Case{up, 7.5f, "run", 1.25f},
                          Case{low, 0.0f, "crouch", 1.0f}, Case{low, 1.5f, "crouchwalk", 1.0f},
                          Case{low, 6.0f, "crouchwalk", 4.0f}, Case{flat, 0.05f, "prone", 1.0f},
                          Case{flat, 0.75f, "crawl", 1.0f}}) {
        SCOPED_TRACE(std::string(c.gait) + " at " + std::to_string(c.speed));
        EXPECT_EQ(PlayerBodyAnimation::GaitFor(c.stance, c.speed), c.gait);
        // Uses the expected gait and not the one just returned, so a wrong gait and a wrong rate
        // show up as separate failures.
        EXPECT_NEAR(PlayerBodyAnimation::RateFor(c.gait, c.speed), c.rate, 1e-4f);
    }
}

}  // namespace
}  // namespace hh
