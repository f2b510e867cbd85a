/*
 * Queues scene loads and carries them out at the end of a frame. LoadScene fills the single
 * pending_ slot and LoadSceneAsync appends to async_; OnEndOfFrame then serves pending_ first, or
 * else moves the oldest background load one step. Build fills a staging scene through the
 * registered builder, and ActivateScene switches it in. The queued entry pointers stay usable
 * because registry_ is owned here and handed out only as const.
 */
#include "platform/scene/SceneLoader.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace hh {
namespace {

void ReportUnknown(std::string_view name) {
    Log::Error("Scene '" + std::string(name) +
               "' couldn't be loaded because it has not been added to the build; the current scene stays");
}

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
    // Leaves pending_ and async_ alone, so requests already queued still run at the next end of
    // frame.
    Load(*entry);
    return true;
}

Scene& SceneLoader::Build(const SceneRegistry::Entry& entry) {
    Scene& staged = engine_.CreateStagingScene(entry.name, entry.buildIndex);
    if (entry.builder) {
        try {
            entry.builder(staged);
        } catch (const std::exception& e) {
            // A half-built scene still loads: what was made is kept, and the log says what broke.
            Log::Error("Building scene '" + entry.name + "' failed: " + e.what());
        }
    }
    return staged;
}

void SceneLoader::Load(const SceneRegistry::Entry& entry) {
    Scene& staged = Build(entry);
    engine_.ActivateScene(staged);
    Log::Info("Scene '" + entry.name + "' loaded");
}

void SceneLoader::OnEndOfFrame() {
    if (pending_) {
        const SceneRegistry::Entry* entry = *pending_;
        // Cleared before Load runs the builder, so a load that the builder asks for is kept for
        // the next end of frame.
        pending_.reset();
        // A direct load replaces whatever was loading in the background.
        for (AsyncLoad& load : async_) {
            if (load.staged) engine_.DiscardStagingScene(*load.staged);
            // Dropped operations are marked done too, so code polling IsDone doesn't wait forever.
            load.operation->done_ = true;
            load.operation->progress_ = 1.0f;
        }
        async_.clear();
        Load(*entry);
        return;
    }
    if (async_.empty()) return;
    // Background loads go one at a time, in the order asked: one call builds, the next activates,
    // so two queued loads take four calls.
    AsyncLoad& load = async_.front();
    if (!load.staged) {
        load.staged = &Build(*load.entry);
        load.operation->progress_ = 0.9f;
        return;
    }
    engine_.ActivateScene(*load.staged);
    Log::Info("Scene '" + load.entry->name + "' loaded");
    load.operation->progress_ = 1.0f;
    load.operation->done_ = true;
    // Erased last because load refers to this element.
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
