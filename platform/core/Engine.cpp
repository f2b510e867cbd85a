/*
 * Runs the game world one frame at a time and decides when components awake, run and die. Step
 * moves the clock, takes components through starts, fixed steps, updates and drawing with the
 * systems called in between, and at the end removes what was marked for destruction. A component
 * enters through Awaken, which lists it for its per-frame steps and its Start, and leaves through
 * Remove; RefreshEnabled keeps its frame entries in line with its state. Steps may create, disable
 * or destroy things while a loop runs, so many loops work by index or on copies.
 */
#include "platform/core/Engine.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <exception>
#include <unordered_set>

#include "platform/core/Log.h"
#include "platform/core/Random.h"

namespace hh {
namespace {

Engine* g_current = nullptr;

constexpr double kTimeEpsilon = 1e-9;

std::uint64_t NextRunId() {
    static std::uint64_t next = 1;
    return next++;
}

void LogStepError(const Component& component, const char* step, const char* what) {
    Log::Error(std::string("Exception in ") + component.TypeName() + "." + step + " on '" +
               component.gameObject().name + "': " + what);
}

}  // namespace

Engine::Engine(EngineConfig config) : config_(config), runId_(NextRunId()), tasks_(clock_) {
    if (g_current) Log::Warning("A second engine was created; the newest one is now current");
    g_current = this;
    Random::InitState(config_.seed);
    scenes_.push_back(std::make_unique<Scene>(*this, "DontDestroyOnLoad", -1, true));
    persistent_ = scenes_.back().get();
    scenes_.push_back(std::make_unique<Scene>(*this, "Untitled", -1, true));
    active_ = scenes_.back().get();
    // The lambda holds this engine's address, so the destructor must clear the clock before the
    // engine is gone.
    Log::SetClock([this](double& gameTime, std::int64_t& frame) {
        gameTime = clock_.gameTime;
        frame = clock_.frameCount;
    });
}

Engine::~Engine() {
    unloading_ = true;
    // Services hear that every scene goes, so they can tell tear-down from play.
    for (const auto& scene : scenes_)
        ForEachSystem([&](EngineSystem& system) { system.OnSceneUnloading(*scene); });
    std::vector<GameObject*> everything;
    for (const auto& object : objects_) everything.push_back(object.get());
    // The last steps run while the services still exist, since OnDisable and OnDestroy may use
    // them; the systems go only afterwards.
    Remove(std::move(everything), {});
    calls_.Clear();
    tasks_.Clear();
    while (!systems_.empty()) systems_.pop_back();  // last added goes first
    objects_.clear();
    Log::SetClock(nullptr);
    if (g_current == this) g_current = nullptr;
}

Engine& Engine::Current() {
    if (!g_current) throw std::logic_error("no engine is running");
    return *g_current;
}

Engine* Engine::CurrentOrNull() { return g_current; }

void Engine::SafeCall(Component& component, const char* step, const std::function<void()>& call) {
    try {
        call();
    } catch (const std::exception& e) {
        LogStepError(component, step, e.what());
    } catch (...) {
        LogStepError(component, step, "unknown error");
    }
}

void Engine::SetTimeScale(double scale) {
    if (!std::isfinite(scale) || scale < 0.0) {
        Log::Warning("Time scale must be 0 or more; keeping " + std::to_string(clock_.timeScale));
        return;
    }
    clock_.timeScale = std::min(scale, 100.0);
}

// Systems may be added while a phase runs (a creation step that starts a service): they are
// appended and take part in the phase that added them; indices stay valid where iterators would not.
template <class Visit>
void Engine::ForEachSystem(Visit&& visit) {
    for (std::size_t i = 0; i < systems_.size(); ++i) visit(*systems_[i]);
}

// ---- objects and scenes ----------------------------------------------------------------------

GameObject& Engine::CreateObject(std::string name, Scene* scene) {
    objects_.push_back(std::make_unique<GameObject>(*this, scene ? *scene : *active_, std::move(name)));
    return *objects_.back();
}

// While the scene is not loaded, CanAwaken refuses its components and the finders skip its
// objects, so a world can be built over several frames without its components running.
Scene& Engine::CreateStagingScene(std::string name, int buildIndex) {
    scenes_.push_back(std::make_unique<Scene>(*this, std::move(name), buildIndex, false));
    return *scenes_.back();
}

// A loaded scene is left alone. Otherwise the scene itself is destroyed, so the caller must drop
// its reference; components that never awoke get no OnDestroy from Remove.
void Engine::DiscardStagingScene(Scene& staged) {
    if (staged.loaded_) return;
    Remove(ObjectsOf(staged), {});
    std::erase_if(scenes_, [&](const auto& s) { return s.get() == &staged; });
}

void Engine::AnnounceStagedWorld(Scene& staged) {
    if (staged.loaded_) return;
    ForEachSystem([&](EngineSystem& system) { system.OnStagedWorldComplete(staged); });
}

bool Engine::WorkingAheadFor(const Scene& staged) const {
    for (const auto& system : systems_)
        if (system->WorkingAheadFor(staged)) return true;
    return false;
}

// Systems hear of it first, while the scene's objects still exist. Objects moved to the persistent
// scene no longer belong to it and stay. The reference is dead afterwards.
void Engine::UnloadScene(Scene& scene) {
    ForEachSystem([&](EngineSystem& system) { system.OnSceneUnloading(scene); });
    Remove(ObjectsOf(scene), {});
    scene.loaded_ = false;
    std::erase_if(scenes_, [&](const auto& s) { return s.get() == &scene; });
}

// The old scene goes completely, last steps included, before the new one awakes. loaded_ must be
// set before the loop, or CanAwaken would refuse each component.
void Engine::ActivateScene(Scene& staged) {
    if (staged.loaded_) return;
    if (active_) UnloadScene(*active_);
    staged.loaded_ = true;
    active_ = &staged;
    clock_.levelLoadTime = clock_.gameTime;
    // Every creation step of the scene runs here, before any of its components' first frame.
    for (GameObject* object : ObjectsOf(staged)) {
        if (object->removing_ || !object->activeInHierarchy_) continue;
        // By index, since an Awake may add components to the same object; they are reached too,
        // and Awaken skips those already awake.
        for (std::size_t i = 0; i < object->components_.size(); ++i) Awaken(*object->components_[i]);
    }
    ForEachSystem([&](EngineSystem& system) { system.OnSceneLoaded(staged); });
}

std::vector<GameObject*> Engine::ObjectsOf(const Scene& scene) const {
    std::vector<GameObject*> found;
    for (const auto& object : objects_)
        if (object->scene_ == &scene && !object->removing_) found.push_back(object.get());
    return found;
}

// Objects are kept in creation order, so among several with one name the oldest wins. Inactive,
// dying and staged objects are not found.
GameObject* Engine::FindObject(std::string_view name) const {
    for (const auto& object : objects_)
        if (!object->removing_ && object->scene_->IsLoaded() && object->activeInHierarchy_ && object->name == name)
            return object.get();
    return nullptr;
}

std::vector<GameObject*> Engine::FindObjectsWithTag(std::string_view tag) const {
    std::vector<GameObject*> found;
    for (const auto& object : objects_)
        if (!object->removing_ && object->scene_->IsLoaded() && object->activeInHierarchy_ && object->tag == tag)
            found.push_back(object.get());
    return found;
}

// A scene is unloaded by collecting the objects whose scene_ points to it, so changing that
// pointer is enough to survive. The tree is moved from its root, as Remove takes whole subtrees
// and a parent left behind would take its children along.
void Engine::MoveToPersistentScene(GameObject& object) {
    Transform& root = object.transform.Root();
    if (&root != &object.transform)
        Log::Warning("DontDestroyOnLoad of '" + object.name + "' keeps its whole root object '" +
                     root.gameObject().name + "'");
    std::vector<Transform*> stack{&root};
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        t->gameObject().scene_ = persistent_;
        for (Transform* child : t->Children()) stack.push_back(child);
    }
}

