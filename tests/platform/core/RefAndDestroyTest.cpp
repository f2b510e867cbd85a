/*
 * Checks when destroyed objects and components really go away and what Ref handles report before
 * and after. Destroy only marks its target; the removal comes at the end of the frame, when
 * OnDestroy runs and handles turn empty. Probe counts its OnDestroy calls through a pointer to a
 * test's local, and Killer samples its handle at two points of the frame in which it destroys the
 * target.
 */
#include <gtest/gtest.h>

#include "support/EngineFixture.h"

namespace hh::test {
namespace {

struct Probe : Component {
    int* destroyed = nullptr;
    void OnDestroy() override {
        if (destroyed) ++*destroyed;
    }
};

// Destroys its target during Update and checks, later in the same frame, that it is still there.
struct Killer : Component {
    Ref<GameObject> target;
    bool liveAfterDestroy = false;
    bool liveInLateUpdate = false;
    void Update() override {
        // From the second frame on the handle is empty, and dereferencing it would raise an error.
        if (!target) return;
        Destroy(*target);
        liveAfterDestroy = static_cast<bool>(target);
    }
    void LateUpdate() override { liveInLateUpdate = static_cast<bool>(target); }
};

using RefAndDestroyTest = EngineFixture;

TEST_F(RefAndDestroyTest, DestroyedObjectStaysLiveUntilTheEndOfItsFrameAndIsAbsentAfter) {
    int destroyed = 0;
    GameObject& victim = engine->CreateObject("victim");
    victim.AddComponent<Probe>().destroyed = &destroyed;
    Ref<Probe> probe(victim.GetComponent<Probe>());
    auto& killer = engine->CreateObject("killer").AddComponent<Killer>();
    killer.target = victim;

    Frames(1);
    EXPECT_TRUE(killer.liveAfterDestroy);
    EXPECT_TRUE(killer.liveInLateUpdate);
    EXPECT_FALSE(killer.target);
    EXPECT_FALSE(probe) << "a component goes with its object";
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(engine->FindObject("victim"), nullptr);
}

TEST_F(RefAndDestroyTest, DestroyingAParentRemovesTheWholeSubtreeOnce) {
    int destroyed = 0;
    GameObject& parent = engine->CreateObject("parent");
    GameObject& child = engine->CreateObject("child");
    child.transform.SetParent(&parent.transform);
    parent.AddComponent<Probe>().destroyed = &destroyed;
    child.AddComponent<Probe>().destroyed = &destroyed;
    Ref<GameObject> childRef(child);
    Destroy(parent);
    // The child is already condemned through its parent. The second request must not run its
    // OnDestroy again, so the count is 2, one for each object.
    Destroy(child);
    Frames(1);
    EXPECT_FALSE(childRef);
    EXPECT_EQ(destroyed, 2);
    EXPECT_EQ(engine->ObjectCount(), 0u);
}

TEST_F(RefAndDestroyTest, DestroyingOneComponentLeavesItsObject) {
    GameObject& object = engine->CreateObject("object");
    auto& probe = object.AddComponent<Probe>();
    Ref<Probe> ref(probe);
    Destroy(probe);
    // The component too stays reachable until the frame ends.
    EXPECT_TRUE(ref);
    Frames(1);
    EXPECT_FALSE(ref);
    EXPECT_EQ(object.GetComponent<Probe>(), nullptr);
    EXPECT_EQ(engine->FindObject("object"), &object);
}

TEST_F(RefAndDestroyTest, DelayedDestroyWaitsForGameTime) {
    Ref<GameObject> ref(engine->CreateObject("later"));
    Destroy(*ref, 0.5f);
    // The clock stands at 0.45 s after this and at 0.55 s after the next stretch, on either side
    // of the 0.5 s delay.
    GameSeconds(0.45);
    EXPECT_TRUE(ref);
    GameSeconds(0.1);
    EXPECT_FALSE(ref);
}

TEST_F(RefAndDestroyTest, DereferencingADestroyedHandleIsAnErrorNotACrash) {
    struct Holder : Component {
        Ref<GameObject> gone;
        void Update() override { gone->SetActive(false); }
    };
    GameObject& target = engine->CreateObject("target");
    auto& holder = engine->CreateObject("holder").AddComponent<Holder>();
    holder.gone = target;
    Destroy(target);
    // In the first frame the target is still live, so the call works. In the second the handle is
    // empty and its dereference throws, which gives one error from two frames.
    Frames(2);
    EXPECT_EQ(log.Count(LogLevel::Error, "Holder.Update on 'holder'"), 1);
}

TEST_F(RefAndDestroyTest, HandlesCompareByTargetAndUpcast) {
    auto& probe = engine->CreateObject("p").AddComponent<Probe>();
    Ref<Probe> a(probe);
    Ref<Component> b = a;
    EXPECT_TRUE(b == &probe);
    // The upcast above is implicit, but going back to the derived type takes RefCast.
    EXPECT_EQ(RefCast<Probe>(b).Get(), &probe);
    EXPECT_TRUE(Ref<Probe>() == nullptr);
}

}  // namespace
}  // namespace hh::test
