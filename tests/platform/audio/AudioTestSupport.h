#pragma once

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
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

// The tone of Tone(seconds) written as a 16-bit mono WAV file; false when the file cannot be written.
inline bool WriteToneWav(const std::filesystem::path& path, double seconds) {
    const AudioClipPtr tone = Tone(seconds);
    const std::vector<std::int16_t>& pcm = tone->Pcm();
    const auto bytes = static_cast<std::uint32_t>(pcm.size() * 2);
    std::ofstream out(path, std::ios::binary);
    const auto u32 = [&out](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    const auto u16 = [&out](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    u32(36 + bytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(44100);
    u32(44100 * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(bytes);
    out.write(reinterpret_cast<const char*>(pcm.data()), static_cast<std::streamsize>(bytes));
    return static_cast<bool>(out);
}

}  // namespace hh::test