// ---- lifecycle --------------------------------------------------------------------------------

bool Engine::CanAwaken(const GameObject& object) const {
    return !object.removing_ && object.activeInHierarchy_ && object.scene_->IsLoaded();
}

void Engine::Register(Component& component) { Awaken(component); }

// The flag is set before Awake so that a nested call ends at once. The component joins the frame
// lists and the pending starts before its Awake, so components awakened inside that Awake come
// after it in both orders. OnEnable waits for the end: an Awake that disables its own component
// gets none.
void Engine::Awaken(Component& component) {
    if (component.awoken_ || component.removing_ || !CanAwaken(*component.owner_)) return;
    component.awoken_ = true;
    for (std::size_t list = 0; list < detail::kFrameListCount; ++list) {
        if (!(component.steps_ & (1u << list))) continue;
        std::vector<FrameEntry>& entries = frameLists_[list].entries;
        component.frameSlots_[list] = static_cast<std::uint32_t>(entries.size());
        entries.push_back({&component});
    }
    pendingStarts_.push_back(&component);
    SafeCall(component, "Awake", [&] { component.Awake(); });
    RefreshEnabled(component);
}

void Engine::AwakenTree(GameObject& object) {
    if (!CanAwaken(object)) return;
    for (std::size_t i = 0; i < object.components_.size(); ++i) Awaken(*object.components_[i]);
    const std::vector<Transform*> children = object.transform.Children();
    for (Transform* child : children) AwakenTree(child->gameObject());
}

