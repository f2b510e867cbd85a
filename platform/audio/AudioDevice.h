#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace hh {

enum class AudioOutput {
    Speakers,  // the system's default device, mixed in real time by OpenAL's own thread
    Loopback,  // OpenAL's loopback device, mixed only when Render is called: the headless clock
    Silent,    // no OpenAL at all; voices track their playing state in software
};

const char* ToString(AudioOutput output);

// The sound output. Voices hold it by shared pointer, so the OpenAL context stays alive until the
// last of them is gone, whatever order the engine tears things down in.
class AudioDevice {
public:
    // Opens `preferred`, falling back from speakers to the loopback device to silence. Each
    // fallback logs one warning; opening never fails.
    static std::shared_ptr<AudioDevice> Open(AudioOutput preferred);
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    AudioOutput Output() const { return output_; }
    bool Mixes() const { return output_ != AudioOutput::Silent; }
    // The mixing rate; 0 when silent.
    int Frequency() const { return frequency_; }

    // Mixes `seconds` of output on the loopback device (sample-exact over many calls: the
    // remainder of a sample carries to the next call). Nothing happens on the other outputs.
    void Render(double seconds);
    // Holds all output where it is (the app in the background) and carries on from there. On the
    // speakers OpenAL's mixer stops; on the loopback device Render mixes nothing while paused.
    void SetPaused(bool paused);
    bool Paused() const { return paused_; }
    // Loudest sample of the last Render, 0..1: lets headless tests hear what was mixed.
    float RenderedPeak() const { return renderedPeak_; }
    std::int64_t RenderedFrames() const { return renderedFrames_; }

    // For voices. Makes this device's context current; false when it has none.
    bool Bind() const;
    // The OpenAL buffer holding the clip, uploaded on first use; 0 (after a warning) on failure.
    // A buffer is freed once its clip is: voices keep their clip alive while it is attached.
    unsigned int BufferFor(const AudioClipPtr& clip);
    // Whether voices may choose their own distance model (else all use the inverse model).
    bool PerVoiceDistanceModel() const { return perVoiceDistanceModel_; }
    // Logs a warning the first time a kind of failure happens on this device, so a full source
    // pool does not flood the log once per sound.
    void WarnOnce(std::string_view message);

private:
    // OpenAL's device and context, kept out of this header (their declarations differ between
    // OpenAL versions).
    struct Native;

    explicit AudioDevice(AudioOutput output);
    bool OpenSpeakers();
    bool OpenLoopback();
    bool CreateContext(const int* attributes);
    void ReleaseExpiredBuffers();

    struct Buffer {
        std::weak_ptr<const AudioClip> clip;
        unsigned int id = 0;
    };

    AudioOutput output_;
    std::unique_ptr<Native> native_;
    int frequency_ = 0;
    bool renderFloat_ = true;
    bool perVoiceDistanceModel_ = false;
    double pendingFrames_ = 0.0;
    std::vector<float> mixFloat_;
    std::vector<std::int16_t> mixShort_;
    bool paused_ = false;
    float renderedPeak_ = 0.0f;
    std::int64_t renderedFrames_ = 0;
    std::unordered_map<std::uint64_t, Buffer> buffers_;
    std::vector<std::string> warned_;
};

}  // namespace hh
