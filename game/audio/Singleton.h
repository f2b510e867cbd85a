#pragma once

#include <mutex>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace hh {

// Single-instance base for a component type T: Instance() finds the live T in the loaded scenes
// or creates one that survives scene loads. Once the instance is destroyed (at quit) it answers
// nothing for the rest of the run rather than bringing a manager back to life during tear-down.
template <class T>
class Singleton : public Component {
public:
    bool DontDestroy = false;

    static T* Instance();

    void OnDestroy() override { applicationIsQuitting = QuitMark{gameObject().engine().RunId()}; }

private:
    // "Quitting" belongs to the run of the engine that destroyed the instance: a later engine in
    // the same process (tests, a restarted game loop) starts afresh.
    struct QuitMark {
        std::uint64_t runId = 0;
        bool ForCurrentRun() const {
            const Engine* engine = Engine::CurrentOrNull();
            return runId != 0 && engine && engine->RunId() == runId;
        }
    };

    static inline Ref<T> _instance;
    static inline std::mutex _lock;
    static inline QuitMark applicationIsQuitting;
};

template <class T>
T* Singleton<T>::Instance() {
    const std::string typeName = TypeNameOf<T>();
    if (applicationIsQuitting.ForCurrentRun()) {
        Debug::LogWarning("[Singleton] Instance '" + typeName +
                          "' already destroyed on application quit. Won't create again - returning null.");
        return nullptr;
    }
    std::lock_guard<std::mutex> guard(_lock);
    if (_instance) return _instance.Get();

    Engine& engine = Engine::Current();
    _instance = engine.FindObjectOfType<T>();
    if (engine.FindObjectsOfType<T>().size() > 1) {
        Debug::LogError(
            "[Singleton] Something went really wrong  - there should never be more than 1 singleton! Reopening the "
            "scene might fix it.");
        return _instance.Get();
    }
    if (!_instance) {
        GameObject& singleton = engine.CreateObject("");
        _instance = &singleton.AddComponent<T>();
        singleton.name = "(singleton) " + typeName;
        DontDestroyOnLoad(singleton);
        Debug::Log("[Singleton] An instance of " + typeName + " is needed in the scene, so '" + singleton.name +
                   " (GameObject)' was created with DontDestroyOnLoad.");
    } else {
        Debug::Log("[Singleton] Using instance already created: " + _instance->gameObject().name);
    }
    return _instance.Get();
}

}  // namespace hh
