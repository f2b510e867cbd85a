#include <gtest/gtest.h>

#include "support/EngineFixture.h"

namespace hh::test {
namespace {

class Recorder : public Component {
public:
    Journal* journal = nullptr;
    std::string id;

    void Awake() override { Add("Awake"); }
    void OnEnable() override { Add("OnEnable"); }
    void Start() override { Add("Start"); }
    void FixedUpdate() override { Add("FixedUpdate"); }
    void Update() override { Add("Update"); }
    void LateUpdate() override { Add("LateUpdate"); }
    void OnDisable() override { Add("OnDisable"); }
    void OnDestroy() override { Add("OnDestroy"); }

private:
    void Add(const char* step) {
        if (journal) journal->Add(id + ":" + step);
    }
};

Recorder& AddRecorder(GameObject& object, Journal& journal, std::string id) {
    auto& r = object.AddComponent<Recorder>();
    r.journal = &journal;
    r.id = std::move(id);
    return r;
}

// The recorders write into the journal up to their OnDestroy, so the engine must go first.
class LifecycleTest : public EngineFixture {
protected:
    ~LifecycleTest() override { engine.reset(); }
    Journal journal;
};

TEST_F(LifecycleTest, ComponentAddedAtRunTimeAwakensAtOnceAndStartsBeforeItsFirstUpdate) {
    GameObject& object = engine->CreateObject("thing");
    auto& r = object.AddComponent<Recorder>();
    // Awake ran before the fields could be set; give it a journal for the rest.
    r.journal = &journal;
    r.id = "a";
    Frames(2);  // the first fixed step falls in the second frame
    ASSERT_GE(journal.entries.size(), 3u);
    EXPECT_EQ(journal.entries[0], "a:Start");
    EXPECT_LT(journal.IndexOf("a:Start"), journal.IndexOf("a:FixedUpdate"));
    EXPECT_LT(journal.IndexOf("a:Update"), journal.IndexOf("a:LateUpdate"));
    Frames(4);
    EXPECT_EQ(journal.Count("a:Start"), 1);
    EXPECT_EQ(journal.Count("a:Update"), 6);
}

TEST_F(LifecycleTest, FixedUpdateRunsFiftyTimesPerSecondOfGameTime) {
    GameObject& object = engine->CreateObject("thing");
    object.SetActive(false);
    AddRecorder(object, journal, "a");
    object.SetActive(true);
    Frames(60);
    EXPECT_EQ(journal.Count("a:FixedUpdate"), 50);
}

TEST_F(LifecycleTest, InactiveObjectWaitsForItsCreationStepUntilActivated) {
    GameObject& object = engine->CreateObject("thing");
    object.SetActive(false);
    AddRecorder(object, journal, "a");
    Frames(3);
    EXPECT_TRUE(journal.entries.empty());
    object.SetActive(true);
    EXPECT_EQ(journal.entries, (std::vector<std::string>{"a:Awake", "a:OnEnable"}));
    object.SetActive(false);
    object.SetActive(true);
    EXPECT_EQ(journal.Count("a:Awake"), 1);
    EXPECT_EQ(journal.Count("a:OnEnable"), 2);
    EXPECT_EQ(journal.Count("a:OnDisable"), 1);
}

TEST_F(LifecycleTest, ParentSwitchOffReachesChildrenAndDisabledComponentSkipsUpdates) {
    GameObject& parent = engine->CreateObject("parent");
    parent.SetActive(false);
    GameObject& child = engine->CreateObject("child");
    child.SetActive(false);
    child.transform.SetParent(&parent.transform);
    Recorder& r = AddRecorder(child, journal, "c");
    child.SetActive(true);
    EXPECT_FALSE(child.ActiveInHierarchy());
    EXPECT_TRUE(journal.entries.empty());
    parent.SetActive(true);
    EXPECT_TRUE(child.ActiveInHierarchy());
    EXPECT_EQ(journal.Count("c:Awake"), 1);

    Frames(1);
    r.SetEnabled(false);
    EXPECT_EQ(journal.Count("c:OnDisable"), 1);
    Frames(2);
    EXPECT_EQ(journal.Count("c:Update"), 1);
    r.SetEnabled(true);
    parent.SetActive(false);
    EXPECT_EQ(journal.Count("c:OnDisable"), 2);
    Frames(2);
    EXPECT_EQ(journal.Count("c:Update"), 1);
}

TEST_F(LifecycleTest, ErrorInAStepIsLoggedAndTheFrameGoesOn) {
    struct Thrower : Component {
        void Update() override { throw std::runtime_error("boom"); }
    };
    engine->CreateObject("bad").AddComponent<Thrower>();
    AddRecorder(engine->CreateObject("good"), journal, "g");
    Frames(2);
    EXPECT_EQ(journal.Count("g:Update"), 2);
    EXPECT_EQ(log.Count(LogLevel::Error, "Thrower.Update on 'bad': boom"), 2);
}

TEST_F(LifecycleTest, OnlyOverriddenStepsPutAComponentOnTheFrameLists) {
    struct LateOnly : Component {
        int late = 0;
        void LateUpdate() override { ++late; }
    };
    auto& c = engine->CreateObject("x").AddComponent<LateOnly>();
    Frames(3);
    EXPECT_EQ(c.late, 3);
}

// Which components ran Update in the journal's frames, in the order they ran.
std::vector<std::string> Updated(const Journal& journal) {
    std::vector<std::string> ids;
    for (const std::string& entry : journal.entries)
        if (entry.ends_with(":Update")) ids.push_back(entry.substr(0, entry.size() - 7));
    return ids;
}

// The frame lists carry each component's running state and drop removed ones in batches; through
// removals, switching off and on, and additions, a frame runs exactly the components that should
// run, in creation order.
TEST_F(LifecycleTest, AFrameRunsTheRunningComponentsInCreationOrderThroughRemovals) {
    std::vector<GameObject*> objects;
    std::vector<Recorder*> recorders;
    for (int i = 0; i < 12; ++i) {
        objects.push_back(&engine->CreateObject("o" + std::to_string(i)));
        recorders.push_back(&AddRecorder(*objects.back(), journal, std::to_string(i)));
    }
    Frames(1);
    for (const int i : {0, 1, 3, 5, 7, 9, 11}) Destroy(*objects[static_cast<std::size_t>(i)]);  // more than half
    recorders[4]->SetEnabled(false);
    Frames(1);
    journal.entries.clear();
    Frames(1);
    EXPECT_EQ(Updated(journal), (std::vector<std::string>{"2", "6", "8", "10"}));

    recorders[4]->SetEnabled(true);
    objects[6]->SetActive(false);
    AddRecorder(engine->CreateObject("o12"), journal, "12");
    Destroy(*objects[8]);
    journal.entries.clear();
    Frames(2);
    EXPECT_EQ(Updated(journal), (std::vector<std::string>{"2", "4", "8", "10", "12", "2", "4", "10", "12"}));
}

// A step that switches off a component later in the same pass keeps it from running in that
// pass; one that destroys it does not (it is removed at the end of the frame).
TEST_F(LifecycleTest, WhatAnEarlierUpdateDoesToALaterComponentCountsInTheSamePass) {
    struct Meddler : Component {
        Component* target = nullptr;
        bool destroy = false;
        void Update() override {
            if (!target) return;
            if (destroy)
                Destroy(*target);
            else
                target->SetEnabled(false);
            target = nullptr;
        }
    };
    Meddler& disabler = engine->CreateObject("disabler").AddComponent<Meddler>();
    Meddler& destroyer = engine->CreateObject("destroyer").AddComponent<Meddler>();
    Recorder& switchedOff = AddRecorder(engine->CreateObject("a"), journal, "a");
    AddRecorder(engine->CreateObject("b"), journal, "b");
    Frames(1);
    journal.entries.clear();
    disabler.target = &switchedOff;
    destroyer.target = engine->FindObject("b")->GetComponent<Recorder>();
    destroyer.destroy = true;
    Frames(2);
    EXPECT_EQ(Updated(journal), (std::vector<std::string>{"b"}));
    EXPECT_EQ(journal.Count("b:OnDestroy"), 1);
}

}  // namespace
}  // namespace hh::test
