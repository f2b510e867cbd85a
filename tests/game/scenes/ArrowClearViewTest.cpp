#include <gtest/gtest.h>

#include "game/core/DirectionArrow.h"
#include "game/scenes/ArrowClearView.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "support/EngineFixture.h"

namespace hh::test {
namespace {

// A view at the origin looking along +Z, and the direction arrow with its target, its mesh and
// the rule that keeps it clear of the view.
class ArrowClearViewTest : public EngineFixture {
protected:
    ArrowClearViewTest() {
        GameObject& camera = engine->CreateObject("MainCamera");
        arrow = &engine->CreateObject("Arrow");
        arrow->transform.SetPosition({0, -0.3f, 1.0f});
        pointer = &arrow->AddComponent<DirectionArrow>();
        mesh = &arrow->AddComponent<MeshRenderer>(Mesh::Wedge({0.1f, 0.04f, 0.2f}), Material{});
        clear = &arrow->AddComponent<ArrowClearView>();
        clear->view = camera.transform;
        target = &engine->CreateObject("L1 Torch");
        Frames(1);
        pointer->target = target->transform;
    }

    GameObject* arrow = nullptr;
    DirectionArrow* pointer = nullptr;
    MeshRenderer* mesh = nullptr;
    ArrowClearView* clear = nullptr;
    GameObject* target = nullptr;
};

TEST_F(ArrowClearViewTest, TheArrowHidesOnlyWhileItsTargetIsNearAndInFrontOfTheView) {
    struct Case {
        const char* what;
        glm::vec3 target;
        bool shown;
    };
    // One after the other, so each case also turns the arrow back on or off from the last.
    for (const Case c : {Case{"1.5 m straight ahead", {0, 0, 1.5f}, false},
                         Case{"4 m straight ahead", {0, 0, 4}, true},
                         Case{"2.3 m ahead, a little low", {0, -0.5f, 2.2f}, false},
                         Case{"1.5 m behind", {0, 0, -1.5f}, true},
                         Case{"at the eye", {0, 0, 0}, false},
                         Case{"2 m away, 45 degrees to the side", {1.41f, 0, 1.41f}, true},
                         Case{"2 m away, 20 degrees to the side", {0.68f, 0, 1.88f}, false},
                         Case{"2 m away, 30 degrees to the side", {1.0f, 0, 1.73f}, true}}) {
        SCOPED_TRACE(c.what);
        target->transform.SetPosition(c.target);
        Frames(1);
        EXPECT_EQ(mesh->Enabled(), c.shown);
        EXPECT_TRUE(arrow->ActiveSelf()) << "the level's rules alone switch the arrow's object";
    }
}

TEST_F(ArrowClearViewTest, WithNoTargetLeftTheArrowShows) {
    target->transform.SetPosition({0, 0, 1.5f});
    Frames(1);
    ASSERT_FALSE(mesh->Enabled());
    pointer->target = Ref<Transform>();
    Frames(1);
    EXPECT_TRUE(mesh->Enabled());
}

}  // namespace
}  // namespace hh::test
