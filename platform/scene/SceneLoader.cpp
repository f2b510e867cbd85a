#include "platform/scene/SceneLoader.h"

#include <algorithm>
#include <exception>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace hh {
namespace {

void ReportUnknown(std::string_view name) {
    Log::Error("Scene '" + std::string(name) +
               "' couldn't be loaded because it has not been added to the build; the current scene stays");
}

// A half-built scene still loads: what was made is kept, and the log says what broke.
void ReportBuildFailure(const std::string& scene, const std::exception& e) {
    Log::Error("Building scene '" + scene + "' failed: " + e.what());
}

// A background build reports up to this much; the rest is the switch itself.
constexpr float kBuiltProgress = 0.9f;

}  // namespace

SceneLoader::SceneLoader(Engine& engine, SceneRegistry registry) : engine_(engine), registry_(std::move(registry)) {}

bool SceneLoader::LoadScene(std::string_view name) {
    const SceneRegistry::Entry* entry = registry_.Find(name);
    if (!entry) {
        ReportUnknown(name);
        return false;
    }
    // Nothing is loaded yet; a second request before the end of the frame replaces this one, so
    // the last wins.
    pending_ = entry;
    return true;
}

bool SceneLoader::LoadScene(int buildIndex) {
    const SceneRegistry::Entry* entry = registry_.Find(buildIndex);
    if (!entry) {
        ReportUnknown("build index " + std::to_string(buildIndex));
        return false;
    }
    pending_ = entry;
    return true;
}

std::shared_ptr<const AsyncOperation> SceneLoader::LoadSceneAsync(int buildIndex) {
    const SceneRegistry::Entry* entry = registry_.Find(buildIndex);
    if (!entry) {
        ReportUnknown("build index " + std::to_string(buildIndex));
        return nullptr;
    }
    async_.push_back({entry, std::make_shared<AsyncOperation>()});
    return async_.back().operation;
}

std::shared_ptr<const AsyncOperation> SceneLoader::LoadSceneAsync(std::string_view name) {
    const SceneRegistry::Entry* entry = registry_.Find(name);
    if (!entry) {
        ReportUnknown(name);
        return nullptr;
    }
    async_.push_back({entry, std::make_shared<AsyncOperation>()});
    return async_.back().operation;
}

bool SceneLoader::LoadSceneNow(std::string_view name) {
    const SceneRegistry::Entry* entry = registry_.Find(name);
    if (!entry) {
        ReportUnknown(name);
        return false;
    }
    DropBackgroundLoads();
    Load(*entry);
    return true;
}

// A direct load replaces whatever was loading in the background: its build is never resumed, so a
// half-built scene cannot switch in over the one loaded directly.
void SceneLoader::DropBackgroundLoads() {
    for (AsyncLoad& load : async_) {
        load.build = SceneBuild();
        if (load.staged) engine_.DiscardStagingScene(*load.staged);
        load.operation->done_ = true;
        load.operation->progress_ = 1.0f;
    }
    async_.clear();
}

Scene& SceneLoader::Build(const SceneRegistry::Entry& entry) {
    Scene& staged = engine_.CreateStagingScene(entry.name, entry.buildIndex);
    if (entry.builder) {
        try {
            entry.builder(staged);
        } catch (const std::exception& e) {
            ReportBuildFailure(entry.name, e);
        }
    }
    return staged;
}

void SceneLoader::Load(const SceneRegistry::Entry& entry) {
    Scene& staged = Build(entry);
    engine_.ActivateScene(staged);
    Log::Info("Scene '" + entry.name + "' loaded");
}

void SceneLoader::BuildSome(AsyncLoad& load) {
    const SceneRegistry::Entry& entry = *load.entry;
    if (!entry.sliced) {
        load.staged = &Build(entry);
        load.built = true;
    } else {
        if (!load.staged) {
            load.staged = &engine_.CreateStagingScene(entry.name, entry.buildIndex);
            load.build = entry.sliced(*load.staged);
        }
        try {
            load.built = !load.build.Step();
        } catch (const std::exception& e) {
            ReportBuildFailure(entry.name, e);
            load.built = true;
        }
    }
    const SceneSlice slice = load.built ? SceneSlice{1.0f, true} : load.build.Slice();
    if (slice.worldComplete && !load.worldAnnounced) {
        load.worldAnnounced = true;
        engine_.AnnounceStagedWorld(*load.staged);
    }
    // A build done while a service still works ahead keeps its last slice's progress meanwhile.
    if (!load.built || !WaitsForWorkAhead(load))
        load.operation->progress_ = kBuiltProgress * std::clamp(slice.progress, 0.0f, 1.0f);
    if (load.built) load.build = SceneBuild();
}

// A windowed game keeps drawing its loading screen while a service works ahead (the navmesh
// baking); a headless engine repeats itself frame for frame, so its switch waits in its frame.
bool SceneLoader::WaitsForWorkAhead(const AsyncLoad& load) const {
    return !engine_.Headless() && load.staged && engine_.WorkingAheadFor(*load.staged);
}

void SceneLoader::OnEndOfFrame() {
    if (pending_) {
        const SceneRegistry::Entry* entry = *pending_;
        pending_.reset();
        DropBackgroundLoads();
        Load(*entry);
        return;
    }
    if (async_.empty()) return;
    AsyncLoad& load = async_.front();
    if (!load.built) {
        BuildSome(load);
        return;
    }
    if (WaitsForWorkAhead(load)) return;
    if (load.operation->progress_ < kBuiltProgress) {
        load.operation->progress_ = kBuiltProgress;  // one frame shows the load complete
        return;
    }
    engine_.ActivateScene(*load.staged);
    Log::Info("Scene '" + load.entry->name + "' loaded");
    load.operation->progress_ = 1.0f;
    load.operation->done_ = true;
    async_.erase(async_.begin());
}

namespace {

// Looks the loader up on each call. The result is null, with an error logged, when there is no
// engine or it has no such system, so callers must check it.
SceneLoader* CurrentLoader() {
    Engine* engine = Engine::CurrentOrNull();
    SceneLoader* loader = engine ? engine->GetSystem<SceneLoader>() : nullptr;
    if (!loader) Log::Error("No scene loader is running");
    return loader;
}

}  // namespace

void SceneManager::LoadScene(std::string_view name) {
    if (SceneLoader* loader = CurrentLoader()) loader->LoadScene(name);
}

void SceneManager::LoadScene(int buildIndex) {
    if (SceneLoader* loader = CurrentLoader()) loader->LoadScene(buildIndex);
}

std::shared_ptr<const AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
    SceneLoader* loader = CurrentLoader();
    return loader ? loader->LoadSceneAsync(buildIndex) : nullptr;
}

Scene& SceneManager::GetActiveScene() { return Engine::Current().ActiveScene(); }

}  // namespace hh