// enableCalled_ records which of the two steps came last, so they strictly alternate. It changes
// before the call: if OnEnable disables its own component, the nested call sees true and runs
// OnDisable at once.
void Engine::RefreshEnabled(Component& component) {
    RefreshFrameEntries(component);
    const bool shouldBeEnabled = component.awoken_ && component.enabled_ && !component.removing_ &&
                                 component.owner_->activeInHierarchy_;
    if (shouldBeEnabled && !component.enableCalled_) {
        component.enableCalled_ = true;
        SafeCall(component, "OnEnable", [&] { component.OnEnable(); });
    } else if (!shouldBeEnabled && component.enableCalled_) {
        component.enableCalled_ = false;
        SafeCall(component, "OnDisable", [&] { component.OnDisable(); });
    }
}

// Every change of started, enabled, active or removing passes here, so the entries never lag.
void Engine::RefreshFrameEntries(Component& component) {
    const bool runs = component.started_ && component.enabled_ && !component.removing_ &&
                      component.owner_->activeInHierarchy_;
    for (std::size_t list = 0; list < detail::kFrameListCount; ++list) {
        const std::uint32_t slot = component.frameSlots_[list];
        if (slot == detail::kNoFrameSlot) continue;
        FrameList& frameList = frameLists_[list];
        FrameEntry& entry = frameList.entries[slot];
        entry.runs = runs;
        if (component.removing_ && !entry.gone) {
            entry.gone = true;
            ++frameList.gone;
        }
    }
}

// Keeps the order and the back references: with A, a gone B and C, C moves from slot 2 to 1 and
// its frameSlots_ entry follows. A gone entry's component may already be freed, so its pointer is
// not followed.
void Engine::CompactFrameList(std::size_t list) {
    FrameList& frameList = frameLists_[list];
    std::vector<FrameEntry>& entries = frameList.entries;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].gone) continue;
        if (kept != i) {
            entries[kept] = entries[i];
            entries[kept].component->frameSlots_[list] = static_cast<std::uint32_t>(kept);
        }
        ++kept;
    }
    entries.resize(kept);
    frameList.gone = 0;
}

// Takes only the entries present at the call; components awakened by a Start wait for the next
// call. Disabled or inactive ones stay on the list and are tried again each time.
void Engine::RunStarts() {
    if (pendingStarts_.empty()) return;
    const std::size_t count = pendingStarts_.size();
    std::vector<Component*> waiting;
    for (std::size_t i = 0; i < count && i < pendingStarts_.size(); ++i) {
        Component* c = pendingStarts_[i];
        if (c->removing_ || c->started_) continue;
        if (!c->IsActiveAndEnabled()) {
            waiting.push_back(c);
            continue;
        }
        c->started_ = true;
        RefreshFrameEntries(*c);
        SafeCall(*c, "Start", [c] { c->Start(); });
    }
    const std::size_t visited = std::min(count, pendingStarts_.size());
    waiting.insert(waiting.end(), pendingStarts_.begin() + static_cast<std::ptrdiff_t>(visited), pendingStarts_.end());
    pendingStarts_.swap(waiting);
}

void Engine::RunStep(std::size_t list, void (Component::*step)(), const char* name) {
    // Compacting waits until half the entries are gone, so its cost is shared by many removals:
    // with 10 entries, 4 gone are left in place and 5 start it.
    FrameList& frameList = frameLists_[list];
    // Between passes only, so no pass sees its entries move.
    if (frameList.gone > 0 && frameList.gone * 2 >= frameList.entries.size()) CompactFrameList(list);
    // Components added during the pass are appended; they have not started, so they wait. The
    // entry is read afresh each time, since a step may add components and so move the array.
    const std::size_t count = frameList.entries.size();
    for (std::size_t i = 0; i < count && i < frameList.entries.size(); ++i) {
        const FrameEntry entry = frameList.entries[i];
        if (!entry.runs) continue;
        Component* c = entry.component;
        try {
            (c->*step)();
        } catch (const std::exception& e) {
            LogStepError(*c, name, e.what());
        } catch (...) {
            LogStepError(*c, name, "unknown error");
        }
    }
}

// ---- the frame --------------------------------------------------------------------------------

void Engine::Step() { Step(config_.frameDelta); }

