// hh_wave_report WAVE AUDIO_DIR CLIP...
//
// Listens to a recording of a run (OpenAL Soft's wave-file output) for the game's own clips: prints
// the loudness of every second, then for each clip named the times at which it sounds, found by
// normalised cross-correlation of the recording with the clip's first seconds (FFT-based, at a
// quarter of the rate). A clip played at its own pitch correlates near 1 even under the rest of the
// mix; a clip that is absent stays near 0.
#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using Signal = std::vector<double>;

// Mono at `rate` / 4 (a box filter before dropping samples is enough for matching shapes).
Signal ReadMono(const std::string& path, int& rate) {
    SF_INFO info{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    if (!file) {
        std::fprintf(stderr, "hh_wave_report: cannot read %s: %s\n", path.c_str(), sf_strerror(nullptr));
        std::exit(2);
    }
    std::vector<float> frames(static_cast<std::size_t>(info.frames) * static_cast<std::size_t>(info.channels));
    sf_readf_float(file, frames.data(), info.frames);
    sf_close(file);
    rate = info.samplerate / 4;
    Signal out(static_cast<std::size_t>(info.frames / 4));
    for (std::size_t i = 0; i < out.size(); ++i) {
        double sum = 0.0;
        for (std::size_t j = 0; j < 4; ++j)
            for (int c = 0; c < info.channels; ++c)
                sum += frames[(4 * i + j) * static_cast<std::size_t>(info.channels) + static_cast<std::size_t>(c)];
        out[i] = sum / (4.0 * info.channels);
    }
    return out;
}

void Fft(std::vector<std::complex<double>>& a, bool inverse) {
    const std::size_t n = a.size();
    for (std::size_t i = 1, j = 0; i < n; ++i) {
        std::size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        if (i < j) std::swap(a[i], a[j]);
    }
    for (std::size_t len = 2; len <= n; len <<= 1) {
        const double angle = 2.0 * 3.14159265358979323846 / static_cast<double>(len) * (inverse ? 1 : -1);
        const std::complex<double> step(std::cos(angle), std::sin(angle));
        for (std::size_t i = 0; i < n; i += len) {
            std::complex<double> w(1.0);
            for (std::size_t k = 0; k < len / 2; ++k) {
                const std::complex<double> u = a[i + k], v = a[i + k + len / 2] * w;
                a[i + k] = u + v;
                a[i + k + len / 2] = u - v;
                w *= step;
            }
        }
    }
    if (inverse)
        for (auto& x : a) x /= static_cast<double>(n);
}

// Normalised correlation of `clip` against every offset of `mix`.
Signal Correlate(const Signal& mix, const Signal& clip) {
    std::size_t n = 1;
    while (n < mix.size() + clip.size()) n <<= 1;
    std::vector<std::complex<double>> a(n), b(n);
    std::copy(mix.begin(), mix.end(), a.begin());
    for (std::size_t i = 0; i < clip.size(); ++i) b[i] = clip[i];
    Fft(a, false);
    Fft(b, false);
    for (std::size_t i = 0; i < n; ++i) a[i] *= std::conj(b[i]);
    Fft(a, true);
    double clipEnergy = 0.0;
    for (double x : clip) clipEnergy += x * x;
    std::vector<double> running(mix.size() + 1, 0.0);
    for (std::size_t i = 0; i < mix.size(); ++i) running[i + 1] = running[i] + mix[i] * mix[i];
    Signal out(mix.size() > clip.size() ? mix.size() - clip.size() : 0);
    for (std::size_t k = 0; k < out.size(); ++k) {
        const double energy = running[k + clip.size()] - running[k];
        out[k] = energy > 1e-12 ? a[k].real() / std::sqrt(clipEnergy * energy) : 0.0;
    }
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: hh_wave_report WAVE AUDIO_DIR [CLIP[=SECONDS]]...\n");
        return 2;
    }
    int rate = 0;
    const Signal mix = ReadMono(argv[1], rate);
    std::printf("%s: %.1f s at %d Hz (analysed)\nlevels (dBFS RMS) per second:", argv[1],
                static_cast<double>(mix.size()) / rate, rate);
    for (std::size_t s = 0; s * static_cast<std::size_t>(rate) < mix.size(); ++s) {
        double sum = 0.0;
        const std::size_t from = s * static_cast<std::size_t>(rate);
        const std::size_t to = std::min(mix.size(), from + static_cast<std::size_t>(rate));
        for (std::size_t i = from; i < to; ++i) sum += mix[i] * mix[i];
        const double rms = std::sqrt(sum / static_cast<double>(to - from));
        std::printf(" %.0f", rms > 0 ? 20.0 * std::log10(rms) : -120.0);
    }
    std::printf("\n");

    for (int i = 3; i < argc; ++i) {
        std::string name = argv[i];
        double seconds = 1.0;  // of the clip's start to look for
        if (const auto eq = name.find('='); eq != std::string::npos) {
            seconds = std::stod(name.substr(eq + 1));
            name.resize(eq);
        }
        int clipRate = 0;
        std::string path = std::string(argv[2]) + "/" + name + ".wav";
        if (FILE* probe = std::fopen(path.c_str(), "rb")) {
            std::fclose(probe);
        } else {
            path = std::string(argv[2]) + "/" + name + ".ogg";
        }
        Signal clip = ReadMono(path, clipRate);
        clip.resize(std::min(clip.size(), static_cast<std::size_t>(seconds * clipRate)));
        const Signal c = Correlate(mix, clip);
        // Peaks above 0.5, at least a tenth of a second apart.
        std::vector<std::pair<double, double>> hits;
        const std::size_t gap = static_cast<std::size_t>(rate / 10);
        for (std::size_t k = 0; k < c.size(); ++k) {
            if (c[k] < 0.5) continue;
            const std::size_t end = std::min(c.size(), k + gap);
            const std::size_t best = static_cast<std::size_t>(std::max_element(c.begin() + static_cast<long>(k), c.begin() + static_cast<long>(end)) - c.begin());
            hits.emplace_back(static_cast<double>(best) / rate, c[best]);
            k = best + gap;
        }
        double strongest = c.empty() ? 0.0 : *std::max_element(c.begin(), c.end());
        std::printf("%s: %zu times (best match %.2f)", name.c_str(), hits.size(), strongest);
        for (std::size_t h = 0; h < hits.size() && h < 40; ++h) std::printf(" %.2f", hits[h].first);
        std::printf(hits.size() > 40 ? " ...\n" : "\n");
    }
    return 0;
}
