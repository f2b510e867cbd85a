#include <gtest/gtest.h>

#include "KitFixture.h"
#include "platform/kits/fps/VisibleBody.h"
#include "platform/render/MeshRenderer.h"

namespace hh {
namespace {

// The first-person body's parts follow its flag however its hierarchy changes after it was first
// shown: a part hung below a listed object later, a renderer added to a part already there, a part
// destroyed, the list itself pointed at another object.
class VisibleBodyTest : public test::KitFixture {
protected:
    VisibleBodyTest() {
        player = SpawnPlayer();
        body = &engine->CreateObject("Body").AddComponent<VisibleBody>();
        root = &Part("Arms", nullptr);
        elbow = &Part("Elbow", &root->transform);
        body->fpBody = {Ref<GameObject>(*root)};
        Frames(2);
    }

    GameObject& Part(const char* name, Transform* parent) {
        GameObject& part = engine->CreateObject(name);
        if (parent) part.transform.SetParent(parent, false);
        part.AddComponent<MeshRenderer>();
        return part;
    }
    static bool Shown(const GameObject& part) { return part.GetComponent<MeshRenderer>()->Enabled(); }

    test::KitPlayer player;
    VisibleBody* body = nullptr;
    GameObject* root = nullptr;
    GameObject* elbow = nullptr;
};

TEST_F(VisibleBodyTest, PartsComingAndGoingAfterTheFirstFrameFollowTheFlag) {
    EXPECT_TRUE(Shown(*root));
    EXPECT_TRUE(Shown(*elbow));
    body->fpBodyEnabled = false;
    Frames(1);
    EXPECT_FALSE(Shown(*root));
    EXPECT_FALSE(Shown(*elbow));

    GameObject& hand = Part("Hand", &elbow->transform);  // hung below after the first frames
    GameObject& bare = engine->CreateObject("Wrist");
    bare.transform.SetParent(&elbow->transform, false);
    Frames(1);
    auto& late = bare.AddComponent<MeshRenderer>();  // a renderer on a part already hung
    Frames(1);
    EXPECT_FALSE(Shown(hand));
    EXPECT_FALSE(late.Enabled());

    engine->MarkForDestroy(*elbow, 0.0f);  // with the hand and the wrist below it
    Frames(1);
    body->fpBodyEnabled = true;
    Frames(1);
    EXPECT_TRUE(Shown(*root));

    GameObject& legs = Part("Legs", nullptr);
    body->fpBody = {Ref<GameObject>(legs)};
    body->fpBodyEnabled = false;
    Frames(1);
    EXPECT_FALSE(Shown(legs));
    EXPECT_TRUE(Shown(*root)) << "no longer listed, left as it was";
}

}  // namespace
}  // namespace hh