void Engine::Step(double realDelta) {
    if (!std::isfinite(realDelta) || realDelta < 0.0) realDelta = 0.0;
    Clock& c = clock_;
    ++c.frameCount;
    c.realtimeSinceStartup += realDelta;
    // Caps game and unscaled time after a stall, so that one frame does not have to make up for it
    // with a long run of fixed steps; realtimeSinceStartup keeps the full delta.
    const double capped = std::min(realDelta, Clock::kMaximumDelta);
    c.unscaledDeltaTime = capped;
    c.unscaledTime += capped;
    c.frameDeltaTime = capped * c.timeScale;
    c.deltaTime = c.frameDeltaTime;
    c.gameTime += c.deltaTime;
    // A running average: 0.020 before and 0.030 now give 0.016 + 0.006 = 0.022. The first frame
    // has no past, so it takes its own delta.
    c.smoothDeltaTime = c.frameCount == 1 ? c.deltaTime : c.smoothDeltaTime * 0.8 + c.deltaTime * 0.2;

    ForEachSystem([&](EngineSystem& system) { system.OnInput(); });

    RunStarts();
    // Fixed time catches up in whole steps: if game time is 2.5 fixed deltas ahead, two run and
    // the half is left for later frames. A short frame may run none.
    while (c.fixedTime + Clock::kFixedDelta <= c.gameTime + kTimeEpsilon) {
        c.fixedTime += Clock::kFixedDelta;
        c.inFixedStep = true;
        c.deltaTime = Clock::kFixedDelta;
        RunStep(detail::kFixedUpdateList, &Component::FixedUpdate, "FixedUpdate");
        ForEachSystem([&](EngineSystem& system) { system.OnFixedStep(static_cast<float>(Clock::kFixedDelta)); });
        c.inFixedStep = false;
        c.deltaTime = c.frameDeltaTime;
    }

    // A second round for components awakened in the fixed steps, so they get this frame's Update.
    RunStarts();
    RunStep(detail::kUpdateList, &Component::Update, "Update");
    calls_.RunDue(c.gameTime);
    tasks_.ResumeFrame();
    ForEachSystem([&](EngineSystem& system) { system.OnTweens(); });
    ForEachSystem([&](EngineSystem& system) { system.OnAnimation(); });
    ForEachSystem([&](EngineSystem& system) { system.OnNavigation(); });
    ForEachSystem([&](EngineSystem& system) { system.OnAudio(); });
    RunStep(detail::kLateUpdateList, &Component::LateUpdate, "LateUpdate");

    ForEachSystem([&](EngineSystem& system) { system.OnRender(); });
    ForEachSystem([&](EngineSystem& system) { system.OnGuiBegin(); });
    RunStep(detail::kGuiList, &Component::OnGUI, "OnGUI");
    ForEachSystem([&](EngineSystem& system) { system.OnGuiEnd(); });

    tasks_.ResumeEndOfFrame();
    // Timed destroys that are due join the queue just before it is emptied, so they go in this
    // frame. Anything marked earlier in the frame lived until here and was still there for
    // drawing.
    ProcessTimedDestroys();
    ProcessDestroyQueue();
    ForEachSystem([&](EngineSystem& system) { system.OnEndOfFrame(); });
}

void Engine::RunFrames(int frames) {
    for (int i = 0; i < frames && !quitRequested_; ++i) Step();
}

void Engine::RunSeconds(double seconds) {
    // Without the slack, ten frames of 0.1 from 0 add up to just under 1.0, and RunSeconds(1.0)
    // would run an eleventh.
    const double end = clock_.realtimeSinceStartup + seconds - kTimeEpsilon;
    while (clock_.realtimeSinceStartup < end && !quitRequested_) Step();
}

// ---- destruction ------------------------------------------------------------------------------

void Engine::MarkForDestroy(GameObject& object, float delay) {
    if (object.removing_) return;
    if (delay > 0.0f) {
        // Due in game time: at 10.0 a delay of 2 gives 12.0. markedForDestroy_ stays unset, so a
        // later call without delay still removes the object first, and this entry's Ref then reads
        // as empty.
        timedDestroys_.push_back({Ref<GameObject>(object), {}, clock_.gameTime + delay});
        return;
    }
    if (object.markedForDestroy_) return;
    object.markedForDestroy_ = true;
    destroyQueue_.emplace_back(object);
}

void Engine::MarkForDestroy(Component& component, float delay) {
    if (component.removing_) return;
    if (delay > 0.0f) {
        timedDestroys_.push_back({{}, Ref<Component>(component), clock_.gameTime + delay});
        return;
    }
    if (component.markedForDestroy_) return;
    component.markedForDestroy_ = true;
    componentDestroyQueue_.emplace_back(component);
}

