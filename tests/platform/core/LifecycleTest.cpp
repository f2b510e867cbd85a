#include <algorithm>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <utility>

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
    // The journal is null until a test sets it, so steps that run inside AddComponent leave no
    // entry.
    void Add(const char* step) {
        if (journal) journal->Add(id + ":" + step);
    }
};

// On an inactive object the fields are set before Awake runs, so the recording is complete. On an
// active one Awake and OnEnable have already passed unrecorded.
Recorder& AddRecorder(GameObject& object, Journal& journal, std::string id) {
    auto& r = object.AddComponent<Recorder>();
    r.journal = &journal;
    r.id = std::move(id);
    return r;
}

// A recorder that has its journal from its construction on, so that its creation steps, which run
// inside AddComponent, are recorded too.
class PresetRecorder : public Recorder {
public:
    static inline Journal* nextJournal = nullptr;
    static inline std::string nextId;

    PresetRecorder() {
        journal = nextJournal;
        id = nextId;
    }
};

// The recorders write into the journal up to their OnDestroy, so the engine must go first.
class LifecycleTest : public EngineFixture {
protected:
    // A derived class's members are destroyed before its base's, so without this reset the journal
    // would be gone while the engine still tears down recorders.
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
    // Two frames before and four here make six updates, while Start stays at one.
    EXPECT_EQ(journal.Count("a:Update"), 6);
}

