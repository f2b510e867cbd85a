#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Rereadable.h"

namespace hh {

class AudioClip;
// Clips are shared assets: the registry that loaded them and every source playing them hold one.
// An absent clip is a null pointer; every audio operation accepts one and does nothing with it.
using AudioClipPtr = std::shared_ptr<const AudioClip>;

// Decoded sound data, immutable once made. Samples are kept as 16-bit PCM, the form the audio
// device takes them in: half the memory of floats, and nothing to convert when a clip is first played.
// A clip read from a WAV file reads its samples when they are first asked for (its first play); a
// compressed one is decoded as it loads. Either lets them go once the audio device holds its own
// copy (ReleasePcm) and decodes the file again if they are asked for after that; a clip made in
// memory keeps them.
class AudioClip {
public:
    // Reads a WAV or Ogg Vorbis file (anything libsndfile decodes, mono or stereo). Clips are
    // cached by path, so every holder of the same file shares one copy. A missing or unreadable
    // file logs a warning naming the path and gives nullptr.
    static AudioClipPtr Load(const std::filesystem::path& path);
    // A clip by the name the asset folder's audio/manifest.txt gives it ("grab", "MainMenuClip"):
    // the build writes that list from the game's own (game/audio/ClipCatalog.h). Unknown names, or
    // no manifest, warn and give nullptr.
    static AudioClipPtr LoadAsset(std::string_view clipName);
    // A clip made in memory: `interleaved` holds frames × channels samples in [-1, 1].
    // Invalid shapes warn and give nullptr.
    static AudioClipPtr FromSamples(std::string name, int channels, int frequency, std::vector<float> interleaved);
    // The same from 16-bit PCM, kept as it is.
    static AudioClipPtr FromPcm(std::string name, int channels, int frequency, std::vector<std::int16_t> interleaved);

    const std::string& Name() const { return name_; }
    // Seconds at pitch 1.
    float Length() const { return static_cast<float>(static_cast<double>(samples_) / frequency_); }
    int Channels() const { return channels_; }
    int Frequency() const { return frequency_; }
    // Frames per channel.
    std::int64_t Samples() const { return samples_; }
    // The interleaved samples as 16-bit PCM, decoded again if they were let go. Should the file no
    // longer decode to the same shape, the clip is silent, with a warning. The reference holds until
    // the next ReleasePcm.
    const std::vector<std::int16_t>& Pcm() const;
    // Lets the samples of a clip read from a file go, for the audio device to call once it has its
    // own copy; whether they went (a clip made in memory keeps them).
    bool ReleasePcm() const;
    // Whether the samples are held in memory now.
    bool HoldsPcm() const;
    // The interleaved samples in [-1, 1], made from the PCM on each call (for inspection, not playback).
    std::vector<float> Data() const;
    // Unique per clip for the life of the program; audio devices key their buffers on it.
    std::uint64_t Id() const { return id_; }

private:
    AudioClip(std::string name, int channels, int frequency, std::int64_t frames, std::vector<std::int16_t> pcm,
              std::filesystem::path source = {});

    std::string name_;
    int channels_;
    int frequency_;
    std::int64_t samples_;
    std::uint64_t id_;
    std::filesystem::path source_;  // the file decoded, or empty
    // Decoded on the loading threads, released and decoded again on the main one.
    Rereadable<std::int16_t> pcm_;
};

}  // namespace hh
