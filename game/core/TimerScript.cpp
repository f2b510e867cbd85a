/*
 * One coroutine tick at a time drives the countdown. Update starts Wait when clock is clear, and
 * Wait clears it a second later only if the gauge still has charge, so ticks cannot overlap. The
 * level fails on an empty gauge, not on timeLeft itself.
 */
#include "game/core/TimerScript.h"

#include <cmath>
#include <cstdio>
#include <limits>

#include "game/core/UiManager.h"

namespace hh {

void TimerScript::Awake() { Instance = this; }

void TimerScript::Start() { RecomputeStep(); }

void TimerScript::RecomputeStep() {
    // With no time left the step is not finite, and no tick ever starts.
    decrementImgVal = timeLeft > 0.0f ? 1.0f / timeLeft : std::numeric_limits<float>::infinity();
}

void TimerScript::Update() {
    if (!LevelCompleteOrFailed && timeLeft > 0.0f && !clock) {
        clock = true;
        StartTask("Wait", Wait());
    }
}

void TimerScript::DecreaseBattery() {
    if (!BatteryImg) return;
    BatteryImg->SetFillAmount(BatteryImg->FillAmount() - decrementImgVal);
    const float fill = BatteryImg->FillAmount();
    // From a full gauge and 10 seconds the step is 0.1: four ticks leave about 0.6, yellow, and
    // seven about 0.3, red.
    if (fill >= 0.4f && fill <= 0.7f) BatteryImg->color = kYellow;
    if (fill < 0.4f) BatteryImg->color = kRed;
}

void TimerScript::UpdateTimer() {
    mins = std::floor(timeLeft / 60.0f);
    secs = std::floor(std::fmod(timeLeft, 60.0f));
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%02d:%02d", static_cast<int>(mins), static_cast<int>(secs));
    if (text) text->text = buffer;
}

Task TimerScript::Wait() {
    timeLeft -= 1.0f;
    DecreaseBattery();
    // Repeated subtraction can leave a rounding remnant in the gauge. Without this line the check
    // below could see charge left and clear the clock, yet Update starts no tick at zero time, so
    // the level would never fail.
    if (timeLeft <= 0.0f && BatteryImg) BatteryImg->SetFillAmount(0.0f);
    co_await WaitForSeconds(1.0f);
    if (!BatteryImg || BatteryImg->FillAmount() <= 0.0f) {
        UiManager::RaiseLevelFailed();
        co_return;  // the clock stays set: the level fails once
    }
    clock = false;
}

}  // namespace hh
