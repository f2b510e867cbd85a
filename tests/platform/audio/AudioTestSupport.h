#pragma once

#include <cmath>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace hh::test {

inline constexpr int kFramesPerSecond = 60;  // the headless engine's default frame

inline int FramesFor(double seconds) { return static_cast<int>(std::lround(seconds * kFramesPerSecond)); }

// A mono 440 Hz sine at 44.1 kHz, loud enough to show on the mixer's output.
inline AudioClipPtr Tone(double seconds, std::string name = "tone") {
    constexpr int kRate = 44100;
    std::vector<float> samples(static_cast<std::size_t>(std::lround(seconds * kRate)));
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] =
            0.5f * static_cast<float>(std::sin(2.0 * 3.14159265358979 * 440.0 * static_cast<double>(i) / kRate));
    return AudioClip::FromSamples(std::move(name), 1, kRate, std::move(samples));
}

}  // namespace hh::test
