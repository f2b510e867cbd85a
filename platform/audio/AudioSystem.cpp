#include "platform/audio/AudioSystem.h"

#include <algorithm>
#include <string>

#include <glm/geometric.hpp>

#include "platform/audio/AudioSource.h"
#include "platform/core/AppLifecycle.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace hh {

AudioSystem::AudioSystem(bool headless) : AudioSystem(headless ? AudioOutput::Loopback : AudioOutput::Speakers) {}

AudioSystem::AudioSystem(AudioOutput preferred) : device_(AudioDevice::Open(preferred)) {
    if (device_->Mixes()) {
        Log::Info(std::string("Audio: mixing to ") + ToString(device_->Output()) + " at " +
                  std::to_string(device_->Frequency()) + " Hz");
    }
}

AudioSystem::~AudioSystem() {
    // Sources and listeners may outlive the system during engine teardown; they must not call back.
    for (AudioSource* source : sources_) source->system_ = nullptr;
    for (AudioListener* listener : listeners_) listener->system_ = nullptr;
}

void AudioSystem::Register(AudioSource& source) { sources_.push_back(&source); }

void AudioSystem::Unregister(AudioSource& source) { std::erase(sources_, &source); }

void AudioSystem::Register(AudioListener& listener) {
    listeners_.push_back(&listener);
    if (listeners_.size() > 1 && !warnedListeners_) {
        warnedListeners_ = true;
        Log::Warning("There are " + std::to_string(listeners_.size()) +
                     " audio listeners enabled; only the one enabled last is heard");
    }
}

// Taking out the newest listener hands hearing back to the one registered before it.
void AudioSystem::Unregister(AudioListener& listener) { std::erase(listeners_, &listener); }

ListenerPose AudioSystem::ListenerThisFrame(double seconds) {
    const AudioListener* listener = ActiveListener();
    if (!listener) {
        // Forget the old position, so a listener that appears later does not get a velocity from a
        // jump across the gap.
        hasListenerPosition_ = false;
        return ListenerPose{};
    }
    ListenerPose pose = listener->Pose();
    // lastListener_ still holds the previous step here, because OnAudio assigns it only after this
    // returns. A move of 0.5 in 0.02 s gives a speed of 25; a zero delta would divide by zero.
    if (hasListenerPosition_ && seconds > 0.0)
        pose.velocity = (pose.position - lastListener_.position) / static_cast<float>(seconds);
    hasListenerPosition_ = true;
    return pose;
}

std::vector<HeardVoice> AudioSystem::HeardVoices() const {
    std::vector<HeardVoice> heard;
    // Without ears (a scene still coming in) the mixer hears from the origin: nobody does.
    if (!hasListenerPosition_) return heard;
    for (const AudioSource* source : sources_) source->AddHeardVoices(lastListener_, heard);
    for (const SilentVoice& voice : silent_) {
        const float distance = voice.spatialBlend * glm::length(voice.position - lastListener_.position);
        const float gain = RolloffGain(voice.rolloff, voice.minDistance, voice.maxDistance, distance);
        heard.push_back({voice.clip, voice.position, voice.spatialBlend, std::min(voice.volume, 1.0f) * gain, false});
    }
    return heard;
}

void AudioSystem::AddSilentVoice(SilentVoice voice) { silent_.push_back(std::move(voice)); }

void AudioSystem::OnAudio() {
    // While the app is away every sound holds where it is, music and effects alike, and carries on
    // when the player is back.
    device_->SetPaused(AppLifecycle::InBackground());
    if (device_->Paused()) return;
    const Engine* engine = Engine::CurrentOrNull();
    const double seconds = engine ? engine->GetClock().unscaledDeltaTime : 0.0;
    lastListener_ = ListenerThisFrame(seconds);
    for (AudioSource* source : sources_) source->Tick(seconds, lastListener_);
    // A silent sound lasts as long as its clip would have sounded, as a voice started this frame does.
    for (SilentVoice& voice : silent_) voice.played += seconds;
    std::erase_if(silent_, [](const SilentVoice& voice) { return voice.played >= voice.clip->Length(); });
    device_->Render(seconds);
}

}  // namespace hh
