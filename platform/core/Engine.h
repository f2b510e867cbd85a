#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/DelayedCalls.h"
#include "platform/core/EngineSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/TaskScheduler.h"
#include "platform/core/Time.h"

namespace hh {

struct EngineConfig {
    bool headless = true;
    double frameDelta = 1.0 / 60.0;  // the fixed real delta of one headless frame
    std::uint32_t seed = 1;
};

// Owns the scenes, their objects, the clocks, the tasks and delayed calls, and runs the frame:
//
//   input → fixed steps (FixedUpdate, physics, contacts) → Start of new components → Update →
//   due delayed calls → task resumptions → tweens → animation, navigation, audio → LateUpdate →
//   render and GUI → end-of-frame tasks → destruction of marked objects → a pending scene load
//
// Components not yet started also get their Start before the frame's first fixed step, so no
// FixedUpdate runs ahead of Start. One engine exists at a time; Engine::Current() reaches it.
class Engine {
public:
    explicit Engine(EngineConfig config = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static Engine* CurrentOrNull();

    const EngineConfig& Config() const { return config_; }
    // Distinct for every engine of the process, so per-run state can tell one run from the next.
    std::uint64_t RunId() const { return runId_; }
    bool Headless() const { return config_.headless; }

    // One frame. Without an argument the real delta is the configured frame delta.
    void Step();
    void Step(double realDelta);
    void RunFrames(int frames);
    // Steps until that much real (unscaled) time has passed.
    void RunSeconds(double seconds);

    const Clock& GetClock() const { return clock_; }
    void SetTimeScale(double scale);

    // Scenes. The active scene holds new objects; the persistent one holds those that survive loads.
    Scene& ActiveScene() { return *active_; }
    Scene& PersistentScene() { return *persistent_; }
    const Scene& PersistentScene() const { return *persistent_; }
    // A scene to build into: its objects wait for their creation steps until ActivateScene.
    Scene& CreateStagingScene(std::string name, int buildIndex);
    // Unloads the active scene, makes `staged` the active one and runs its creation steps.
    void ActivateScene(Scene& staged);
    // Drops a staged scene that will not be activated.
    void DiscardStagingScene(Scene& staged);
    // Tells the services that `staged` has its fixed world in place (OnStagedWorldComplete).
    void AnnounceStagedWorld(Scene& staged);
    // Whether any service is still working ahead for `staged` (EngineSystem::WorkingAheadFor).
    bool WorkingAheadFor(const Scene& staged) const;

    GameObject& CreateObject(std::string name, Scene* scene = nullptr);

    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
    GameObject* FindObject(std::string_view name) const;
    std::vector<GameObject*> FindObjectsWithTag(std::string_view tag) const;
    std::vector<GameObject*> ObjectsOf(const Scene& scene) const;
    std::size_t ObjectCount() const { return objects_.size(); }
    // Counts the comings and goings of components (objects' included), so a component that keeps a
    // list of others can tell when to make it again.
    std::uint64_t ComponentsVersion() const { return componentsVersion_; }

    void MarkForDestroy(GameObject& object, float delay);
    void MarkForDestroy(Component& component, float delay);
    void MoveToPersistentScene(GameObject& object);

    template <class T, class... Args>
    T& AddSystem(Args&&... args);
    template <class T>
    T* GetSystem() const;

    TaskScheduler& Tasks() { return tasks_; }
    DelayedCalls& Calls() { return calls_; }

    void RequestQuit() { quitRequested_ = true; }
    bool QuitRequested() const { return quitRequested_; }

    // Runs a lifecycle step, logging whatever it throws instead of letting it escape.
    static void SafeCall(Component& component, const char* step, const std::function<void()>& call);

private:
    friend class GameObject;
    friend class Component;

    // Lifecycle bookkeeping, called by GameObject and Component.
    void Register(Component& component);
    void Awaken(Component& component);
    void AwakenTree(GameObject& object);
    void RefreshEnabled(Component& component);
    bool CanAwaken(const GameObject& object) const;

    void RunStarts();
    void RunStep(std::size_t list, void (Component::*step)(), const char* name);
    void ProcessTimedDestroys();
    void ProcessDestroyQueue();
    void Remove(std::vector<GameObject*> objects, std::vector<Component*> components);
    void UnloadScene(Scene& scene);
    template <class Visit>
    void ForEachSystem(Visit&& visit);

    EngineConfig config_;
    std::uint64_t runId_;
    Clock clock_;
    TaskScheduler tasks_;
    DelayedCalls calls_;

    std::vector<std::unique_ptr<Scene>> scenes_;
    Scene* persistent_ = nullptr;
    Scene* active_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> objects_;  // creation order, all scenes

    // The finders walk, per type asked for, the components that are of it, in creation order: the
    // list is made again only after components have come or gone, instead of every component of
    // every object being cast on every call. Whether each one is found (active, loaded, not being
    // removed) is still asked at the call.
    struct TypeMember {
        const Component* component;
        void* cast;  // the component as the type asked for
    };
    struct TypeMembers {
        std::uint64_t version = 0;
        std::vector<TypeMember> members;
    };
    static std::size_t NextTypeSlot();
    template <class T>
    static std::size_t TypeSlot() {
        static const std::size_t slot = NextTypeSlot();
        return slot;
    }
    template <class T>
    const std::vector<TypeMember>& MembersOf() const;
    bool Findable(const Component& component, bool includeInactive) const {
        const GameObject& owner = *component.owner_;
        return !component.removing_ && !owner.removing_ && owner.scene_->IsLoaded() &&
               (includeInactive || owner.activeInHierarchy_);
    }
    void ComponentsChanged() { ++componentsVersion_; }

    mutable std::vector<TypeMembers> typeMembers_;
    std::uint64_t componentsVersion_ = 1;

    // The frame lists: per step, the components whose class overrides it, in creation order. Each
    // entry carries whether its component runs (started, enabled, active, not being removed), so a
    // frame walks one contiguous array and touches only the components that run. A removed
    // component's entry is marked gone and the list is compacted once half of it is gone.
    struct FrameEntry {
        Component* component;
        bool runs = false;
        bool gone = false;
    };
    struct FrameList {
        std::vector<FrameEntry> entries;
        std::size_t gone = 0;
    };
    void RefreshFrameEntries(Component& component);
    void CompactFrameList(std::size_t list);

    FrameList frameLists_[detail::kFrameListCount];
    std::vector<Component*> pendingStarts_;

    struct TimedDestroy {
        Ref<GameObject> object;
        Ref<Component> component;
        double due;
    };
    std::vector<TimedDestroy> timedDestroys_;
    std::vector<Ref<GameObject>> destroyQueue_;
    std::vector<Ref<Component>> componentDestroyQueue_;

    std::vector<std::unique_ptr<EngineSystem>> systems_;
    bool quitRequested_ = false;
    bool unloading_ = false;
};

template <class T>
const std::vector<Engine::TypeMember>& Engine::MembersOf() const {
    const std::size_t slot = TypeSlot<T>();
    if (slot >= typeMembers_.size()) typeMembers_.resize(slot + 1);
    TypeMembers& entry = typeMembers_[slot];
    if (entry.version != componentsVersion_) {
        entry.version = componentsVersion_;
        entry.members.clear();
        for (const auto& object : objects_)
            for (const auto& c : object->components_)
                if (T* cast = dynamic_cast<T*>(c.get())) entry.members.push_back({c.get(), cast});
    }
    return entry.members;
}

template <class T>
T* Engine::FindObjectOfType(bool includeInactive) const {
    for (const TypeMember& member : MembersOf<T>())
        if (Findable(*member.component, includeInactive)) return static_cast<T*>(member.cast);
    return nullptr;
}

template <class T>
std::vector<T*> Engine::FindObjectsOfType(bool includeInactive) const {
    std::vector<T*> found;
    for (const TypeMember& member : MembersOf<T>())
        if (Findable(*member.component, includeInactive)) found.push_back(static_cast<T*>(member.cast));
    return found;
}

template <class T, class... Args>
T& Engine::AddSystem(Args&&... args) {
    auto system = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *system;
    systems_.push_back(std::move(system));
    return ref;
}

template <class T>
T* Engine::GetSystem() const {
    for (const auto& system : systems_)
        if (T* found = dynamic_cast<T*>(system.get())) return found;
    return nullptr;
}

// Façades for game code, on the current engine.
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    return Engine::Current().FindObjectOfType<T>(includeInactive);
}

template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    return Engine::Current().FindObjectsOfType<T>(includeInactive);
}

class Application {
public:
    static void Quit();
    static bool IsHeadless();
};

}  // namespace hh
