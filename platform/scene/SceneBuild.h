#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <utility>

namespace hh {

class Scene;

// What a scene built in slices says at the end of each slice: how much of the build is done (0 to
// 1), and whether the scene's fixed world — every solid collider that does not move — is complete,
// so that what needs only that (the navmesh bake) can start while the rest is built.
struct SceneSlice {
    float progress = 0.0f;
    bool worldComplete = false;
};

// A scene built in slices, one per frame, so that a loading screen keeps drawing and its bar moves:
// a coroutine that builds part of the scene, then `co_yield`s a SceneSlice and is resumed for the
// next part. It runs nothing until the first Step, and stops for good when destroyed.
//
//   SceneBuild BuildLevel(Scene& scene) {
//       PlaceHouse(scene);
//       co_yield SceneSlice{.progress = 0.5f, .worldComplete = true};
//       PlaceInterface(scene);
//   }
class SceneBuild {
public:
    struct promise_type {
        SceneSlice slice;
        std::exception_ptr error;

        SceneBuild get_return_object() { return SceneBuild(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        std::suspend_always yield_value(SceneSlice next) noexcept {
            slice = next;
            return {};
        }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    SceneBuild() = default;
    SceneBuild(SceneBuild&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    SceneBuild& operator=(SceneBuild&& other) noexcept {
        if (this != &other) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    SceneBuild(const SceneBuild&) = delete;
    SceneBuild& operator=(const SceneBuild&) = delete;
    ~SceneBuild() {
        if (handle_) handle_.destroy();
    }

    // Builds the next slice; false once the build has ended (then or before). An exception thrown
    // by the build ends it and is thrown from here, once.
    bool Step() {
        if (Done()) return false;
        handle_.resume();
        if (std::exception_ptr error = std::exchange(handle_.promise().error, nullptr)) std::rethrow_exception(error);
        return !handle_.done();
    }
    bool Done() const { return !handle_ || handle_.done(); }
    // What the last slice said; a finished build is wholly done and its world complete.
    SceneSlice Slice() const { return Done() ? SceneSlice{1.0f, true} : handle_.promise().slice; }

private:
    explicit SceneBuild(Handle handle) : handle_(handle) {}
    Handle handle_;
};

// Builds a scene in slices into `scene`.
using SlicedSceneBuilder = std::function<SceneBuild(Scene& scene)>;

}  // namespace hh
