#include "tools/audiogen/Sounds.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace hh::audiogen {
namespace {

// Calls sample(t) for every frame of a buffer `seconds` long. Synthesisers keep their oscillator
// phases and filters in the lambda, so each sound reads as one formula over time.
template <class SampleAt>
Samples Render(double seconds, SampleAt&& sample) {
    Samples out(Frames(seconds));
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = sample(TimeAt(i));
    return out;
}

// The fade comes before the normalising, so the peak is measured on the samples that are kept.
Samples Finish(Samples samples, float peak = 0.85f) {
    FadeOut(samples, 0.01);
    Normalize(samples, peak);
    return samples;
}

// A struck bell from two-operator FM: an inharmonic ratio gives the metallic partials, the index
// falling faster than the amplitude makes the strike bright and the ring pure.
Samples Bell(double hz, double seconds, double ring, double ratio = 1.4, double index = 3.0) {
    Phase carrier, modulator;
    return Render(seconds, [&](double t) {
        // The index gets 0.35 of the ring time: a ring of 1.6 gives it 0.56.
        const double mod = index * Decay(t, ring * 0.35) * Sine(modulator.Advance(hz * ratio));
        // Sine takes its phase in cycles and mod is in radians, hence the division by two pi. The
        // default index of 3 swings the phase by at most about 0.48 of a cycle.
        return AttackDecay(t, 0.002, ring) * Sine(carrier.Advance(hz) + mod / (2.0 * kPi));
    });
}

// A short burst of band-limited noise: clicks, key strikes, latches.
Samples Tick(std::uint64_t seed, double centreHz, double q, double timeConstant, double seconds) {
    Noise noise(seed);
    Biquad band;
    band.Bandpass(centreHz, q);
    // The gain of 4 counts in the balance against other layers, since Finish later rescales the
    // whole clip.
    return Render(seconds, [&](double t) { return Decay(t, timeConstant) * band.Process(noise.Next()) * 4.0f; });
}

// A voiced growl or shout: a jittering saw through three formant filters.
Samples Voiced(std::uint64_t seed, double seconds, double (*pitchAt)(double), std::array<double, 3> formants,
               float breath) {
    // No envelope is applied here, so the voice runs at full strength to the end and the callers
    // shape it with Window.
    Noise noise(seed);
    Phase glottis;
    std::array<Biquad, 3> formant;
    // The filters get sharper as they go up, with Q values of 4, 6 and 8.
    for (std::size_t k = 0; k < formant.size(); ++k)
        formant[k].Bandpass(formants[k], 4.0 + 2.0 * static_cast<double>(k));
    // Smoothing the noise makes the pitch wander; raw noise would change it abruptly at every
    // sample.
    Biquad jitterSmooth;
    jitterSmooth.Lowpass(30.0);
    return Render(seconds, [&](double t) {
        // One noise source feeds both the jitter and the breath, two draws per sample, so adding
        // or reordering draws alters every voiced clip.
        const double jitter = 1.0 + 0.6 * jitterSmooth.Process(noise.Next());
        const float source = Saw(glottis.Advance(pitchAt(t) * jitter)) + breath * noise.Next();
        float out = 0.0f;
        // Weights the formants 1, 1/2 and 1/3, so the lowest dominates.
        for (std::size_t k = 0; k < formant.size(); ++k) out += formant[k].Process(source) / static_cast<float>(k + 1);
        return out;
    });
}

// ---- Music loops ------------------------------------------------------------------------------

Samples MainMenuClip() {
    constexpr double loop = 16.0;
    Phase a, b, c, fifth;
    Biquad tone;
    Samples drone = Render(loop + 3.0, [&](double t) {
        // The cutoff swings between 140 and 500 Hz and completes one cycle in the 16 s loop, so it
        // meets itself at the seam.
        tone.Lowpass(320.0 + 180.0 * std::sin(2.0 * kPi * t / loop), 1.2);
        // The small detunings make the saws beat slowly: 55 against 55.23 Hz drifts in and out
        // about every 4.3 s.
        const float saws = Saw(a.Advance(55.0)) + Saw(b.Advance(55.23)) + Saw(c.Advance(54.81));
        return tone.Process(0.3f * saws + 0.25f * Saw(fifth.Advance(82.6)));
    });
    Samples bells;
    const std::array<double, 4> notes{69, 72, 64, 65};  // A, C, E, F: minor with a sour half-step
    // The bells start at 0, 4, 8 and 12 s. The last ends at 15.5 s, before the loop point, leaving
    // only its echoes to run on.
    for (std::size_t k = 0; k < notes.size(); ++k)
        Mix(bells, Bell(NoteHz(notes[k]), 3.5, 1.6), 4.0 * static_cast<double>(k));
    // Applied before the bells join the drone, which stays dry.
    Echo(bells, 0.375, 0.45, 0.6);
    Mix(drone, bells, 0.0, 0.35f);
    Samples music = FoldIntoLoop(drone, loop);
    Normalize(music, 0.7f);
    return music;
}

Samples LevelSelectionClip() {
    constexpr double loop = 12.0;
    Phase d, f, a, shimmer;
    Biquad pad;
    pad.Lowpass(900.0);
    Samples music = Render(loop + 2.0, [&](double t) {
        // Moves between 0.5 and 1.0 every 3 s, four whole cycles in the 12 s loop. The 1.5 s
        // heartbeat fits it eight times.
        const float tremolo = 0.75f + 0.25f * Sine(t / 3.0);
        const float chord =
            Triangle(d.Advance(NoteHz(50))) + Triangle(f.Advance(NoteHz(53))) + Triangle(a.Advance(NoteHz(57)));
        // Lub-dub every 1.5 s: a heartbeat under the menu.
        const double beat = std::fmod(t, 1.5);
        // At t = 1.6 the beat time is 0.1, within the first thump; at t = 1.85 it is 0.35, which
        // is 0.1 into the second, softer one.
        const double sinceBeat = beat < 0.25 ? beat : beat - 0.25;
        // Each thump starts its own phase (48 Hz falling in from 78 Hz), so it begins on a zero
        // crossing instead of clicking in.
        const double thumpPhase = 48.0 * sinceBeat + 30.0 * 0.03 * (1.0 - std::exp(-sinceBeat / 0.03));
        // The slope of thumpPhase is 48 + 30 * exp(-sinceBeat / 0.03), so the pitch starts at 78
        // Hz and has settled near 48 Hz after about 0.1 s.
        const float heart = (beat < 0.25 ? 1.0f : 0.7f) * AttackDecay(sinceBeat, 0.004, 0.09) * Sine(thumpPhase);
        return 0.18f * tremolo * pad.Process(chord) + 0.6f * heart + 0.03f * Sine(shimmer.Advance(NoteHz(86)));
    });
    music = FoldIntoLoop(music, loop);
    Normalize(music, 0.7f);
    return music;
}

Samples GamePlayClip() {
    constexpr double loop = 20.0;
    BrownNoise wind(3);
    Biquad gust;
    Phase low, lowBeat, tritoneA, tritoneB;
    Samples music = Render(loop + 3.0, [&](double t) {
        // The wind's centre sweeps from 160 to 680 Hz and back in 10 s, twice per loop, so both
        // ends of the loop agree.
        gust.Bandpass(420.0 + 260.0 * std::sin(2.0 * kPi * t / 10.0), 0.8);
        // Three swells per loop, between 0.2 and 1.0.
        const float swell = 0.6f + 0.4f * Sine(3.0 * t / loop);
        // The two sines beat 1.4 times a second, and both complete whole cycles in 20 s (720 and
        // 748).
        const float rumble = 0.5f * (Sine(low.Advance(36.0)) + Sine(lowBeat.Advance(37.4)));
        // A tritone that fades in twice per loop: the house is not empty.
        const float dread = Window(t, 5.0, 2.0, 3.0, 11.0) + Window(t, 14.0, 1.5, 2.5, 19.0);
        // The two notes are six semitones apart. Their windows close at 11 and 19 s, so no tone is
        // sounding at the 20 s loop point.
        const float tones = dread * (Sine(tritoneA.Advance(NoteHz(57))) + Sine(tritoneB.Advance(NoteHz(63))));
        return 2.5f * swell * gust.Process(wind.Next()) + 0.35f * rumble + 0.08f * tones;
    });
    music = FoldIntoLoop(music, loop);
    Normalize(music, 0.7f);
    return music;
}

// ---- Interface ----------------------------------------------------------------------------

Samples PlayButtonClick() {
    Phase ping, body;
    Samples click = Render(0.15, [&](double t) {
        // The upper tone is an octave above the lower and dies away sooner, leaving the body to
        // end the click.
        return 0.6f * Decay(t, 0.03) * Sine(ping.Advance(1400.0)) + 0.5f * Decay(t, 0.05) * Sine(body.Advance(700.0));
    });
    Mix(click, Tick(11, 5000.0, 0.8, 0.002, 0.02), 0.0, 0.5f);
    return Finish(click);
}

Samples CloseButtonClip() {
    Phase tone;
    return Finish(Render(0.2, [&](double t) {
        // Drops from 880 to 587 Hz at 0.07 s. One phase runs through both notes, so the wave does
        // not jump, while the restarted envelope gives the second its own attack.
        const double hz = t < 0.07 ? 880.0 : 587.0;
        const double since = t < 0.07 ? t : t - 0.07;
        return AttackDecay(since, 0.003, 0.035) * Triangle(tone.Advance(hz));
    }));
}

Samples GenericButtonClip() {
    Phase tone;
    Samples tick = Render(0.12, [&](double t) { return Decay(t, 0.015) * Sine(tone.Advance(1000.0)); });
    Mix(tick, Tick(12, 3500.0, 1.0, 0.002, 0.02), 0.0, 0.4f);
    // A lower peak than the default keeps this common click softer than the play button's.
    return Finish(tick, 0.7f);
}

Samples LevelFailedClip() {
    const std::array<double, 4> falling{64, 60, 57, 56};
    Samples out;
    for (std::size_t k = 0; k < falling.size(); ++k) {
        const bool last = k + 1 == falling.size();
        // Declared inside the loop so that each note starts with a fresh phase and an empty
        // filter.
        Phase osc;
        Biquad dull;
        dull.Lowpass(1200.0);
        const double hz = NoteHz(falling[k]);
        // Notes start 0.32 s apart and last 0.5 s, so neighbours overlap by 0.18 s. The last
        // starts at 0.96 s and ends at 2.16 s.
        Mix(out,
            Render(last ? 1.2 : 0.5,
                   [&](double t) {
                       // Only the held last note wavers, by 1 percent five times a second.
                       const double vibrato = last ? 1.0 + 0.01 * std::sin(2.0 * kPi * 5.0 * t) : 1.0;
                       return AttackDecay(t, 0.01, last ? 0.5 : 0.2) * dull.Process(Saw(osc.Advance(hz * vibrato)));
                   }),
            0.32 * static_cast<double>(k));
    }
    return Finish(out);
}

Samples LevelSuccessClip() {
    const std::array<double, 4> rising{72, 76, 79, 84};
    Samples out;
    for (std::size_t k = 0; k < rising.size(); ++k) {
        const bool last = k + 1 == rising.size();
        // A whole-number ratio of 2 keeps the partials harmonic, so these sound clearer than a
        // bell at the default 1.4. The strikes are 0.12 s apart and the last one rings three times
        // as long.
        Mix(out, Bell(NoteHz(rising[k]), last ? 1.2 : 0.5, last ? 0.45 : 0.15, 2.0, 1.5),
            0.12 * static_cast<double>(k));
    }
    return Finish(out);
}

Samples AchievementUnlockedClip() {
    Samples out = Bell(NoteHz(79), 1.0, 0.3, 3.0, 1.2);
    Mix(out, Bell(NoteHz(86), 1.2, 0.4, 3.0, 1.2), 0.15);
    // A quick glitter of high notes over the chime.
    for (int k = 0; k < 6; ++k) Mix(out, Bell(NoteHz(91 + 2 * k), 0.2, 0.05, 2.0, 0.5), 0.2 + 0.05 * k, 0.25f);
    // Comes after the layers are mixed, so the glitter echoes along with the two chimes.
    Echo(out, 0.11, 0.35, 0.4);
    return Finish(out);
}

Samples typewritterEfect() {
    Samples key = Tick(13, 2500.0, 2.0, 0.008, 0.09);
    Phase clack, thunk;
    // Both tones are as long as the tick, 0.09 s, so the clip keeps its length.
    Mix(key, Render(0.09, [&](double t) {
            return 0.5f * Decay(t, 0.01) * Sine(clack.Advance(1800.0)) +
                   0.6f * Decay(t, 0.02) * Sine(thunk.Advance(180.0));
        }));
    return Finish(key);
}

// ---- Story and world ------------------------------------------------------------------------

Samples JumpScars() {
    Noise noise(21);
    std::array<Phase, 4> cluster;
    const std::array<double, 4> notes{60, 61, 66, 67};
    Phase screech;
    Samples sting = Render(1.4, [&](double t) {
        float saws = 0.0f;
        // The notes form two semitone pairs a tritone apart, and each voice is tuned 0.4 percent
        // further up than the one before, which roughens the clash.
        for (std::size_t k = 0; k < cluster.size(); ++k)
            saws += Saw(cluster[k].Advance(NoteHz(notes[k]) * (1.0 + 0.004 * static_cast<double>(k))));
        // Climbs from about 2200 to 3460 Hz over the 1.4 s, wobbling by 60 Hz thirteen times a
        // second.
        const float scream = Sine(screech.Advance(2200.0 + 900.0 * t + 60.0 * std::sin(2.0 * kPi * 13.0 * t)));
        const float env = AttackDecay(t, 0.005, 0.45);
        // The noise burst stays outside env, so it hits at once instead of waiting for the attack.
        return env * (0.35f * saws + 0.4f * scream) + Decay(t, 0.06) * noise.Next();
    });
    // Saturation reshapes the peaks, so the final level is set after it.
    Saturate(sting, 3.0f);
    return Finish(sting, 0.9f);
}

Samples grab() {
    Samples chime = Bell(NoteHz(88), 0.7, 0.25, 2.0, 1.8);
    // Five semitones higher and 0.06 s later, which makes the pick-up sound rise.
    Mix(chime, Bell(NoteHz(93), 0.6, 0.2, 2.0, 1.2), 0.06, 0.6f);
    return Finish(chime);
}

Samples gameOver() {
    Phase boom;
    std::array<Phase, 3> voices;
    Biquad dark;
    dark.Lowpass(800.0);
    Samples out = Render(3.0, [&](double t) {
        const float hit = Decay(t, 0.8) * Sine(boom.Advance(30.0 + 30.0 * Decay(t, 0.3)));
        // A fractional note number, sliding an octave down from 48 to 36 over 2.5 s and then
        // holding; at 1.25 s it is 42.
        const double glide = 48.0 - 12.0 * std::min(t / 2.5, 1.0);
        float cluster = 0.0f;
        for (std::size_t k = 0; k < voices.size(); ++k)
            cluster += Saw(voices[k].Advance(NoteHz(glide + 0.1 * static_cast<double>(k) + (k == 2 ? 6.0 : 0.0))));
        // The third voice sits six semitones above the others, and the low-pass dulls the three
        // together while the boom bypasses it.
        return 0.8f * hit + 0.3f * Window(t, 0.0, 0.05, 1.0, 3.0) * dark.Process(cluster);
    });
    Echo(out, 0.25, 0.35, 0.4);
    return Finish(out);
}

// Stick-slip friction: a train of impulses at a rate wandering between `slowest` and `fastest`
// per second rings the material's two resonances; the low one is fed a little grit as well.
struct StickSlipSound {
    std::uint64_t seed;
    double seconds;
    double startRate, slowest, fastest, wander;
    double lowHz, lowQ, highHz, highQ;
    float low, high, grit;
    double rise, fall;
};

Samples StickSlip(const StickSlipSound& sound) {
    Noise noise(sound.seed);
    Biquad low, high;
    low.Bandpass(sound.lowHz, sound.lowQ);
    high.Bandpass(sound.highHz, sound.highQ);
    double rate = sound.startRate, sinceSlip = 0.0;
    return Finish(Render(sound.seconds, [&](double t) {
        rate = std::clamp(rate + sound.wander * noise.Next(), sound.slowest, sound.fastest);
        sinceSlip += 1.0 / kSampleRate;
        float impulse = 0.0f;
        if (sinceSlip >= 1.0 / rate) {
            sinceSlip = 0.0;
            impulse = 1.0f;
        }
        const float grit = sound.grit * noise.Next();
        const float body = sound.low * low.Process(impulse + grit) + sound.high * high.Process(impulse);
        return Window(t, 0.0, sound.rise, sound.fall, sound.seconds) * body;
    }));
}

// A door swinging on a dry hinge: the leaf's wood and the hinge's squeal.
Samples openDoor() {
    return StickSlip({.seed = 31, .seconds = 2.0, .startRate = 55.0, .slowest = 28.0, .fastest = 95.0, .wander = 1.5,
                      .lowHz = 620.0, .lowQ = 8.0, .highHz = 1450.0, .highQ = 12.0, .low = 6.0f, .high = 4.0f,
                      .grit = 0.05f, .rise = 0.15, .fall = 0.4});
}

Samples win() {
    const std::array<double, 4> fanfare{72, 76, 79, 84};
    Samples out;
    for (std::size_t k = 0; k < fanfare.size(); ++k) {
        const bool last = k + 1 == fanfare.size();
        Phase osc;
        Biquad brass;
        brass.Lowpass(3000.0);
        const double hz = NoteHz(fanfare[k]);
        // Notes start 0.15 s apart and last 0.3 s, so each overlaps the next by half. The last
        // starts at 0.45 s and is held for 1.2 s.
        Mix(out,
            Render(last ? 1.2 : 0.3,
                   [&](double t) {
                       const double vibrato = last ? 1.0 + 0.006 * std::sin(2.0 * kPi * 6.0 * t) : 1.0;
                       return Window(t, 0.0, 0.02, last ? 0.6 : 0.08, last ? 1.2 : 0.3) *
                              brass.Process(Square(osc.Advance(hz * vibrato)));
                   }),
            0.15 * static_cast<double>(k));
    }
    return Finish(out);
}

// Low rumble with a slow, irregular swell; shared by both thunder rolls.
Samples Rumble(std::uint64_t seed, double seconds, double cutoffHz, double rise) {
    BrownNoise rumble(seed);
    Biquad low;
    low.Lowpass(cutoffHz);
    return Render(seconds, [&](double t) {
        // The two sines weigh 0.25 and 0.15 around 0.6, so the swell stays between 0.2 and 1.0 and
        // never turns negative. Their rates, 0.7 and 1.9 Hz, keep it from sounding regular.
        const double swell = 0.6 + 0.25 * std::sin(2.0 * kPi * 0.7 * t) + 0.15 * std::sin(2.0 * kPi * 1.9 * t + 1.0);
        return static_cast<float>(swell) * Window(t, 0.0, rise, seconds * 0.6, seconds) * low.Process(rumble.Next());
    });
}

Samples Thunder() {
    Samples out = Rumble(41, 4.5, 200.0, 0.05);
    Noise noise(42);
    Biquad bright;
    bright.Highpass(1500.0);
    // The crack, then a crackle of smaller discharges over the first half second.
    Samples crack = Render(0.6, [&](double t) {
        // The crackle restarts every 0.09 s, seven times in the 0.6 s, and fades as a whole under
        // the slower decay.
        const float crackle = Decay(std::fmod(t, 0.09), 0.01) * Decay(t, 0.25);
        return (Decay(t, 0.08) + 0.5f * crackle) * bright.Process(noise.Next());
    });
    // Levelled before the mix, so the crack's gain of 0.8 is set against a rumble of known peak.
    Normalize(out, 0.6f);
    Mix(out, crack, 0.0, 0.8f);
    return Finish(out);
}

Samples Thunder2() {
    Samples out = Rumble(43, 5.5, 150.0, 0.6);
    // The second roll runs from 1.6 to 5.1 s, inside the first one's 5.5 s, so the clip gets no
    // longer.
    Mix(out, Rumble(44, 3.5, 110.0, 0.4), 1.6, 0.8f);
    return Finish(out);
}

Samples Sunspense() {
    std::array<Phase, 3> cluster;
    const std::array<double, 3> hz{110.0, 116.5, 155.6};
    Noise noise(51);
    Biquad hiss;
    hiss.Highpass(3000.0);
    return Finish(Render(4.0, [&](double t) {
        // Raises the pitch by two semitones over the 4 s: the 110 Hz voice ends near 123.5 Hz.
        const double rise = std::pow(2.0, (2.0 * t / 4.0) / 12.0);
        // The phase grows with the square of time, so the tremolo speeds up from 2 to 8 Hz. The
        // gain stays between 0.6 and 1.0.
        const float tremolo = 1.0f - 0.4f * (0.5f + 0.5f * Sine(2.0 * t + 3.0 * t * t / 4.0));
        float drone = 0.0f;
        for (std::size_t k = 0; k < cluster.size(); ++k) {
            // Advanced once and shared by the sine and the saw; a second Advance would step the
            // oscillator twice per sample.
            const double phase = cluster[k].Advance(hz[k] * rise);
            drone += Sine(phase) + 0.3f * Saw(phase);
        }
        // Swells for 3.6 s and is cut off in the last 0.15 s.
        const float crescendo = Window(t, 0.0, 3.6, 0.15, 4.0);
        return crescendo * (tremolo * 0.4f * drone + 0.5f * static_cast<float>(t / 4.0) * hiss.Process(noise.Next()));
    }));
}

Samples passby() {
    Noise noise(61);
    Biquad air;
    Phase wail;
    return Finish(Render(2.2, [&](double t) {
        // A bell curve that is 1 at t = 1.0 s and about 0.37 at 0.35 s to either side. It drives
        // the loudness, the noise band (300 up to 2500 Hz) and the wail (500 up to 900 Hz)
        // together, so they peak at the same moment.
        const double closeness = std::exp(-std::pow((t - 1.0) / 0.35, 2.0));
        air.Bandpass(300.0 + 2200.0 * closeness, 1.5);
        const double wailHz = (500.0 + 400.0 * closeness) * (1.0 + 0.02 * std::sin(2.0 * kPi * 5.0 * t));
        const float env = Window(t, 0.0, 0.3, 0.6, 2.2);
        return env * (static_cast<float>(0.3 + closeness) * 3.0f * air.Process(noise.Next()) +
                      0.12f * Sine(wail.Advance(wailHz)));
    }));
}

// ---- Characters, weapons and props ----------------------------------------------------------

Samples footstep() {
    Noise noise(71);
    Biquad scuff;
    scuff.Lowpass(800.0);
    Phase thud;
    return Finish(Render(0.3,
                         [&](double t) {
                             // The thud drops from about 70 Hz towards 45 Hz as the inner decay
                             // dies out.
                             return Decay(t, 0.05) * Sine(thud.Advance(45.0 + 25.0 * Decay(t, 0.02))) +
                                    0.8f * Decay(t, 0.04) * scuff.Process(noise.Next());
                         }),
                  0.7f);
}

Samples gunshot() {
    Noise noise(81);
    Biquad body;
    body.Lowpass(1800.0);
    Phase boom;
    Samples shot = Render(1.0, [&](double t) {
        const float blast = Decay(t, 0.03) * noise.Next();
        // The body takes its own noise draw, so it is not a filtered copy of the blast.
        return blast + Decay(t, 0.15) * body.Process(noise.Next()) * 1.5f +
               Decay(t, 0.12) * Sine(boom.Advance(40.0 + 50.0 * Decay(t, 0.05)));
    });
    Saturate(shot, 2.0f);
    // Follows the saturation, so the repeats are added to the distorted shot without being
    // distorted with it.
    Echo(shot, 0.12, 0.3, 0.35);
    return Finish(shot, 0.95f);
}

Samples reload() {
    Samples out = Tick(91, 3200.0, 6.0, 0.01, 0.05);
    Noise noise(92);
    Biquad slide;
    slide.Bandpass(1200.0, 2.0);
    Mix(out,
        Render(0.2, [&](double t) { return 0.3f * Window(t, 0.0, 0.05, 0.05, 0.2) * slide.Process(noise.Next()); }),
        0.12);
    Phase thunk;
    Samples clack = Tick(93, 2200.0, 5.0, 0.015, 0.15);
    Mix(clack, Render(0.15, [&](double t) { return 0.5f * Decay(t, 0.03) * Sine(thunk.Advance(140.0)); }));
    // The clip runs as a click at 0, a slide from 0.12 to 0.32 s and this heavier clack from 0.42
    // to 0.57 s.
    Mix(out, clack, 0.42, 1.4f);
    // Pads with silence up to 0.7 s.
    out.resize(Frames(0.7), 0.0f);
    return Finish(out);
}

Samples zombieGrowl() {
    // The pitch sinks from 85 to 67 Hz over the 1.8 s.
    Samples growl = Voiced(
        101, 1.8, [](double t) { return 85.0 - 10.0 * t; }, {500.0, 1100.0, 2400.0}, 0.5f);
    for (std::size_t i = 0; i < growl.size(); ++i) {
        const double t = TimeAt(i);
        // The flutter moves the gain between 0.4 and 1.0 seven times a second. It is applied
        // before the saturation, so louder moments also get rougher.
        growl[i] *= Window(t, 0.0, 0.2, 0.5, 1.8) * (0.7f + 0.3f * Sine(7.0 * t));
    }
    Saturate(growl, 4.0f);
    return Finish(growl);
}

Samples zombieAttack() {
    // The pitch climbs from 140 to 230 Hz in 0.4 s, then holds.
    Samples snarl = Voiced(
        111, 1.0, [](double t) { return 140.0 + 90.0 * std::min(t / 0.4, 1.0); }, {700.0, 1300.0, 2800.0}, 0.9f);
    for (std::size_t i = 0; i < snarl.size(); ++i) snarl[i] *= Window(TimeAt(i), 0.0, 0.03, 0.4, 1.0);
    Saturate(snarl, 6.0f);
    return Finish(snarl, 0.95f);
}

Samples whistle() {
    // A pea whistle: the ball chops the tone at ~30 Hz, over a breath of the same colour.
    Noise noise(121);
    Biquad breath;
    breath.Bandpass(2300.0, 10.0);
    Phase tone;
    return Finish(Render(0.9, [&](double t) {
        // Wobbles by 120 Hz either way while the centre drifts up by 90 Hz over the 0.9 s.
        const double hz = 2200.0 + 120.0 * std::sin(2.0 * kPi * 31.0 * t) + 100.0 * t;
        return Window(t, 0.0, 0.04, 0.1, 0.9) * (0.6f * Sine(tone.Advance(hz)) + 2.0f * breath.Process(noise.Next()));
    }));
}

Samples hit() {
    Noise noise(131);
    Biquad slap;
    slap.Lowpass(2000.0);
    Phase thump;
    Samples out = Render(0.35, [&](double t) {
        // The thump falls from about 120 Hz towards 50 Hz.
        return Decay(t, 0.06) * Sine(thump.Advance(50.0 + 70.0 * Decay(t, 0.03))) +
               Decay(t, 0.03) * slap.Process(noise.Next());
    });
    Saturate(out, 2.0f);
    return Finish(out);
}

Samples lightSwitch() {
    Samples out = Tick(141, 4000.0, 5.0, 0.004, 0.03);
    // The second, softer tick lands 35 ms after the first and ends at 65 ms; the resize below
    // fills up to 120 ms with silence.
    Mix(out, Tick(142, 3000.0, 5.0, 0.003, 0.03), 0.035, 0.7f);
    out.resize(Frames(0.12), 0.0f);
    return Finish(out, 0.7f);
}

Samples npcAlert() {
    // "Huh?!": a short voiced glide upwards, as a guard who heard something.
    Samples shout = Voiced(
        151, 0.7, [](double t) { return 130.0 + 110.0 * std::min(t / 0.35, 1.0); }, {700.0, 1200.0, 2600.0}, 0.15f);
    // The voice is faded out by 0.5 s, after the pitch has reached its 240 Hz top at 0.35 s.
    for (std::size_t i = 0; i < shout.size(); ++i) shout[i] *= Window(TimeAt(i), 0.02, 0.04, 0.15, 0.5);
    return Finish(shout);
}

// ---- The house at night and the player's body ----------------------------------------------

Samples houseWind() {
    // Air pushing at the house: low noise in a band that opens with each gust, a thin whistle at
    // the gaps of the windows when it blows hardest, and the rumble of the walls under it.
    constexpr double loop = 18.0;
    BrownNoise air(161);
    Noise hiss(162);
    Biquad body, gap, walls;
    walls.Lowpass(160.0);
    Samples out = Render(loop + 3.0, [&](double t) {
        const double gust = 0.55 + 0.3 * std::sin(2.0 * kPi * t / 9.0) + 0.15 * std::sin(2.0 * kPi * t / 3.6 + 1.3);
        body.Bandpass(240.0 + 380.0 * gust, 0.7);
        gap.Bandpass(640.0 + 280.0 * gust, 16.0);
        const float low = air.Next();
        const auto g = static_cast<float>(gust);
        return g * 3.0f * body.Process(low) + g * g * g * 0.5f * gap.Process(hiss.Next()) + 1.2f * walls.Process(low);
    });
    out = FoldIntoLoop(out, loop);
    Normalize(out, 0.6f);
    return out;
}

Samples houseRain() {
    // A steady hiss on the roof and the windows, and drops striking nearby, each a short tick.
    constexpr double loop = 10.0;
    Noise noise(171), drops(172);
    Biquad hiss, soft, patter;
    hiss.Highpass(1600.0);
    soft.Lowpass(6500.0);
    patter.Bandpass(3000.0, 2.5);
    float drop = 0.0f;
    Samples out = Render(loop + 2.0, [&](double) {
        if (drops.Uniform() < 0.004) drop = 0.3f + 0.7f * static_cast<float>(drops.Uniform());
        drop *= 0.985f;
        const float n = noise.Next();
        return 0.5f * soft.Process(hiss.Process(n)) + 2.5f * patter.Process(drop * n);
    });
    out = FoldIntoLoop(out, loop);
    Normalize(out, 0.6f);
    return out;
}

// A floorboard or a beam settling: slower stick-slip through the wood's low resonances.
Samples creak() {
    return StickSlip({.seed = 181, .seconds = 1.3, .startRate = 22.0, .slowest = 12.0, .fastest = 40.0, .wander = 0.8,
                      .lowHz = 330.0, .lowQ = 9.0, .highHz = 860.0, .highQ = 14.0, .low = 7.0f, .high = 3.0f,
                      .grit = 0.04f, .rise = 0.2, .fall = 0.5});
}

// One footfall: the heel's thud at `thudHz`, the surface's own ring (a band of noise at `ringHz`,
// dying in `ringTime`) and a scuff of grit.
Samples Footfall(std::uint64_t seed, double thudHz, double ringHz, double ringQ, double ringTime, float ring,
                 float grit, double seconds) {
    Noise noise(seed);
    Biquad surface, scuff;
    surface.Bandpass(ringHz, ringQ);
    scuff.Highpass(3000.0);
    Phase thud;
    return Finish(Render(seconds,
                         [&](double t) {
                             const float heel = AttackDecay(t, 0.002, 0.035) *
                                                Sine(thud.Advance(thudHz * (1.0 + 0.6 * Decay(t, 0.015))));
                             const float n = noise.Next();
                             return heel + ring * Decay(t, ringTime) * surface.Process(n) +
                                    grit * Decay(t, 0.02) * scuff.Process(n);
                         }),
                  0.8f);
}

// Hollow boards: a low knock that rings a little.
Samples stepWood() { return Footfall(201, 95.0, 240.0, 5.0, 0.06, 5.0f, 0.15f, 0.3); }
// Hard and bright: a click off the glaze, almost no body.
Samples stepTile() { return Footfall(202, 140.0, 2400.0, 3.0, 0.018, 6.0f, 0.4f, 0.22); }
// Dull and gritty: grit under the sole on a dead floor.
Samples stepConcrete() { return Footfall(203, 70.0, 900.0, 0.8, 0.03, 1.2f, 1.0f, 0.28); }

// A running zombie's footfall: a heavy heel slammed down, duller and lower than anyone's tread in
// the house, and the drag of the other foot after it.
Samples zombieStep() {
    Samples fall = Footfall(211, 50.0, 330.0, 1.2, 0.05, 4.0f, 0.5f, 0.3);
    Noise noise(212);
    Biquad drag;
    drag.Bandpass(1300.0, 1.5);
    Mix(fall, Render(0.16, [&](double t) { return 0.4f * Window(t, 0.0, 0.03, 0.08, 0.16) * drag.Process(noise.Next()); }),
        0.09);
    Saturate(fall, 2.0f);
    return Finish(fall, 0.9f);
}

Samples breath() {
    // Three breaths out and in after a run, each shaped by the mouth's first two formants.
    Noise noise(191);
    Biquad mouth, throat, air;
    mouth.Bandpass(700.0, 2.0);
    throat.Bandpass(1500.0, 3.0);
    air.Highpass(350.0);
    const std::array<double, 6> starts{0.0, 0.38, 0.9, 1.3, 1.9, 2.32};
    return Finish(Render(2.8, [&](double t) {
        float env = 0.0f;
        for (std::size_t k = 0; k < starts.size(); ++k) {
            const bool out = k % 2 == 0;
            env += (out ? 1.0f : 0.45f) * Window(t, starts[k], 0.05, out ? 0.22 : 0.16, starts[k] + (out ? 0.34 : 0.3));
        }
        const float n = air.Process(noise.Next());
        return env * (2.0f * mouth.Process(n) + throat.Process(n));
    }));
}

Samples heartbeat() {
    // Lub-dub: two thumps, each starting its own phase so it begins on a zero crossing.
    const auto thump = [](double since, float gain) {
        if (since < 0.0) return 0.0f;
        const double phase = 50.0 * since + 35.0 * 0.03 * (1.0 - std::exp(-since / 0.03));
        return gain * AttackDecay(since, 0.004, 0.07) * Sine(phase);
    };
    Samples beat = Render(0.6, [&](double t) { return thump(t, 1.0f) + thump(t - 0.22, 0.7f); });
    Saturate(beat, 2.5f);  // a little edge, so small speakers hear more than the fundamental
    return Finish(beat, 0.9f);
}

constexpr Recipe kRecipes[] = {
    {"MainMenuClip", MainMenuClip},
    {"LevelSelectionClip", LevelSelectionClip},
    {"GamePlayClip", GamePlayClip},
    {"PlayButtonClick", PlayButtonClick},
    {"CloseButtonClip", CloseButtonClip},
    {"GenericButtonClip", GenericButtonClip},
    {"LevelFailedClip", LevelFailedClip},
    {"LevelSuccessClip", LevelSuccessClip},
    {"AchievementUnlockedClip", AchievementUnlockedClip},
    {"typewritterEfect", typewritterEfect},
    {"JumpScars", JumpScars},
    {"grab", grab},
    {"gameOver", gameOver},
    {"openDoor", openDoor},
    {"win", win},
    {"Thunder", Thunder},
    {"Thunder2", Thunder2},
    {"Sunspense", Sunspense},
    {"passby", passby},
    {"footstep", footstep},
    {"gunshot", gunshot},
    {"reload", reload},
    {"zombieGrowl", zombieGrowl},
    {"zombieAttack", zombieAttack},
    {"whistle", whistle},
    {"hit", hit},
    {"lightSwitch", lightSwitch},
    {"npcAlert", npcAlert},
    {"houseWind", houseWind},
    {"houseRain", houseRain},
    {"creak", creak},
    {"stepWood", stepWood},
    {"stepTile", stepTile},
    {"stepConcrete", stepConcrete},
    {"zombieStep", zombieStep},
    {"breath", breath},
    {"heartbeat", heartbeat},
};

}  // namespace

// The array has static storage, so the span stays valid for the whole run.
std::span<const Recipe> Recipes() { return kRecipes; }

}  // namespace hh::audiogen
