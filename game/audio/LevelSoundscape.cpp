/*
 * Keeps a level's ambience going: Start builds two looping sources and rolls the first creak
 * delay, then Update matches each source to the current switches and counts down to the next
 * creak. Switches and weather are polled, so a change takes effect at the next update without any
 * notification. All chance comes from Roll, which advances one private sequence.
 */
#include "game/audio/LevelSoundscape.h"

#include <cmath>

#include "game/audio/SoundManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/PlayClipAtPoint.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"

namespace hh {

LevelSoundscape::LevelSoundscape() = default;

// The source hangs on a child object and is left stopped, so Update decides when it sounds.
Ref<AudioSource> LevelSoundscape::Bed(const char* name, const char* clip, float volume) {
    GameObject& object = GameObject::Create(name);
    object.transform.SetParent(&transform(), false);
    AudioSource& source = object.AddComponent<AudioSource>();
    source.SetPlayOnAwake(false);
    source.SetClip(AudioClip::LoadAsset(clip));
    source.SetLoop(true);
    source.SetVolume(volume);
    source.SetSpatialBlend(0.0f);
    return Ref<AudioSource>(source);
}

void LevelSoundscape::Start() {
    // The menus' music would otherwise carry on into the house.
    if (SoundManager* sounds = SoundManager::Instance()) sounds->StopBackgroundMusic();
    if (!lightning) lightning = GameObject::Find("Lightning");
    wind_ = Bed("Wind", "houseWind", kWindVolume);
    rain_ = Bed("Rain", "houseRain", kRainVolume);
    creak_ = AudioClip::LoadAsset("creak");
    nextCreak_ = creakGapMin + (creakGapMax - creakGapMin) * Roll();
}

void LevelSoundscape::Update() {
    const bool on = SoundOn();
    if (AudioSource* wind = wind_.Get()) {
        if (on && !wind->IsClipPlaying()) wind->Play();
        if (!on && wind->IsClipPlaying()) wind->Stop();
    }
    if (AudioSource* rain = rain_.Get()) {
        const bool falling = on && Raining();
        if (falling && !rain->IsClipPlaying()) rain->Play();
        if (!falling && rain->IsClipPlaying()) rain->Stop();
    }
    // The countdown runs and is rolled again even with sound off; that creak is skipped, so
    // switching sound on releases no backlog. With the default gaps a roll of 0.5 gives 6 + 9 ×
    // 0.5 = 10.5 seconds.
    nextCreak_ -= Time::DeltaTime();
    if (nextCreak_ > 0.0f) return;
    nextCreak_ = creakGapMin + (creakGapMax - creakGapMin) * Roll();
    if (on) Creak();
}

bool LevelSoundscape::Raining() const { return lightning && lightning->ActiveInHierarchy(); }

bool LevelSoundscape::SoundOn() const {
    const SoundManager* sounds = SoundManager::Instance();
    return sounds && sounds->EnableSounds() && sounds->EffectsEnabled();
}

float LevelSoundscape::Roll() {
    // xorshift64*: the creaks keep their own dice, so they leave the game's random numbers alone.
    dice_ ^= dice_ >> 12;
    dice_ ^= dice_ << 25;
    dice_ ^= dice_ >> 27;
    // The top 24 bits of the product over 2^24: a float holds each such value exactly, so the
    // result never rounds up to 1. The state must not be zero, since the shifts would keep it
    // there.
    return static_cast<float>((dice_ * 0x2545F4914F6CDD1Dull) >> 40) / static_cast<float>(1ull << 24);
}

void LevelSoundscape::Creak() {
    const glm::vec3 around = listener ? listener->Position() : transform().Position();
    const float angle = 6.2831853f * Roll();
    const float distance = creakDistanceMin + (creakDistanceMax - creakDistanceMin) * Roll();
    // From the floor or from the ceiling: the house settles both ways.
    const float height = Roll() < 0.5f ? 0.1f : 2.8f;
    // The height is a world coordinate, not an offset from the listener.
    const glm::vec3 at{around.x + distance * std::cos(angle), height, around.z + distance * std::sin(angle)};
    if (AudioSource* source = PlayClipAtPoint(creak_, at, creakVolume)) {
        source->SetPitch(0.85f + 0.3f * Roll());
        source->SetMinDistance(2.0f);
        source->SetMaxDistance(20.0f);
    }
}

}  // namespace hh
