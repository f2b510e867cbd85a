/*
 * Plays clips for a game object through one main voice, used by Play, and a pool of one-shot
 * voices that can overlap it and each other. Gain, pitch and loop changes go straight to the
 * voices that exist, while blend, Doppler and distance settings are only stored and reach them
 * through PlacementFor, at the next Tick or start. Awake must run before anything can play.
 * LateUpdate drives Tick only while there is no audio system.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace hh {
namespace {

// Enough for a burst of footsteps and shots on one NPC; past it the oldest one-shot is cut, which
// is what a listener expects of a crowded voice anyway.
constexpr std::size_t kMaxOneShots = 16;
constexpr float kMaxPitch = 3.0f;
constexpr float kMaxDopplerLevel = 5.0f;
// A teleported object would otherwise shriek for a frame.
constexpr float kMaxDopplerSpeed = 50.0f;

glm::vec3 ClampLength(const glm::vec3& v, float maximum) {
    const float length = glm::length(v);
    // Keeps the direction and shortens the length. A zero vector takes the second branch, so
    // nothing is divided by zero.
    return length > maximum ? v * (maximum / length) : v;
}

}  // namespace

AudioSource::AudioSource() = default;

// Covers a source that goes without OnDestroy; after OnDestroy system_ is null and this does
// nothing.
AudioSource::~AudioSource() { Detach(); }

void AudioSource::Awake() {
    // CanPlay is false until now. A voice is handed its device when it is made, so one made before
    // system_ is known would go without.
    awake_ = true;
    system_ = gameObject().engine().GetSystem<AudioSystem>();
    if (system_) system_->Register(*this);
}

void AudioSource::OnEnable() {
    if (playOnAwake_ && clip_) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::LateUpdate() {
    if (!system_) Tick(gameObject().engine().GetClock().unscaledDeltaTime, ListenerPose{});
}

void AudioSource::OnDestroy() {
    main_.reset();
    oneShots_.clear();
    Detach();
}

void AudioSource::Detach() {
    if (system_) system_->Unregister(*this);
    system_ = nullptr;
}

void AudioSource::SetClip(AudioClipPtr clip) {
    // Setting the same clip again leaves it playing. A different one stops the main voice and
    // waits for Play; one-shots carry their own clips and play on.
    if (clip == clip_) return;
    clip_ = std::move(clip);
    if (main_) main_->Stop();
}

void AudioSource::SetLoop(bool loop) {
    loop_ = loop;
    if (main_) main_->SetLoop(loop);
}

void AudioSource::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    ApplyGain();
}

void AudioSource::SetPitch(float pitch) {
    pitch_ = std::clamp(pitch, 0.0f, kMaxPitch);
    if (main_) main_->SetPitch(pitch_);
    for (OneShot& shot : oneShots_) shot.voice->SetPitch(pitch_);
}

void AudioSource::SetMute(bool mute) {
    mute_ = mute;
    ApplyGain();
}

void AudioSource::SetSpatialBlend(float blend) { spatialBlend_ = std::clamp(blend, 0.0f, 1.0f); }
void AudioSource::SetDopplerLevel(float level) { dopplerLevel_ = std::clamp(level, 0.0f, kMaxDopplerLevel); }
void AudioSource::SetMinDistance(float distance) { minDistance_ = std::max(distance, 0.0f); }
void AudioSource::SetMaxDistance(float distance) { maxDistance_ = std::max(distance, 0.0f); }

// Muting sends a gain of 0 but leaves volume_ alone, so unmuting restores it. A one-shot's scale
// may be above 1, so the product is capped: volume 0.5 at scale 3 gives 1, not 1.5.
void AudioSource::ApplyGain() {
    const float gain = mute_ ? 0.0f : volume_;
    if (main_) main_->SetGain(gain);
    for (OneShot& shot : oneShots_) shot.voice->SetGain(std::min(gain * shot.volumeScale, 1.0f));
}

bool AudioSource::CanPlay() const { return awake_ && IsActiveAndEnabled(); }

void AudioSource::Play() {
    if (!CanPlay() || !clip_) return;
    Voice& voice = MainVoice();
    voice.SetLoop(loop_);
    // Placed before it starts, so that a reused voice does not begin at the spot where it last
    // played.
    voice.SetPlacement(PlacementNow());
    voice.Play(clip_);
}

void AudioSource::PlayOneShot(AudioClipPtr clip, float volumeScale) {
    if (!CanPlay()) return;
    if (!clip) {
        Log::Warning("PlayOneShot was given no clip on " + DisplayName());
        return;
    }
    OneShot& shot = FreeOneShot();
    // Kept with the shot because ApplyGain needs it again whenever volume or mute changes while it
    // plays.
    shot.volumeScale = std::max(volumeScale, 0.0f);
    shot.voice->SetGain(mute_ ? 0.0f : std::min(volume_ * shot.volumeScale, 1.0f));
    shot.voice->SetPlacement(PlacementNow());
    shot.voice->Play(std::move(clip));
}

// Gives the audio system a record of the clip, place and loudness without making a voice. It does
// not ask CanPlay, so it looks the system up itself in case Awake has not set system_.
void AudioSource::PlaySilently(AudioClipPtr clip, float volumeScale) const {
    if (!clip) return;
    AudioSystem* audio = system_ ? system_ : gameObject().engine().GetSystem<AudioSystem>();
    if (!audio) return;
    audio->AddSilentVoice({std::move(clip), transform().Position(), spatialBlend_, volume_ * std::max(volumeScale, 0.0f),
                           minDistance_, maxDistance_, rolloffMode_, 0.0});
}

void AudioSource::Stop() {
    if (main_) main_->Stop();
    for (OneShot& shot : oneShots_) shot.voice->Stop();
}

void AudioSource::Pause() {
    if (!CanPlay()) return;
    if (main_) main_->Pause();
    for (OneShot& shot : oneShots_) shot.voice->Pause();
}

void AudioSource::UnPause() {
    if (!CanPlay()) return;
    if (main_) main_->Resume();
    for (OneShot& shot : oneShots_) shot.voice->Resume();
}

bool AudioSource::IsClipPlaying() const { return main_ && main_->IsPlaying(); }

bool AudioSource::IsPlaying() const {
    return IsClipPlaying() ||
           std::any_of(oneShots_.begin(), oneShots_.end(), [](const OneShot& shot) { return shot.voice->IsPlaying(); });
}

float AudioSource::Time() const { return main_ ? main_->Time() : 0.0f; }

void AudioSource::SetTime(float seconds) {
    // Before the first Play there is no main voice, and the time is dropped rather than kept for
    // later.
    if (main_) main_->SetTime(seconds);
}

// Sets the pitch, which both kinds of voice share, and leaves the gain to the caller, since a
// one-shot's depends on its own scale.
std::unique_ptr<Voice> AudioSource::NewVoice() const {
    auto voice = std::make_unique<Voice>(system_ ? system_->SharedDevice() : nullptr);
    voice->SetPitch(pitch_);
    return voice;
}

Voice& AudioSource::MainVoice() {
    if (!main_) {
        main_ = NewVoice();
        main_->SetGain(mute_ ? 0.0f : volume_);
    }
    return *main_;
}

AudioSource::OneShot& AudioSource::FreeOneShot() {
    for (OneShot& shot : oneShots_) {
        // A paused shot counts as taken, or UnPause would find another sound in its place.
        if (!shot.voice->IsPlaying() && !shot.voice->IsPaused()) return shot;
    }
    if (oneShots_.size() < kMaxOneShots) return oneShots_.emplace_back(OneShot{NewVoice(), 1.0f});
    // Slots are taken in turn, so a run of new shots cuts a different one each time.
    OneShot& stolen = oneShots_[nextSteal_++ % oneShots_.size()];
    stolen.voice->Stop();
    return stolen;
}

// Works in the listener's frame, with the listener at the origin, so the voice needs no listener
// pose of its own.
VoicePlacement AudioSource::PlacementFor(const ListenerPose& listener, const glm::vec3& position,
                                         const glm::vec3& velocity) const {
    VoicePlacement placement;
    // Blending pulls the sound from the object towards the listener's head, so 0 is plain stereo.
    placement.position = spatialBlend_ * listener.ToListener(position);
    // Capped before the Doppler level is applied: at blend 1 and level 2, a relative speed of 80
    // becomes 50 and is passed on as 100.
    const glm::vec3 relative = ClampLength(velocity - listener.velocity, kMaxDopplerSpeed);
    placement.velocity = spatialBlend_ * dopplerLevel_ * listener.DirectionToListener(relative);
    placement.minDistance = minDistance_;
    placement.maxDistance = maxDistance_;
    placement.rolloff = rolloffMode_;
    return placement;
}

// Takes the source itself as standing still, since only Tick measures its velocity.
VoicePlacement AudioSource::PlacementNow() const {
    const ListenerPose listener = system_ ? system_->LastListenerPose() : ListenerPose{};
    return PlacementFor(listener, transform().Position(), glm::vec3(0.0f));
}

// Linear falls to 0 at the maximum distance: from 1 to 11, a distance of 6 gives 0.5. The other
// curve is reference over distance, so a minimum of 2 heard at 8 gives 0.25, and past the maximum
// it stays level instead of reaching 0.
float RolloffGain(AudioRolloffMode mode, float minDistance, float maxDistance, float distance) {
    // The floor keeps the division below from meeting zero.
    const float reference = std::max(minDistance, 0.001f);
    // Raises a maximum set below the minimum, as std::clamp needs its bounds in order.
    const float farthest = std::max(maxDistance, reference);
    const float clamped = std::clamp(distance, reference, farthest);
    if (mode == AudioRolloffMode::Linear)
        return farthest > reference ? 1.0f - (clamped - reference) / (farthest - reference) : 1.0f;
    return reference / clamped;
}

void AudioSource::AddHeardVoices(const ListenerPose& listener, std::vector<HeardVoice>& heard) const {
    if (!CanPlay()) return;
    const glm::vec3 position = transform().Position();
    // The blend pulling the sound in shortens the distance.
    const float gain =
        RolloffGain(rolloffMode_, minDistance_, maxDistance_, spatialBlend_ * glm::length(position - listener.position));
    const auto add = [&](const Voice& voice, float volume) {
        if (voice.IsPlaying() && voice.Clip())
            heard.push_back({voice.Clip(), position, spatialBlend_, std::min(volume, 1.0f) * gain});
    };
    // Volumes are capped at 1 before the distance gain is applied: volume 1 at scale 3 and a gain
    // of 0.25 is heard at 0.25, not 0.75.
    if (main_) add(*main_, volume_);
    for (const OneShot& shot : oneShots_) add(*shot.voice, volume_ * shot.volumeScale);
}

void AudioSource::Tick(double seconds, const ListenerPose& listener) {
    // A source that has never played does not track its position either. Its first Tick with a
    // voice finds hasLastPosition_ unset and takes the velocity as zero, not as a jump from a
    // stale position.
    if (!main_ && oneShots_.empty()) return;
    const glm::vec3 position = transform().Position();
    glm::vec3 velocity(0.0f);
    // Moving 0.5 units in 0.1 s gives a speed of 5. A step of zero length would divide by zero, so
    // it counts as standing still.
    if (hasLastPosition_ && seconds > 0.0) velocity = (position - lastPosition_) / static_cast<float>(seconds);
    lastPosition_ = position;
    hasLastPosition_ = true;

    const VoicePlacement placement = PlacementFor(listener, position, velocity);
    if (main_) {
        main_->SetPlacement(placement);
        main_->Advance(seconds);
    }
    for (OneShot& shot : oneShots_) {
        shot.voice->SetPlacement(placement);
        shot.voice->Advance(seconds);
    }
}

}  // namespace hh
