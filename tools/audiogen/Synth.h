#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// The few building blocks every sound of the game is made from. Everything is mono float at one
// rate and fully deterministic: no std distributions (their output differs between standard
// libraries), only our own noise generator, so a rebuild on any machine gives the same files.
namespace hh::audiogen {

inline constexpr int kSampleRate = 44100;
inline constexpr double kPi = 3.14159265358979323846;

using Samples = std::vector<float>;

std::size_t Frames(double seconds);
inline double TimeAt(std::size_t frame) { return static_cast<double>(frame) / kSampleRate; }
// Equal-tempered pitch, A4 = MIDI 69 = 440 Hz.
double NoteHz(double midiNote);

// Seeded white noise in [-1, 1).
class Noise {
public:
    explicit Noise(std::uint64_t seed);
    float Next();
    // A value in [0, 1), for picking times and pitches.
    double Uniform();

private:
    std::uint64_t state_;
};

// Noise with its energy in the low end, for rumbles and wind: leaky integration of white noise.
class BrownNoise {
public:
    explicit BrownNoise(std::uint64_t seed) : white_(seed) {}
    float Next();

private:
    Noise white_;
    float level_ = 0.0f;
};

// Oscillators take the phase in cycles, so a glide is just a phase accumulator fed a moving pitch.
float Sine(double phase);
float Saw(double phase);
float Square(double phase);
float Triangle(double phase);

class Phase {
public:
    double Advance(double hz) {
        const double current = cycles_;
        cycles_ += hz / kSampleRate;
        return current;
    }

private:
    double cycles_ = 0.0;
};

// Envelopes, t in seconds.
float Decay(double t, double timeConstant);
float AttackDecay(double t, double attack, double timeConstant);
// 0 before start, rising smoothly to 1 over `rise`, holding, then falling over `fall` to 0 at end.
float Window(double t, double start, double rise, double fall, double end);

// RBJ biquad; its coefficients may be changed per sample for sweeps.
class Biquad {
public:
    void Lowpass(double hz, double q = 0.707);
    void Highpass(double hz, double q = 0.707);
    void Bandpass(double hz, double q);
    float Process(float in);

private:
    void Set(double b0, double b1, double b2, double a0, double a1, double a2);
    double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// Whole-buffer steps.
void Mix(Samples& into, const Samples& from, double atSeconds = 0.0, float gain = 1.0f);
void Echo(Samples& samples, double delaySeconds, float feedback, float wet);
void Saturate(Samples& samples, float drive);
void FadeIn(Samples& samples, double seconds);
void FadeOut(Samples& samples, double seconds);
void Normalize(Samples& samples, float peak);
// Folds the part past `loopSeconds` back over the start with an equal-power cross-fade, so the
// result repeats without a click or a gap however it was rendered (echo tails included).
Samples FoldIntoLoop(const Samples& rendered, double loopSeconds);

}  // namespace hh::audiogen
