/*
 * Builds sounds one sample at a time from seeded noise, phase-driven waveforms, envelopes and a
 * two-pole filter, then reworks whole buffers. The noise generators and the filter keep state
 * between calls, so their samples must be produced in time order; the waveforms and envelopes
 * depend only on their arguments. The buffer steps edit their samples in place, apart from the
 * loop fold, which returns a new buffer. Times are given in seconds and become sample counts
 * through one shared rounding function.
 */
#include "tools/audiogen/Synth.h"

#include <algorithm>
#include <cmath>

namespace hh::audiogen {

// Rounds to the nearest frame, so 0.5 s gives 22050. The result is unsigned, so the time must be
// zero or positive.
std::size_t Frames(double seconds) { return static_cast<std::size_t>(std::lround(seconds * kSampleRate)); }

double NoteHz(double midiNote) { return 440.0 * std::pow(2.0, (midiNote - 69.0) / 12.0); }

Noise::Noise(std::uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 0x2545F4914F6CDD1Dull) {
    // Zero is the one state the shifts can never leave: Uniform would return 0 and Next -1
    // forever.
    if (state_ == 0) state_ = 1;
}

double Noise::Uniform() {
    // xorshift64*: tiny, fast and identical everywhere.
    state_ ^= state_ >> 12;
    state_ ^= state_ << 25;
    state_ ^= state_ >> 27;
    const std::uint64_t out = state_ * 0x2545F4914F6CDD1Dull;
    // The top 53 bits fit a double exactly, and the factor is 2^-53, so the largest result is just
    // under 1.
    return static_cast<double>(out >> 11) * (1.0 / 9007199254740992.0);
}

float Noise::Next() { return static_cast<float>(Uniform() * 2.0 - 1.0); }

float BrownNoise::Next() {
    // The 0.995 leak pulls the level back towards zero, so it cannot wander off. With input within
    // ±1 it stays within 0.06 / 0.005 = 12, which means the output can exceed 1.
    level_ = 0.995f * level_ + 0.06f * white_.Next();
    return level_;
}

float Sine(double phase) { return static_cast<float>(std::sin(2.0 * kPi * phase)); }

float Saw(double phase) {
    const double f = phase - std::floor(phase);
    return static_cast<float>(2.0 * f - 1.0);
}

float Square(double phase) { return (phase - std::floor(phase)) < 0.5 ? 1.0f : -1.0f; }

float Triangle(double phase) {
    const double f = phase - std::floor(phase);
    return static_cast<float>(f < 0.5 ? 4.0 * f - 1.0 : 3.0 - 4.0 * f);
}

float Decay(double t, double timeConstant) { return t < 0 ? 0.0f : static_cast<float>(std::exp(-t / timeConstant)); }

float AttackDecay(double t, double attack, double timeConstant) {
    if (t < 0) return 0.0f;
    // An attack of zero never gets here, so there is no division by zero; the decay then starts at
    // 1 straight away.
    if (t < attack) return static_cast<float>(t / attack);
    return Decay(t - attack, timeConstant);
}

float Window(double t, double start, double rise, double fall, double end) {
    auto smooth = [](double x) {
        x = std::clamp(x, 0.0, 1.0);
        return x * x * (3.0 - 2.0 * x);
    };
    if (t <= start || t >= end) return 0.0f;
    const double up = rise > 0 ? smooth((t - start) / rise) : 1.0;
    const double down = fall > 0 ? smooth((end - t) / fall) : 1.0;
    // Taking the smaller ramp lets rise and fall overlap: with start 0, end 1 and both ramps 1 s
    // long, the peak is 0.5 at the middle.
    return static_cast<float>(std::min(up, down));
}

// Dividing by a0 here spares Process a division per sample. The sample history is left alone, so a
// sweep continues from the running signal.
void Biquad::Set(double b0, double b1, double b2, double a0, double a1, double a2) {
    b0_ = b0 / a0;
    b1_ = b1 / a0;
    b2_ = b2 / a0;
    a1_ = a1 / a0;
    a2_ = a2 / a0;
}

void Biquad::Lowpass(double hz, double q) {
    // The upper limit, 19845 Hz, stays below half the sample rate. Beyond that sin(w) turns
    // negative and the filter would become unstable.
    const double w = 2.0 * kPi * std::clamp(hz, 10.0, kSampleRate * 0.45) / kSampleRate;
    const double alpha = std::sin(w) / (2.0 * q), c = std::cos(w);
    Set((1 - c) / 2, 1 - c, (1 - c) / 2, 1 + alpha, -2 * c, 1 - alpha);
}

void Biquad::Highpass(double hz, double q) {
    const double w = 2.0 * kPi * std::clamp(hz, 10.0, kSampleRate * 0.45) / kSampleRate;
    const double alpha = std::sin(w) / (2.0 * q), c = std::cos(w);
    Set((1 + c) / 2, -(1 + c), (1 + c) / 2, 1 + alpha, -2 * c, 1 - alpha);
}

void Biquad::Bandpass(double hz, double q) {
    // Constant 0 dB peak gain, so sweeping the centre does not pump the level.
    const double w = 2.0 * kPi * std::clamp(hz, 10.0, kSampleRate * 0.45) / kSampleRate;
    const double alpha = std::sin(w) / (2.0 * q), c = std::cos(w);
    Set(alpha, 0, -alpha, 1 + alpha, -2 * c, 1 - alpha);
}

float Biquad::Process(float in) {
    const double out = b0_ * in + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    x2_ = x1_;
    x1_ = in;
    y2_ = y1_;
    y1_ = out;
    return static_cast<float>(out);
}

void Mix(Samples& into, const Samples& from, double atSeconds, float gain) {
    const std::size_t offset = Frames(atSeconds);
    // The target grows to hold a late sound but never shrinks. Overlaps are summed without
    // limiting, so peaks can pass 1.
    if (into.size() < offset + from.size()) into.resize(offset + from.size(), 0.0f);
    for (std::size_t i = 0; i < from.size(); ++i) into[offset + i] += gain * from[i];
}

void Echo(Samples& samples, double delaySeconds, float feedback, float wet) {
    const std::size_t delay = std::max<std::size_t>(1, Frames(delaySeconds));
    std::vector<float> line(delay, 0.0f);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        // The slot holds what was stored `delay` samples ago, so it must be read before it is
        // overwritten. Repeats come back at wet, wet * feedback and so on. The buffer keeps its
        // length, so echoes past its end are lost unless silence was added first.
        float& slot = line[i % delay];
        const float delayed = slot;
        slot = samples[i] + delayed * feedback;
        samples[i] += wet * delayed;
    }
}

