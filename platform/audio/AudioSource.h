#pragma once

#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/audio/AudioClip.h"
#include "platform/audio/Voice.h"
#include "platform/core/Component.h"

namespace hh {

class AudioSystem;
struct HeardVoice;
struct ListenerPose;

// The share of a source's volume that reaches a listener `distance` away, as OpenAL's clamped
// distance models place it (Voice.cpp).
float RolloffGain(AudioRolloffMode mode, float minDistance, float maxDistance, float distance);

// Plays sound from its scene object: a main voice for the assigned clip, plus up to 16 overlapping
// one-shots that leave the assigned clip alone (a 17th cuts the oldest).
//
// - IsPlaying() is true while the main voice or any one-shot is sounding, so "wait until this source
//   is quiet" covers effects played with PlayOneShot; IsClipPlaying() asks about the main voice only.
// - A disabled source, or one on an inactive object, is silent: switching it off stops every voice
//   and play requests are ignored. Switching it on plays the clip from the start if PlayOnAwake is set.
// - Playback runs on real (unscaled) time: pausing the game by time scale does not pause sound.
// - Without an AudioSystem in the engine the source still keeps its playing state and position, in
//   software, so game logic behaves the same in tests that have no audio at all. It then counts
//   time in its own LateUpdate, which a component only gets from the frame after it was added.
class AudioSource : public Component {
public:
    AudioSource();
    ~AudioSource() override;

    // Assigning a different clip stops the main voice; one-shots play on.
    const AudioClipPtr& Clip() const { return clip_; }
    void SetClip(AudioClipPtr clip);
    bool Loop() const { return loop_; }
    void SetLoop(bool loop);
    // Clamped to [0, 1].
    float Volume() const { return volume_; }
    void SetVolume(float volume);
    // Playback speed, which also shifts pitch; clamped to [0, 3].
    float Pitch() const { return pitch_; }
    void SetPitch(float pitch);
    // Muting keeps the voices running at volume 0.
    bool Mute() const { return mute_; }
    void SetMute(bool mute);
    // Plays the clip whenever the source becomes enabled and active (true by default).
    bool PlayOnAwake() const { return playOnAwake_; }
    void SetPlayOnAwake(bool play) { playOnAwake_ = play; }

    // Spatial settings. 0 = 2D (inside the listener's head) … 1 = fully 3D at the object; clamped.
    float SpatialBlend() const { return spatialBlend_; }
    void SetSpatialBlend(float blend);
    // Scales the pitch shift of moving sources; 0 turns it off. Clamped to [0, 5].
    float DopplerLevel() const { return dopplerLevel_; }
    void SetDopplerLevel(float level);
    float MinDistance() const { return minDistance_; }
    void SetMinDistance(float distance);
    float MaxDistance() const { return maxDistance_; }
    void SetMaxDistance(float distance);
    AudioRolloffMode RolloffMode() const { return rolloffMode_; }
    void SetRolloffMode(AudioRolloffMode mode) { rolloffMode_ = mode; }
    // The mixer has no effect chains or reverb zones yet; the flags are kept so that scene data
    // carries them and behaviour is right the day it does.
    bool BypassEffects() const { return bypassEffects_; }
    void SetBypassEffects(bool bypass) { bypassEffects_ = bypass; }
    bool BypassListenerEffects() const { return bypassListenerEffects_; }
    void SetBypassListenerEffects(bool bypass) { bypassListenerEffects_ = bypass; }
    bool BypassReverbZones() const { return bypassReverbZones_; }
    void SetBypassReverbZones(bool bypass) { bypassReverbZones_ = bypass; }

    // Playback. Each is ignored while the source is not enabled and active.
    // Plays the assigned clip from the start, restarting it if it is playing.
    void Play();
    // Plays `clip` once over whatever else sounds, at Volume() × volumeScale.
    void PlayOneShot(AudioClipPtr clip, float volumeScale = 1.0f);
    // `clip` as PlayOneShot would sound it, for those that read what sounds (AudioSystem::HeardVoices,
    // the captions) only: nothing is mixed, and the source need not be switched on. A game whose
    // sound the player switched off still tells what it plays. Ignored without an audio system.
    void PlaySilently(AudioClipPtr clip, float volumeScale = 1.0f) const;
    // Stops the main voice and every one-shot; the position goes back to 0.
    void Stop();
    // Pause holds every voice where it is; UnPause carries on from there.
    void Pause();
    void UnPause();

    bool IsPlaying() const;
    bool IsClipPlaying() const;
    // Seconds into the assigned clip: kept while paused, 0 when stopped. Setting it seeks a playing
    // or paused clip (clamped into its length); a stopped source ignores it.
    float Time() const;
    void SetTime(float seconds);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    friend class AudioSystem;

    struct OneShot {
        std::unique_ptr<Voice> voice;
        float volumeScale = 1.0f;
    };

    // Adds what sounds on this source, heard from `listener`.
    void AddHeardVoices(const ListenerPose& listener, std::vector<HeardVoice>& heard) const;
    // Once per frame from the audio system, or from LateUpdate when there is none.
    void Tick(double seconds, const ListenerPose& listener);
    bool CanPlay() const;
    VoicePlacement PlacementFor(const ListenerPose& listener, const glm::vec3& position,
                                const glm::vec3& velocity) const;
    VoicePlacement PlacementNow() const;
    std::unique_ptr<Voice> NewVoice() const;
    Voice& MainVoice();
    OneShot& FreeOneShot();
    void ApplyGain();
    void Detach();

    AudioClipPtr clip_;
    bool loop_ = false;
    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    bool mute_ = false;
    bool playOnAwake_ = true;
    float spatialBlend_ = 0.0f;
    float dopplerLevel_ = 1.0f;
    float minDistance_ = 1.0f;
    float maxDistance_ = 500.0f;
    AudioRolloffMode rolloffMode_ = AudioRolloffMode::Logarithmic;
    bool bypassEffects_ = false;
    bool bypassListenerEffects_ = false;
    bool bypassReverbZones_ = false;

    AudioSystem* system_ = nullptr;
    bool awake_ = false;
    std::unique_ptr<Voice> main_;
    std::vector<OneShot> oneShots_;
    std::size_t nextSteal_ = 0;
    glm::vec3 lastPosition_{0.0f};
    bool hasLastPosition_ = false;
};

}  // namespace hh
