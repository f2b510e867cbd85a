/*
 * Answers questions about time from the Clock of the current engine, narrowing its doubles to
 * float on the way out. The clock is looked up again on each call and nothing is kept here, so a
 * reading follows whichever engine is current. SetTimeScale is the one writer, and it goes through
 * the engine.
 */
#include "platform/core/Time.h"

#include "platform/core/Engine.h"

namespace hh {
namespace {

const Clock* CurrentClock() {
    const Engine* engine = Engine::CurrentOrNull();
    return engine ? &engine->GetClock() : nullptr;
}

}  // namespace

// Inside a fixed step this answers with that step's time instead of the frame's.
float Time::GameTime() {
    const Clock* c = CurrentClock();
    if (!c) return 0.0f;
    return static_cast<float>(c->inFixedStep ? c->fixedTime : c->gameTime);
}

float Time::DeltaTime() {
    const Clock* c = CurrentClock();
    return c ? static_cast<float>(c->deltaTime) : 0.0f;
}

float Time::UnscaledDeltaTime() {
    const Clock* c = CurrentClock();
    return c ? static_cast<float>(c->unscaledDeltaTime) : 0.0f;
}

float Time::UnscaledTime() {
    const Clock* c = CurrentClock();
    return c ? static_cast<float>(c->unscaledTime) : 0.0f;
}

float Time::SmoothDeltaTime() {
    const Clock* c = CurrentClock();
    return c ? static_cast<float>(c->smoothDeltaTime) : 0.0f;
}

float Time::TimeScale() {
    const Clock* c = CurrentClock();
    return c ? static_cast<float>(c->timeScale) : 1.0f;
}

void Time::SetTimeScale(float scale) {
    if (Engine* engine = Engine::CurrentOrNull()) engine->SetTimeScale(scale);
}

float Time::RealtimeSinceStartup() {
    const Clock* c = CurrentClock();
    return c ? static_cast<float>(c->realtimeSinceStartup) : 0.0f;
}

float Time::TimeSinceLevelLoad() {
    const Clock* c = CurrentClock();
    return c ? static_cast<float>(c->gameTime - c->levelLoadTime) : 0.0f;
}

float Time::FixedDeltaTime() { return static_cast<float>(Clock::kFixedDelta); }

float Time::FixedTime() {
    const Clock* c = CurrentClock();
    return c ? static_cast<float>(c->fixedTime) : 0.0f;
}

std::int64_t Time::FrameCount() {
    const Clock* c = CurrentClock();
    return c ? c->frameCount : 0;
}

}  // namespace hh
