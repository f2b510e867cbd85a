/*
 * Checks how scenes are staged, activated and unloaded, and how finders and engine services behave
 * around that. A staging scene is filled without running any step; ActivateScene then runs the
 * Awake calls in creation order, and Start waits for the next frame. Activation also unloads the
 * former active scene, except for objects moved to the persistent scene. The last test loads a
 * scene from within the engine's end-of-frame walk.
 */
#include <gtest/gtest.h>

#include "support/EngineFixture.h"

namespace hh::test {
namespace {

// Reads another component of the scene in Start, which is only safe once every Awake has run.
class Registry : public Component {
public:
    // Shared by the whole test program. Being a handle and not a raw pointer, it turns empty once
    // the registry is destroyed.
    static inline Ref<Registry> instance;
    // Must be set before the scene is activated, since Awake writes through it without a null
    // check.
    Journal* journal = nullptr;
    void Awake() override {
        instance = this;
        journal->Add("registry:Awake");
    }
    void Start() override { journal->Add("registry:Start"); }
};

class Reader : public Component {
public:
    Journal* journal = nullptr;
    bool sawRegistry = false;
    void Awake() override { journal->Add("reader:Awake"); }
    void Start() override {
        sawRegistry = static_cast<bool>(Registry::instance);
        journal->Add("reader:Start");
    }
};

class SceneTest : public EngineFixture {
protected:
    // The journal is a member of this class and would be destroyed before the base's engine, so
    // the engine is released first.
    ~SceneTest() override { engine.reset(); }
    Journal journal;
};

TEST_F(SceneTest, EveryCreationStepOfALoadingSceneRunsBeforeAnyFirstFrameStep) {
    Scene& staged = engine->CreateStagingScene("Level", 2);
    // The reader is created first, so only the two-phase start lets it see the registry.
    auto& reader = staged.CreateObject("reader").AddComponent<Reader>();
    reader.journal = &journal;
    auto& registry = staged.CreateObject("registry").AddComponent<Registry>();
    registry.journal = &journal;
    EXPECT_TRUE(journal.entries.empty()) << "nothing runs while a scene is being built";

    engine->ActivateScene(staged);
    EXPECT_EQ(journal.entries, (std::vector<std::string>{"reader:Awake", "registry:Awake"}));
    Frames(1);
    EXPECT_GT(journal.IndexOf("reader:Start"), journal.IndexOf("registry:Awake"));
    EXPECT_TRUE(reader.sawRegistry);
    EXPECT_EQ(&engine->ActiveScene(), &staged);
}

TEST_F(SceneTest, ActivatingASceneUnloadsTheOldOneButKeepsSurvivors) {
    GameObject& doomed = engine->CreateObject("old");
    GameObject& survivor = engine->CreateObject("survivor");
    GameObject& survivorChild = engine->CreateObject("survivor child");
    survivorChild.transform.SetParent(&survivor.transform);
    // Marking the parent is enough: the child goes along with its subtree.
    DontDestroyOnLoad(survivor);
    Ref<GameObject> doomedRef(doomed), survivorRef(survivor), childRef(survivorChild);

    // The old scene is unloaded within this call, so the handles can be checked without stepping a
    // frame.
    engine->ActivateScene(engine->CreateStagingScene("Next", 1));
    EXPECT_FALSE(doomedRef);
    EXPECT_TRUE(survivorRef);
    EXPECT_TRUE(childRef);
    EXPECT_EQ(&survivor.scene(), &engine->PersistentScene());
    EXPECT_EQ(engine->ActiveScene().Name(), "Next");
}

TEST_F(SceneTest, FindersSkipInactiveObjectsUnlessAskedAndSeeAllLoadedScenes) {
    struct Marker : Component {};
    GameObject& a = engine->CreateObject("a");
    a.tag = "Player";
    a.AddComponent<Marker>();
    GameObject& b = engine->CreateObject("b");
    b.AddComponent<Marker>();
    b.SetActive(false);
    DontDestroyOnLoad(a);
    Scene& staged = engine->CreateStagingScene("Staged", 3);
    staged.CreateObject("c").AddComponent<Marker>();

    // Of the three markers, a counts, b is inactive and c is still staged. Asking for inactive
    // ones adds b but not c.
    EXPECT_EQ(engine->FindObjectsOfType<Marker>().size(), 1u) << "staged scenes are not loaded yet";
    EXPECT_EQ(engine->FindObjectsOfType<Marker>(true).size(), 2u);
    EXPECT_EQ(GameObject::Find("a"), &a);
    EXPECT_EQ(GameObject::Find("b"), nullptr);
    EXPECT_EQ(GameObject::FindWithTag("Player"), &a);
    engine->ActivateScene(staged);
    // The two found now are a, which survived, and c, whose scene has become active; b went with
    // the old scene.
    EXPECT_EQ(engine->FindObjectsOfType<Marker>().size(), 2u);
}

}  // namespace
}  // namespace hh::test

namespace hh::test {
namespace {

// A creation step may start a service while the engine is walking its services (a scene loaded at
// the end of a frame whose component starts the tween service, say).
struct Service : EngineSystem {
    int frames = 0;
    void OnEndOfFrame() override { ++frames; }
};

struct ServiceStarter : Component {
    void Awake() override {
        // Adding this many makes the engine's set of services grow while its OnEndOfFrame calls
        // are still going on.
        for (int i = 0; i < 32; ++i) gameObject().engine().AddSystem<Service>();
    }
};

struct EndOfFrameLoader : EngineSystem {
    // Set by the test right after AddSystem; the first end of frame already uses it.
    Engine* engine = nullptr;
    bool done = false;
    void OnEndOfFrame() override {
        if (done) return;
        // Set before the load, so later frames do not load the scene again.
        done = true;
        Scene& next = engine->CreateStagingScene("Next", 1);
        next.CreateObject("starter").AddComponent<ServiceStarter>();
        engine->ActivateScene(next);
    }
};

TEST_F(EngineFixture, ServicesAddedWhileTheEngineWalksItsServicesJoinSafely) {
    engine->AddSystem<EndOfFrameLoader>().engine = engine.get();
    Frames(3);
    Service* first = engine->GetSystem<Service>();
    ASSERT_NE(first, nullptr);
    // The services are added at the end of frame 1 and take part in that same walk, so frames 1, 2
    // and 3 are counted.
    EXPECT_EQ(first->frames, 3) << "a service added during a phase takes part in it";
}

}  // namespace
}  // namespace hh::test