void Engine::ProcessTimedDestroys() {
    if (timedDestroys_.empty()) return;
    std::vector<TimedDestroy> due;
    std::erase_if(timedDestroys_, [&](const TimedDestroy& d) {
        if (d.due > clock_.gameTime + kTimeEpsilon) return !d.object && !d.component;
        due.push_back(d);
        return true;
    });
    for (const TimedDestroy& d : due) {
        if (GameObject* object = d.object.Get()) MarkForDestroy(*object, 0.0f);
        if (Component* component = d.component.Get()) MarkForDestroy(*component, 0.0f);
    }
}

void Engine::ProcessDestroyQueue() {
    // OnDestroy steps may destroy more; keep going until nothing is left.
    while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
        std::vector<GameObject*> objects;
        std::vector<Component*> components;
        // The queue is emptied before Remove runs, so marks made by its steps go into a fresh
        // queue for the next round; a handle to something already gone gives null and is skipped.
        for (const Ref<GameObject>& ref : std::exchange(destroyQueue_, {}))
            if (GameObject* object = ref.Get()) objects.push_back(object);
        for (const Ref<Component>& ref : std::exchange(componentDestroyQueue_, {}))
            if (Component* component = ref.Get()) components.push_back(component);
        Remove(std::move(objects), std::move(components));
    }
}

// Works in phases: collect, run the last steps, kill the handles, unlink from survivors, free the
// memory. Each phase covers the whole set before the next, so one component's OnDestroy can still
// reach another that is going too.
void Engine::Remove(std::vector<GameObject*> objects, std::vector<Component*> components) {
    // Whole subtrees go, parents before children.
    std::vector<GameObject*> doomed;
    for (GameObject* root : objects) {
        std::vector<GameObject*> stack{root};
        while (!stack.empty()) {
            GameObject* object = stack.back();
            stack.pop_back();
            if (object->removing_) continue;
            object->removing_ = true;
            doomed.push_back(object);
            for (Transform* child : object->transform.Children()) stack.push_back(&child->gameObject());
        }
    }
    std::vector<Component*> doomedComponents;
    for (GameObject* object : doomed)
        for (const auto& c : object->components_) doomedComponents.push_back(c.get());
    for (Component* c : components)
        if (!c->owner_->removing_) doomedComponents.push_back(c);
    if (doomed.empty() && doomedComponents.empty()) return;
    ComponentsChanged();

    // The components' last steps, while everything they may touch still lives.
    for (Component* c : doomedComponents) {
        if (c->enableCalled_) {
            c->enableCalled_ = false;
            SafeCall(*c, "OnDisable", [c] { c->OnDisable(); });
        }
        // Must be set before RefreshFrameEntries, which marks the entries gone only for a removing
        // component.
        c->removing_ = true;
        RefreshFrameEntries(*c);
        tasks_.StopAllOf(*c);
        if (c->awoken_) SafeCall(*c, "OnDestroy", [c] { c->OnDestroy(); });
    }

    // From here on every handle to them reads as empty.
    for (Component* c : doomedComponents) c->life_->alive = false;
    for (GameObject* object : doomed) object->life_->alive = false;

    for (GameObject* object : doomed) {
        // Only an object whose parent survives has to be unlinked; a doomed parent takes its child
        // list with it.
        Transform* parent = object->transform.parent_;
        if (parent && !parent->gameObject().removing_) std::erase(parent->children_, &object->transform);
    }

    const auto isRemoving = [](const Component* c) { return c->removing_; };
    // The list holds plain pointers, so they must go before the components are freed.
    std::erase_if(pendingStarts_, isRemoving);

    // Components removed alone are freed here through their living owner; those of doomed objects
    // go with objects_ below.
    for (Component* c : components) {
        GameObject* owner = c->owner_;
        if (!owner->removing_)
            std::erase_if(owner->components_, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
    }
    std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) { return o->removing_; });
    // Also after the last steps above, since a finder called in one of them listed these again.
    ComponentsChanged();
}

std::size_t Engine::NextTypeSlot() {
    static std::atomic<std::size_t> next{0};
    return next++;
}

// ---- application ------------------------------------------------------------------------------

void Application::Quit() {
    // Only makes a request, which RunFrames and RunSeconds check between frames, so the current
    // frame is finished; without an engine the call does nothing.
    if (Engine* engine = Engine::CurrentOrNull()) engine->RequestQuit();
}

bool Application::IsHeadless() {
    const Engine* engine = Engine::CurrentOrNull();
    return !engine || engine->Headless();
}

}  // namespace hh
