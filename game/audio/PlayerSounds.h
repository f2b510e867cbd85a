#pragma once

#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/EventHook.h"
#include "platform/core/Ref.h"

namespace hh {

class AudioSource;
class CharacterMover;
class PlayerMovement;
class NpcBrain;

// What the player's feet land on.
enum class FloorSurface { Wood, Tile, Concrete };
const char* ToString(FloorSurface surface);

// A stretch of floor on the plan ([x, z], like the house data's rooms).
struct FloorArea {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};
    FloorSurface surface = FloorSurface::Wood;
};

// The player's own body, heard: a footstep every stride while the feet are on the ground (longer
// strides the faster the player goes, louder running than walking, hushed crouching or crawling),
// in the sound of the floor underfoot; a thump on landing; and a breath when a run of a couple of
// seconds or more ends. Goes on the player's object, beside its PlayerMovement and CharacterMover;
// follows the sound manager's master and effects switches.
class PlayerSounds : public Component {
public:
    // Metres per stride at a speed of v m/s: strideBase + stridePerSpeed × v, so a walk at 3 m/s
    // steps every 0.58 s and a sprint at 6 m/s every 0.42 s.
    float strideBase = 1.0f;
    float stridePerSpeed = 0.25f;
    // Seconds of sprinting after which stopping leaves the player out of breath.
    float breathAfter = 2.0f;
    std::vector<FloorArea> floors;  // the first area holding the feet wins
    FloorSurface outside = FloorSurface::Concrete;

    EventHook<FloorSurface, float> onStep;  // the surface and the step's volume
    EventHook<> onBreath;

    PlayerSounds();

    void Awake() override;
    void Update() override;

    FloorSurface SurfaceAt(const glm::vec3& position) const;

private:
    void Step(FloorSurface surface, float volume);
    bool SoundOn() const;

    Ref<PlayerMovement> movement_;
    Ref<CharacterMover> mover_;
    Ref<AudioSource> feet_;
    AudioClipPtr steps_[3];
    AudioClipPtr breath_;
    glm::vec3 last_{0.0f};
    bool hasLast_ = false;
    float travelled_ = 0.0f;
    float sprinting_ = 0.0f;
    bool wasGrounded_ = true;
};

// A heartbeat that rises as a threat nears: quiet and slow from `hearFrom` metres, loud and fast
// at `closest` metres and nearer, silent beyond. The threats are every hostile NPC brain that is
// switched on and the objects of `threats` while they are active. Beats in game time, on a flat
// source on its own object (usually the player's).
class Heartbeat : public Component {
public:
    float hearFrom = 14.0f;
    float closest = 2.0f;
    float slowBpm = 70.0f;
    float fastBpm = 150.0f;
    float quietVolume = 0.2f;
    float loudVolume = 1.0f;
    std::vector<Ref<GameObject>> threats;

    EventHook<float> onBeat;  // the beat's volume

    void Awake() override;
    void Update() override;

    // 0 with no threat within hearFrom, rising to 1 at `closest` and nearer.
    float Closeness() const { return closeness_; }
    // The distance to the nearest threat, or a negative number with none.
    float NearestThreat() const;

private:
    bool SoundOn() const;

    Ref<AudioSource> chest_;
    AudioClipPtr beat_;
    float closeness_ = 0.0f;
    float sinceBeat_ = 1e6f;
};

}  // namespace hh
