#include "platform/audio/AudioClip.h"

#include <sndfile.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <fstream>
#include <sstream>
#include <mutex>
#include <unordered_map>

#include "platform/core/Assets.h"
#include "platform/core/Log.h"
#include "platform/core/OutsideText.h"

namespace hh {
namespace {

// OpenAL takes mono and stereo data; more channels would need a down-mix nobody has asked for.
constexpr int kMaxChannels = 2;

// Atomic because clips may be made on several threads at once. Ids start at 1 and are not reused,
// unlike addresses.
std::uint64_t NextClipId() {
    static std::atomic<std::uint64_t> next{1};
    return next++;
}

// Scenes may be built on a loading thread, so the cache is locked.
struct ClipCache {
    std::mutex mutex;
    std::unordered_map<std::string, AudioClipPtr> clips;
};

ClipCache& Cache() {
    static ClipCache cache;
    return cache;
}

// Makes different spellings of one path share an entry: in /game, "audio/../audio/a.wav" becomes
// "/game/audio/a.wav". The step is purely textual, so symbolic links are not followed. If the
// absolute path can't be had, the path as given is normalised instead of throwing.
std::string CacheKey(const std::filesystem::path& path) {
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(path, error);
    return (error ? path : absolute).lexically_normal().string();
}

void WarnUnreadable(const std::filesystem::path& path, std::string_view reason) {
    Log::Warning("Could not load audio clip '" + path.string() + "': " + std::string(reason));
}

struct Decoded {
    bool ok = false;  // false when the file cannot be used, after a warning
    int channels = 0;
    int frequency = 0;
    std::int64_t frames = 0;
    std::vector<std::int16_t> pcm;
};

// Whether the file keeps its samples as they are (a WAV's PCM), so that reading them is a quick copy,
// where a compressed one (Ogg Vorbis) takes some 1 ms a second of sound to decode.
bool Uncompressed(int format) {
    switch (format & SF_FORMAT_SUBMASK) {
        case SF_FORMAT_PCM_S8:
        case SF_FORMAT_PCM_U8:
        case SF_FORMAT_PCM_16:
        case SF_FORMAT_PCM_24:
        case SF_FORMAT_PCM_32:
        case SF_FORMAT_FLOAT:
        case SF_FORMAT_DOUBLE: return true;
        default: return false;
    }
}

enum class Samples { Always, IfCompressed };

// The file's shape, and its samples as well unless they are left to be read later.
Decoded Decode(const std::filesystem::path& path, Samples when) {
    SF_INFO info{};
    SNDFILE* file = sf_open(path.string().c_str(), SFM_READ, &info);
    if (!file) {
        WarnUnreadable(path, std::filesystem::exists(path) ? sf_strerror(nullptr) : "no such file");
        return {};
    }
    Decoded decoded{false, info.channels, info.samplerate, info.frames, {}};
    const bool shaped = info.frames > 0 && info.channels > 0 && info.channels <= kMaxChannels && info.samplerate > 0;
    const bool samples = when == Samples::Always || !Uncompressed(info.format);
    if (shaped && samples) {
        // Decoded straight to 16 bits; a float source (Vorbis) that goes past full scale is clipped, not wrapped.
        sf_command(file, SFC_SET_CLIPPING, nullptr, SF_TRUE);
        decoded.pcm.resize(static_cast<std::size_t>(info.frames) * static_cast<std::size_t>(info.channels));
        const sf_count_t read = sf_readf_short(file, decoded.pcm.data(), info.frames);
        decoded.pcm.resize(static_cast<std::size_t>(read > 0 ? read : 0) * static_cast<std::size_t>(info.channels));
    }
    sf_close(file);
    if (info.channels > kMaxChannels) {
        WarnUnreadable(path, std::to_string(info.channels) + " channels; only mono and stereo are played");
    } else if (!shaped || (samples && decoded.pcm.empty())) {
        WarnUnreadable(path, "it holds no samples");
    } else {
        decoded.ok = true;
    }
    return decoded;
}

constexpr float kFullScale = 32767.0f;

bool Shaped(const std::string& name, int channels, int frequency, std::size_t samples) {
    const bool shaped = channels >= 1 && channels <= kMaxChannels && frequency > 0 && samples > 0 &&
                        samples % static_cast<std::size_t>(channels) == 0;
    if (!shaped)
        Log::Warning("Audio clip '" + name + "' has no usable samples (" + std::to_string(samples) + " samples, " +
                     std::to_string(channels) + " channels, " + std::to_string(frequency) + " Hz)");
    return shaped;
}

// The clips the game ships, by name, as the asset folder's manifest lists them: a line each of
// name, file and length. Read on first use and again whenever the asset root moves or the last
// read found nothing.
class ClipManifest {
public:
    std::string FileOf(std::string_view clipName) {
        std::lock_guard lock(mutex_);
        const std::filesystem::path path = Assets::Path("audio/manifest.txt");
        if (path != readFrom_ || files_.empty()) Read(path);
        const auto found = files_.find(std::string(clipName));
        return found == files_.end() ? std::string() : found->second;
    }

private:
    void Read(const std::filesystem::path& path) {
        files_.clear();
        readFrom_ = path;
        std::ifstream in(path);
        if (!in) {
            if (warnedAbout_ != path) Log::Warning("No audio clip manifest at " + QuoteOutside(path.string()));
            warnedAbout_ = path;
            return;
        }
        std::string line;
        while (std::getline(in, line)) {
            std::istringstream fields(line);
            std::string name;
            std::string file;
            if (fields >> name >> file) files_.emplace(std::move(name), std::move(file));
        }
    }