TEST_F(LifecycleTest, FixedUpdateRunsFiftyTimesPerSecondOfGameTime) {
    GameObject& object = engine->CreateObject("thing");
    object.SetActive(false);
    AddRecorder(object, journal, "a");
    object.SetActive(true);
    // 60 frames make one second, which holds 1 / 0.02 = 50 fixed steps although there are more
    // frames than steps.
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
    // Activation runs both steps at once, without waiting for a frame.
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
    // The child is off while the recorder is added, so its Awake is held back until the journal is
    // attached.
    child.SetActive(false);
    child.transform.SetParent(&parent.transform);
    Recorder& r = AddRecorder(child, journal, "c");
    // The child's own switch is on now, but the inactive parent still keeps it from awakening.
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
    // The component was enabled again just before, so switching the parent off gives a second
    // OnDisable. No frame ran in between, which is why the update count stays at 1.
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
    // The throwing component is not taken off the frame list: it fails again in the second frame
    // and is logged twice.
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

// Components added by a step join the lists (which may grow and move) but wait for their Start
// before the next pass; a pass never runs a component added during it.
TEST_F(LifecycleTest, ComponentsAddedDuringAPassRunFromTheNextFrame) {
    struct Spawner : Component {
        Journal* journal = nullptr;
        int frames = 0;
        void Update() override {
            if (++frames > 2) return;
            PresetRecorder::nextJournal = journal;
            PresetRecorder::nextId = "f" + std::to_string(frames);
            // Enough at once to make every frame list grow past what it had reserved.
            for (int i = 0; i < 1000; ++i) Engine::Current().CreateObject("spawned").AddComponent<PresetRecorder>();
        }
    };
    AddRecorder(engine->CreateObject("before"), journal, "before");
    engine->CreateObject("spawner").AddComponent<Spawner>().journal = &journal;
    AddRecorder(engine->CreateObject("after"), journal, "after");
    Frames(1);
    EXPECT_EQ(journal.Count("f1:Update"), 0);
    EXPECT_EQ(journal.Count("f1:Awake"), 1000) << "the creation step runs at once";
    EXPECT_EQ(journal.Count("after:Update"), 1) << "the pass goes on past the additions";
    journal.entries.clear();
    Frames(1);
    EXPECT_EQ(journal.Count("f1:Start"), 1000);
    EXPECT_EQ(journal.Count("f1:Update"), 1000);
    EXPECT_EQ(journal.Count("f2:Update"), 0);
    EXPECT_LT(journal.IndexOf("f1:Start"), journal.IndexOf("before:Update"));
    Frames(1);
    EXPECT_EQ(journal.Count("f2:Update"), 1000);
}

// A scene unloaded by a step in the middle of a pass: none of its components runs again, not even
// those later in the pass; the survivors run on.
TEST_F(LifecycleTest, ASceneUnloadedInTheMiddleOfAPassRunsNoneOfItsComponentsAgain) {
    struct Loader : Component {
        bool load = false;
        void Update() override {
            if (!std::exchange(load, false)) return;
            Engine& engine = Engine::Current();
            engine.ActivateScene(engine.CreateStagingScene("Next", 1));
        }
    };
    AddRecorder(engine->CreateObject("early"), journal, "early");
    GameObject& keeper = engine->CreateObject("keeper");
    Loader& loader = keeper.AddComponent<Loader>();
    DontDestroyOnLoad(keeper);
    AddRecorder(engine->CreateObject("late"), journal, "late");
    GameObject& survivor = engine->CreateObject("survivor");
    AddRecorder(survivor, journal, "survivor");
    DontDestroyOnLoad(survivor);
    Frames(1);
    journal.entries.clear();
    loader.load = true;
    Frames(1);
    EXPECT_EQ(journal.Count("early:Update"), 1);
    EXPECT_EQ(journal.Count("late:OnDestroy"), 1);
    EXPECT_EQ(journal.Count("late:Update"), 0);
    EXPECT_EQ(journal.Count("survivor:Update"), 1);
    Frames(1);
    EXPECT_EQ(journal.Count("early:Update"), 1);
    EXPECT_EQ(journal.Count("survivor:Update"), 2);
}

// Components of every size, over-aligned ones and ones too big to share blocks included, keep
// their own memory: filling each with its own pattern through removals and reuse leaves every
// other one's pattern whole.
template <std::size_t Bytes, std::size_t Alignment = alignof(std::max_align_t)>
struct alignas(Alignment) Payload : Component {
    unsigned char bytes[Bytes];
    void Fill(unsigned char value) { std::memset(bytes, value, Bytes); }
    bool Holds(unsigned char value) const {
        return std::all_of(std::begin(bytes), std::end(bytes), [&](unsigned char b) { return b == value; });
    }
    bool Aligned() const { return reinterpret_cast<std::uintptr_t>(this) % Alignment == 0; }
};

template <class T>
void ChurnComponents(Engine& engine) {
    std::vector<std::pair<T*, unsigned char>> live;
    unsigned char next = 1;
    for (int round = 0; round < 4; ++round) {
        for (int i = 0; i < 40; ++i) {
            T& c = engine.CreateObject("payload").AddComponent<T>();
            ASSERT_TRUE(c.Aligned());
            c.Fill(next);
            live.emplace_back(&c, next);
            next = static_cast<unsigned char>(next % 250 + 1);
        }
        // Every third one goes, freeing slots among the living for the next round to take.
        for (std::size_t i = 0; i < live.size(); i += 3) Destroy(live[i].first->gameObject());
        engine.Step();
        std::vector<std::pair<T*, unsigned char>> kept;
        for (std::size_t i = 0; i < live.size(); ++i)
            if (i % 3 != 0) kept.push_back(live[i]);
        live.swap(kept);
        for (const auto& [c, value] : live) ASSERT_TRUE(c->Holds(value)) << "round " << round;
    }
}

TEST_F(LifecycleTest, ComponentsOfEverySizeKeepTheirOwnMemoryThroughRemovalsAndReuse) {
    ChurnComponents<Payload<1>>(*engine);
    ChurnComponents<Payload<100>>(*engine);
    ChurnComponents<Payload<400>>(*engine);
    ChurnComponents<Payload<2000>>(*engine);
    ChurnComponents<Payload<24, 64>>(*engine);
}

}  // namespace
}  // namespace hh::test
