#pragma once

namespace hh {

// The state of a background scene load, shared between the loader and whoever asked for it.
class AsyncOperation {
public:
    // 0 when asked, rising with each slice built to 0.9 once the scene is built (and, in a windowed
    // game, the services' work ahead for it done) and waiting to be switched in, 1 when it is active.
    float Progress() const { return progress_; }
    bool IsDone() const { return done_; }

private:
    friend class SceneLoader;
    float progress_ = 0.0f;
    bool done_ = false;
};

}  // namespace hh
