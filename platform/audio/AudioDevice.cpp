/*
 * Opens an OpenAL output, keeps one buffer per clip for its context and, on the loopback output,
 * mixes as much sound as the caller asks for. Open steps down from speakers to loopback to
 * silence, and later calls depend on where that ended: Render mixes only on loopback, SetPaused
 * reaches OpenAL only on speakers, and BufferFor needs a context. OpenAL works on whichever
 * context is current, so Render, BufferFor and the destructor call Bind before they touch buffers
 * or mix.
 */
#include "platform/audio/AudioDevice.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"

namespace hh {
namespace {

constexpr int kLoopbackFrequency = 44100;
// Frames mixed per loopback call: bounds the scratch buffer whatever a frame's length.
constexpr int kRenderChunkFrames = 4096;

// The loopback entry points are an extension: fetched at run time, so a library built without
// them is a fallback to silence rather than a link error.
struct LoopbackApi {
    LPALCLOOPBACKOPENDEVICESOFT open = nullptr;
    LPALCISRENDERFORMATSUPPORTEDSOFT isFormatSupported = nullptr;
    LPALCRENDERSAMPLESSOFT render = nullptr;

    // OpenLoopback and Render call these pointers with no check of their own, so one missing entry
    // rules out the loopback output.
    bool Available() const { return open && isFormatSupported && render; }
};

// Looked up on the first call and kept from then on; C++ makes the initialisation of a local
// static thread-safe. The null device asks about the library itself, as no device need be open
// yet.
const LoopbackApi& Loopback() {
    static const LoopbackApi api = [] {
        LoopbackApi found;
        if (alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback") != ALC_TRUE) return found;
        found.open =
            reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
        found.isFormatSupported = reinterpret_cast<LPALCISRENDERFORMATSUPPORTEDSOFT>(
            alcGetProcAddress(nullptr, "alcIsRenderFormatSupportedSOFT"));
        found.render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
        return found;
    }();
    return api;
}

}  // namespace

// Both stay null on the silent output. A context is held only together with its device, so Bind
// need test only the context.
struct AudioDevice::Native {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
};

AudioDevice::AudioDevice(AudioOutput output) : output_(output), native_(std::make_unique<Native>()) {}

const char* ToString(AudioOutput output) {
    switch (output) {
        case AudioOutput::Speakers:
            return "speakers";
        case AudioOutput::Loopback:
            return "loopback";
        case AudioOutput::Silent:
            return "silent";
    }
    return "silent";
}

std::shared_ptr<AudioDevice> AudioDevice::Open(AudioOutput preferred) {
    // The private constructor rules out std::make_shared.
    std::shared_ptr<AudioDevice> device(new AudioDevice(preferred));
    if (preferred == AudioOutput::Speakers) {
        if (device->OpenSpeakers()) return device;
        Log::Warning("No sound device could be opened; sound is mixed to OpenAL's loopback device and not heard");
        // Changing the output here is what leads into the loopback attempt below. A failed attempt
        // leaves both native handles null, so the next one starts afresh.
        device->output_ = AudioOutput::Loopback;
    }
    if (device->output_ == AudioOutput::Loopback) {
        if (device->OpenLoopback()) return device;
        Log::Warning("OpenAL's loopback device is not available; sound runs silent");
        device->output_ = AudioOutput::Silent;
    }
    return device;
}

bool AudioDevice::OpenSpeakers() {
    native_->device = alcOpenDevice(nullptr);
    if (!native_->device) return false;
    if (!CreateContext(nullptr)) return false;
    ALCint frequency = 0;
    // No mixing rate was requested, so the device is asked which one it settled on.
    alcGetIntegerv(native_->device, ALC_FREQUENCY, 1, &frequency);
    frequency_ = frequency;
    return true;
}

bool AudioDevice::OpenLoopback() {
    const LoopbackApi& api = Loopback();
    if (!api.Available()) return false;
    native_->device = api.open(nullptr);
    if (!native_->device) return false;
    // Float is preferred; otherwise 16-bit is requested unasked, and CreateContext fails if that
    // is refused. Render picks its scratch buffer by this flag, so it must agree with the format
    // in the attributes.
    renderFloat_ =
        api.isFormatSupported(native_->device, kLoopbackFrequency, ALC_STEREO_SOFT, ALC_FLOAT_SOFT) == ALC_TRUE;
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                                 ALC_STEREO_SOFT,
                                 ALC_FORMAT_TYPE_SOFT,
                                 renderFloat_ ? ALC_FLOAT_SOFT : ALC_SHORT_SOFT,
                                 ALC_FREQUENCY,
                                 kLoopbackFrequency,
                                 0};
    if (!CreateContext(attributes)) return false;
    frequency_ = kLoopbackFrequency;
    return true;
}

// Takes charge of the open device: on failure it closes it and nulls both handles, so the caller
// can fall back without cleaning up and the destructor does not close it a second time. The AL
// calls at the end need a current context, so they must follow alcMakeContextCurrent.
bool AudioDevice::CreateContext(const int* attributes) {
    native_->context = alcCreateContext(native_->device, attributes);
    if (!native_->context || alcMakeContextCurrent(native_->context) != ALC_TRUE) {
        if (native_->context) alcDestroyContext(native_->context);
        native_->context = nullptr;
        alcCloseDevice(native_->device);
        native_->device = nullptr;
        return false;
    }
    // Sources pick linear or logarithmic roll-off each; without the extension all share one.
    perVoiceDistanceModel_ = alIsExtensionPresent("AL_EXT_source_distance_model") == AL_TRUE;
    // Until this is enabled OpenAL ignores a source's own model and uses the context's, set on the
    // next line.
    if (perVoiceDistanceModel_) alEnable(AL_SOURCE_DISTANCE_MODEL);
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    return true;
}

AudioDevice::~AudioDevice() {
    // The order matters: buffers are deleted while their context is current, the context is
    // released before it is destroyed, and the device is closed last, once no context is left on
    // it.
    if (Bind()) {
        for (const auto& [id, buffer] : buffers_) alDeleteBuffers(1, &buffer.id);
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(native_->context);
    }
    if (native_->device) alcCloseDevice(native_->device);
}

bool AudioDevice::Bind() const {
    if (!native_->context) return false;
    // The current context is shared by the whole process, so another device may have replaced this
    // one since the last call.
    if (alcGetCurrentContext() != native_->context) alcMakeContextCurrent(native_->context);
    return true;
}

void AudioDevice::SetPaused(bool paused) {
    if (paused == paused_) return;
    // Recorded before the output is tested, because on loopback this flag is the whole pause:
    // Render reads it and returns.
    paused_ = paused;
    if (output_ != AudioOutput::Speakers || !native_->device) return;
    if (alcIsExtensionPresent(native_->device, "ALC_SOFT_pause_device") != ALC_TRUE) {
        WarnOnce("This OpenAL device cannot pause; sound goes on while the game is away");
        return;
    }
    const char* name = paused ? "alcDevicePauseSOFT" : "alcDeviceResumeSOFT";
    auto call = reinterpret_cast<void(ALC_APIENTRY*)(ALCdevice*)>(alcGetProcAddress(native_->device, name));
    if (call) call(native_->device);
}

void AudioDevice::Render(double seconds) {
    if (output_ != AudioOutput::Loopback || !native_->device || seconds <= 0.0 || paused_) return;
    // At 44100 Hz a call for 0.125 s is worth 5512.5 frames: 5512 are mixed now and the half is
    // carried, so the next such call mixes 5513. The 5512 go out in chunks of 4096 and 1416.
    pendingFrames_ += seconds * frequency_;
    auto frames = static_cast<std::int64_t>(std::floor(pendingFrames_));
    pendingFrames_ -= static_cast<double>(frames);

    Bind();
    float peak = 0.0f;
    while (frames > 0) {
        const int chunk = static_cast<int>(std::min<std::int64_t>(frames, kRenderChunkFrames));
        if (renderFloat_) {
            // Two values a frame, for stereo. Sizing to this chunk also keeps the peak loop from
            // reading samples left by a longer one.
            mixFloat_.resize(static_cast<std::size_t>(chunk) * 2);
            Loopback().render(native_->device, mixFloat_.data(), chunk);
            for (float s : mixFloat_) peak = std::max(peak, std::fabs(s));
        } else {
            mixShort_.resize(static_cast<std::size_t>(chunk) * 2);
            Loopback().render(native_->device, mixShort_.data(), chunk);
            for (std::int16_t s : mixShort_) peak = std::max(peak, std::fabs(static_cast<float>(s) / 32768.0f));
        }
        frames -= chunk;
        renderedFrames_ += chunk;
    }
    // A float mix can go past full scale, hence the cap. A call too short to yield a whole frame
    // sets the peak to 0.
    renderedPeak_ = std::min(peak, 1.0f);
}

unsigned int AudioDevice::BufferFor(const AudioClipPtr& clip) {
    if (!clip || !Bind()) return 0;
    // Keyed by clip id rather than address, since a new clip may be given the address of one
    // already freed.
    if (auto found = buffers_.find(clip->Id()); found != buffers_.end()) return found->second.id;
    // Swept only when a new buffer is about to be made, so a clip already uploaded costs just the
    // lookup.
    ReleaseExpiredBuffers();

    const std::vector<std::int16_t>& pcm = clip->Pcm();
    // Clears any error left by earlier calls, so the check below reports on this upload alone.
    alGetError();
    ALuint id = 0;
    alGenBuffers(1, &id);
    alBufferData(id, clip->Channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, pcm.data(),
                 static_cast<ALsizei>(pcm.size() * sizeof(std::int16_t)), clip->Frequency());
    if (const ALenum error = alGetError(); error != AL_NO_ERROR) {
        // Either call above may have failed; only if alGenBuffers succeeded is there a buffer to
        // delete. Nothing is stored, so the next request for the clip tries again.
        if (alIsBuffer(id)) alDeleteBuffers(1, &id);
        Log::Warning("OpenAL could not take audio clip '" + clip->Name() + "' (" + alGetString(error) +
                     "); it plays silent");
        return 0;
    }
    buffers_.emplace(clip->Id(), Buffer{clip, id});
    // OpenAL has its own copy now; a clip read from a file decodes it again should another device ask.
    clip->ReleasePcm();
    return id;
}

// Expects the context to be current, as BufferFor has made it. The map holds clips weakly, so an
// entry expires when the last outside owner lets its clip go.
void AudioDevice::ReleaseExpiredBuffers() {
    for (auto it = buffers_.begin(); it != buffers_.end();) {
        if (it->second.clip.expired()) {
            alDeleteBuffers(1, &it->second.id);
            it = buffers_.erase(it);
        } else {
            ++it;
        }
    }
}

void AudioDevice::WarnOnce(std::string_view message) {
    // Compares the whole text, so a message with changing details in it would count as new each
    // time.
    if (std::find(warned_.begin(), warned_.end(), message) != warned_.end()) return;
    warned_.emplace_back(message);
    Log::Warning(message);
}

}  // namespace hh