    std::mutex mutex_;
    std::filesystem::path readFrom_;
    std::filesystem::path warnedAbout_;
    std::unordered_map<std::string, std::string> files_;
};

}  // namespace

AudioClip::AudioClip(std::string name, int channels, int frequency, std::int64_t frames, std::vector<std::int16_t> pcm,
                     std::filesystem::path source)
    : name_(std::move(name)),
      channels_(channels),
      frequency_(frequency),
      samples_(frames),
      id_(NextClipId()),
      source_(std::move(source)),
      pcm_(std::move(pcm), !source_.empty()) {}

const std::vector<std::int16_t>& AudioClip::Pcm() const {
    return pcm_.Get([this] {
        Decoded decoded = Decode(source_, Samples::Always);
        const std::size_t expected = static_cast<std::size_t>(samples_) * static_cast<std::size_t>(channels_);
        if (decoded.ok && decoded.channels == channels_ && decoded.frequency == frequency_ &&
            decoded.frames == samples_) {
            decoded.pcm.resize(expected);  // a decoder that stops short of the length it gave ends in silence
            return std::move(decoded.pcm);
        }
        Log::Warning("Audio clip '" + source_.string() + "' no longer decodes as it did; it plays silent");
        return std::vector<std::int16_t>(expected, 0);
    });
}

bool AudioClip::ReleasePcm() const { return pcm_.Release(); }

bool AudioClip::HoldsPcm() const { return pcm_.Held(); }

std::vector<float> AudioClip::Data() const {
    const std::vector<std::int16_t>& pcm = Pcm();
    std::vector<float> samples(pcm.size());
    std::transform(pcm.begin(), pcm.end(), samples.begin(),
                   [](std::int16_t s) { return static_cast<float>(s) / kFullScale; });
    return samples;
}

AudioClipPtr AudioClip::FromSamples(std::string name, int channels, int frequency, std::vector<float> interleaved) {
    if (!Shaped(name, channels, frequency, interleaved.size())) return nullptr;
    std::vector<std::int16_t> pcm(interleaved.size());
    std::transform(interleaved.begin(), interleaved.end(), pcm.begin(), [](float s) {
        return static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * kFullScale));
    });
    const auto frames = static_cast<std::int64_t>(pcm.size()) / channels;
    return AudioClipPtr(new AudioClip(std::move(name), channels, frequency, frames, std::move(pcm)));
}

AudioClipPtr AudioClip::FromPcm(std::string name, int channels, int frequency, std::vector<std::int16_t> interleaved) {
    if (!Shaped(name, channels, frequency, interleaved.size())) return nullptr;
    const auto frames = static_cast<std::int64_t>(interleaved.size()) / channels;
    return AudioClipPtr(new AudioClip(std::move(name), channels, frequency, frames, std::move(interleaved)));
}

AudioClipPtr AudioClip::Load(const std::filesystem::path& path) {
    const std::string key = CacheKey(path);
    ClipCache& cache = Cache();
    {
        std::lock_guard lock(cache.mutex);
        if (auto found = cache.clips.find(key); found != cache.clips.end()) return found->second;
    }
    // A WAV's samples are read when the clip is first played (a quick copy), so a scene's effects
    // that never sound take no memory; a compressed file is decoded now, outside the lock (a long
    // music file must not hold up other loads), as its decoding would hold up the frame that
    // first plays it. Two threads racing for one file both read it and the first to finish wins.
    Decoded read = Decode(path, Samples::IfCompressed);
    if (!read.ok) return nullptr;
    AudioClipPtr clip(new AudioClip(path.stem().string(), read.channels, read.frequency, read.frames,
                                    std::move(read.pcm), std::filesystem::path(key)));
    std::lock_guard lock(cache.mutex);
    return cache.clips.emplace(key, std::move(clip)).first->second;
}

AudioClipPtr AudioClip::LoadAsset(std::string_view clipName) {
    static ClipManifest manifest;
    const std::string file = manifest.FileOf(clipName);
    if (file.empty()) {
        Log::Warning("No audio clip named '" + std::string(clipName) + "' in the clip catalog");
        return nullptr;
    }
    return Load(Assets::Path("audio/" + file));
}

}  // namespace hh
