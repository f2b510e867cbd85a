#pragma once

#include <cstdint>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace hh {

class AudioSource;

// The house heard around a level: as the level's scene starts it stops whatever music the menus
// left playing, then loops the wind under everything, the rain while the lightning object is
// active, and now and then lets a board or a beam creak somewhere a few metres from the listener.
// The beds are flat (heard alike everywhere); the creaks are placed in 3D. Everything follows the
// sound manager's master and effects switches, and the creaks keep to game time, so a paused
// level is still.
class LevelSoundscape : public Component {
public:
    static constexpr float kWindVolume = 0.45f;
    static constexpr float kRainVolume = 0.4f;

    float creakVolume = 0.7f;
    float creakGapMin = 6.0f;  // seconds of game time between two creaks
    float creakGapMax = 15.0f;
    float creakDistanceMin = 3.0f;  // metres from the listener
    float creakDistanceMax = 7.0f;
    Ref<Transform> listener;  // the creaks come from around it
    Ref<GameObject> lightning;  // rain falls while it is active; else the object named "Lightning"

    LevelSoundscape();

    void Start() override;
    void Update() override;

    bool Raining() const;
    // The seconds of game time left until the next creak.
    float NextCreakIn() const { return nextCreak_; }

private:
    Ref<AudioSource> Bed(const char* name, const char* clip, float volume);
    bool SoundOn() const;
    float Roll();  // in [0, 1), from the soundscape's own sequence
    void Creak();

    Ref<AudioSource> wind_;
    Ref<AudioSource> rain_;
    AudioClipPtr creak_;
    float nextCreak_ = 0.0f;
    std::uint64_t dice_ = 0x5EED5EEDull;
};

}  // namespace hh