void Saturate(Samples& samples, float drive) {
    for (float& s : samples) s = std::tanh(drive * s);
}

void FadeIn(Samples& samples, double seconds) {
    const std::size_t n = std::min(samples.size(), Frames(seconds));
    for (std::size_t i = 0; i < n; ++i) samples[i] *= static_cast<float>(i) / static_cast<float>(n);
}

void FadeOut(Samples& samples, double seconds) {
    const std::size_t n = std::min(samples.size(), Frames(seconds));
    for (std::size_t i = 0; i < n; ++i)
        samples[samples.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(n);
}

void Normalize(Samples& samples, float peak) {
    float loudest = 0.0f;
    for (float s : samples) loudest = std::max(loudest, std::fabs(s));
    // A silent or empty buffer has no peak to scale by and stays as it is.
    if (loudest <= 0.0f) return;
    const float gain = peak / loudest;
    for (float& s : samples) s *= gain;
}

Samples FoldIntoLoop(const Samples& rendered, double loopSeconds) {
    const std::size_t loop = std::min(rendered.size(), Frames(loopSeconds));
    // With 10 s rendered and an 8 s loop, the last 2 s fade out over the first 2 s. The loop's end
    // then runs on into the sample that followed it in the render. With nothing past the loop, the
    // result is a plain copy.
    const std::size_t fade = rendered.size() - loop;
    Samples out(rendered.begin(), rendered.begin() + static_cast<std::ptrdiff_t>(loop));
    for (std::size_t i = 0; i < fade && i < loop; ++i) {
        // Sine and cosine gains have squares that add up to 1, which holds the power steady
        // through the fade.
        const double x = (static_cast<double>(i) + 0.5) / static_cast<double>(fade);
        const float in = static_cast<float>(std::sin(0.5 * kPi * x));
        const float outGain = static_cast<float>(std::cos(0.5 * kPi * x));
        out[i] = out[i] * in + rendered[loop + i] * outGain;
    }
    return out;
}

}  // namespace hh::audiogen
