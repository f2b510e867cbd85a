#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/scene/AsyncOperation.h"
#include "platform/scene/SceneRegistry.h"

namespace hh {

class Engine;

// Loads the registered scenes. A load asked for during a frame happens at the end of that frame,
// after the frame's destructions; the new scene's creation steps all run then, and its components
// start on the next frame. An asynchronous load builds the scene at the end of the next frame (a
// scene registered in slices: one slice at the end of each frame) and switches it in one frame
// after the build is done, reporting its progress meanwhile. The services hear when the staged
// scene's fixed world is in place (EngineSystem::OnStagedWorldComplete), so they can work ahead;
// in a windowed game the switch also waits, frame by frame, until none is still working ahead.
class SceneLoader : public EngineSystem {
public:
    SceneLoader(Engine& engine, SceneRegistry registry);

    // False, with an error naming the scene, when there is no such scene; the current one stays.
    bool LoadScene(std::string_view name);
    bool LoadScene(int buildIndex);
    // nullptr, with an error, when there is no such scene.
    std::shared_ptr<const AsyncOperation> LoadSceneAsync(int buildIndex);
    std::shared_ptr<const AsyncOperation> LoadSceneAsync(std::string_view name);

    // Loads at once, outside the frame: for start-up and tests. Like a load by name, it drops any
    // background load.
    bool LoadSceneNow(std::string_view name);

    const SceneRegistry& Registry() const { return registry_; }
    bool LoadPending() const { return pending_.has_value() || !async_.empty(); }

    void OnEndOfFrame() override;

private:
    struct AsyncLoad {
        const SceneRegistry::Entry* entry;
        std::shared_ptr<AsyncOperation> operation;
        Scene* staged = nullptr;
        SceneBuild build;  // a sliced build under way
        bool built = false;
        bool worldAnnounced = false;
    };

    void Load(const SceneRegistry::Entry& entry);
    void DropBackgroundLoads();
    Scene& Build(const SceneRegistry::Entry& entry);
    // Builds the next part of a background load: the whole scene, or its next slice.
    void BuildSome(AsyncLoad& load);
    bool WaitsForWorkAhead(const AsyncLoad& load) const;

    Engine& engine_;
    SceneRegistry registry_;
    std::optional<const SceneRegistry::Entry*> pending_;
    std::vector<AsyncLoad> async_;
};

// The façade game code uses, on the current engine's loader.
class SceneManager {
public:
    static void LoadScene(std::string_view name);
    static void LoadScene(int buildIndex);
    static std::shared_ptr<const AsyncOperation> LoadSceneAsync(int buildIndex);
    static Scene& GetActiveScene();
};

}  // namespace hh
