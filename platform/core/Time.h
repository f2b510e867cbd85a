#pragma once

#include <cstdint>

namespace hh {

// Every clock of one engine. Kept in double precision; the game reads single precision through Time.
struct Clock {
    static constexpr double kFixedDelta = 0.02;      // one physics step of game time
    static constexpr double kMaximumDelta = 1.0 / 3.0;  // a long stall counts as a third of a second

    double gameTime = 0.0;           // advances by deltaTime each frame
    double deltaTime = 0.0;          // min(real delta, kMaximumDelta) * timeScale; kFixedDelta inside fixed steps
    double frameDeltaTime = 0.0;     // this frame's delta outside the fixed steps
    double unscaledDeltaTime = 0.0;  // min(real delta, kMaximumDelta)
    double unscaledTime = 0.0;
    double smoothDeltaTime = 0.0;
    double realtimeSinceStartup = 0.0;  // sum of real deltas; the fixed step's sum when headless
    double levelLoadTime = 0.0;         // game time at which the active scene was loaded
    double fixedTime = 0.0;             // game time of the last fixed step
    double timeScale = 1.0;
    std::int64_t frameCount = 0;
    bool inFixedStep = false;
};

// The façade game code reads. Calls outside a running engine answer 0 (and 1 for the scale).
class Time {
public:
    static float GameTime();
    static float DeltaTime();
    static float UnscaledDeltaTime();
    static float UnscaledTime();
    static float SmoothDeltaTime();
    static float TimeScale();
    static void SetTimeScale(float scale);
    static float RealtimeSinceStartup();
    static float TimeSinceLevelLoad();
    static float FixedDeltaTime();
    static float FixedTime();
    static std::int64_t FrameCount();
};

}  // namespace hh
