#pragma once

namespace hh {

class Scene;

// A service that takes part in the frame (physics, navigation, audio, tweens, rendering...). The
// engine calls each hook of every system in the order they were added, at the frame phase named.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;

    virtual void OnInput() {}
    virtual void OnFixedStep(float /*fixedDelta*/) {}  // after FixedUpdate: the physics step and contacts
    virtual void OnTweens() {}
    virtual void OnAnimation() {}
    virtual void OnNavigation() {}
    virtual void OnAudio() {}
    virtual void OnRender() {}
    virtual void OnGuiBegin() {}  // around the components' OnGUI pass
    virtual void OnGuiEnd() {}
    virtual void OnEndOfFrame() {}  // after destruction; pending scene loads happen here
    virtual void OnSceneLoaded(Scene& /*scene*/) {}     // after the scene's creation steps
    // A scene still being built, not loaded, has every solid collider that does not move in place.
    virtual void OnStagedWorldComplete(Scene& /*staged*/) {}
    // Whether this service is still working ahead for `staged` (a bake on a worker thread). A
    // windowed game keeps its loading screen up until no service is.
    virtual bool WorkingAheadFor(const Scene& /*staged*/) const { return false; }
    virtual void OnSceneUnloading(Scene& /*scene*/) {}  // before its objects are removed
};

}  // namespace hh
