/*
 * Turns movement and nearby threats into the sounds of the player's body. PlayerSounds compares
 * positions between frames to get a speed, adds up distance until a stride is full and times
 * sprints; Heartbeat turns the distance to the nearest threat into a tempo and a volume. Both play
 * through a flat source on a child object made in Awake, and both invoke their event hooks even
 * when the sound is switched off.
 */
#include "game/audio/PlayerSounds.h"

#include <algorithm>
#include <cmath>

#include "game/audio/SoundManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/kits/fps/NpcBrain.h"
#include "platform/kits/fps/PlayerMovement.h"
#include "platform/physics/CharacterMover.h"

namespace hh {
namespace {

bool LevelSoundOn() {
    const SoundManager* sounds = SoundManager::Instance();
    return sounds && sounds->EnableSounds() && sounds->EffectsEnabled();
}

Ref<AudioSource> FlatSource(GameObject& owner, const char* name) {
    GameObject& object = GameObject::Create(name);
    object.transform.SetParent(&owner.transform, false);
    AudioSource& source = object.AddComponent<AudioSource>();
    source.SetPlayOnAwake(false);
    source.SetSpatialBlend(0.0f);
    return Ref<AudioSource>(source);
}

// Below this the player is standing still, whatever the capsule's jitter.
constexpr float kMovingSpeed = 0.3f;
// Faster than this the player was moved by the game, not by its legs.
constexpr float kTeleportSpeed = 20.0f;

}  // namespace

const char* ToString(FloorSurface surface) {
    switch (surface) {
        case FloorSurface::Wood: return "wood";
        case FloorSurface::Tile: return "tile";
        case FloorSurface::Concrete: return "concrete";
    }
    return "wood";
}

PlayerSounds::PlayerSounds() = default;

void PlayerSounds::Awake() {
    movement_ = GetComponent<PlayerMovement>();
    mover_ = GetComponent<CharacterMover>();
    feet_ = FlatSource(gameObject(), "Footsteps");
    // The enum's values index this array, so a new surface needs a larger array and a clip here.
    steps_[static_cast<int>(FloorSurface::Wood)] = AudioClip::LoadAsset("stepWood");
    steps_[static_cast<int>(FloorSurface::Tile)] = AudioClip::LoadAsset("stepTile");
    steps_[static_cast<int>(FloorSurface::Concrete)] = AudioClip::LoadAsset("stepConcrete");
    breath_ = AudioClip::LoadAsset("breath");
}

void PlayerSounds::Update() {
    const float dt = Time::DeltaTime();
    const glm::vec3 position = transform().Position();
    const glm::vec2 moved{position.x - last_.x, position.z - last_.z};
    const float distance = hasLast_ ? std::sqrt(moved.x * moved.x + moved.y * moved.y) : 0.0f;
    // Stored before the early returns below, so a jump to a spawn point is measured once and the
    // next frame starts from the new place.
    last_ = position;
    hasLast_ = true;
    if (dt <= 0.0f) return;

    const float speed = distance / dt;
    if (speed > kTeleportSpeed) return;  // placed at a spawn point, not walked there
    const bool grounded = !mover_ || mover_->IsGrounded();
    const PlayerMovement* movement = movement_.Get();
    const bool moving = speed > kMovingSpeed;

    // Landing takes precedence over the stride and clears it, so one frame never gives two steps.
    if (grounded && !wasGrounded_) {
        Step(SurfaceAt(position), 1.0f);  // landing
        travelled_ = 0.0f;
    } else if (grounded && moving) {
        travelled_ += distance;
        // At 4 m/s a stride is 1 + 0.25 × 4 = 2 metres with the default values.
        if (travelled_ >= strideBase + stridePerSpeed * speed) {
            travelled_ = 0.0f;
            // Later tests override earlier ones: prone beats crouched, which beats sprinting.
            float volume = 0.6f;
            if (movement && movement->sprintActive) volume = 0.9f;
            if (movement && movement->crouched) volume = 0.3f;
            if (movement && movement->prone) volume = 0.2f;
            Step(SurfaceAt(position), volume);
        }
    } else if (!moving) {
        // A first step soon after setting off, not a whole stride later.
        travelled_ = std::max(travelled_, strideBase * 0.7f);
    }
    wasGrounded_ = grounded;

    // One frame without sprinting ends the run: 2.5 seconds of it earns a breath, 1.5 is forgotten
    // silently.
    if (movement && movement->sprintActive && moving) {
        sprinting_ += dt;
    } else if (sprinting_ > 0.0f) {
        if (sprinting_ >= breathAfter) {
            if (SoundOn() && feet_) feet_->PlayOneShot(breath_, 0.8f);
            onBreath.Invoke();
        }
        sprinting_ = 0.0f;
    }
}

FloorSurface PlayerSounds::SurfaceAt(const glm::vec3& position) const {
    // The areas' y holds world z, and height is ignored. Edges are inclusive, so on a shared edge
    // the earlier area in the list wins.
    for (const FloorArea& area : floors) {
        if (position.x >= area.min.x && position.x <= area.max.x && position.z >= area.min.y &&
            position.z <= area.max.y)
            return area.surface;
    }
    return outside;
}

void PlayerSounds::Step(FloorSurface surface, float volume) {
    if (SoundOn() && feet_) feet_->PlayOneShot(steps_[static_cast<int>(surface)], volume);
    onStep.Invoke(surface, volume);
}

bool PlayerSounds::SoundOn() const { return LevelSoundOn(); }

void Heartbeat::Awake() {
    chest_ = FlatSource(gameObject(), "Heartbeat");
    beat_ = AudioClip::LoadAsset("heartbeat");
}

float Heartbeat::NearestThreat() const {
    const glm::vec3 here = transform().Position();
    // Negative means no threat so far. Distances are measured on the plan, so a threat on another
    // storey counts as if it were level with the player.
    float nearest = -1.0f;
    const auto consider = [&](const glm::vec3& at) {
        const float d = std::sqrt((at.x - here.x) * (at.x - here.x) + (at.z - here.z) * (at.z - here.z));
        if (nearest < 0.0f || d < nearest) nearest = d;
    };
    for (const Ref<GameObject>& threat : threats)
        if (threat && threat->ActiveInHierarchy()) consider(threat->transform.Position());
    for (const NpcBrain* brain : FindObjectsOfType<NpcBrain>())
        if (brain->IsActiveAndEnabled() && brain->factionNum != NpcBrain::kPlayerFaction)
            consider(brain->transform().Position());
    return nearest;
}

void Heartbeat::Update() {
    const float nearest = NearestThreat();
    // At 8 metres the defaults give (14 - 8) / (14 - 2) = 0.5, hence 110 beats a minute, a period
    // of about 0.55 seconds and a volume of 0.6. hearFrom must stay above closest, as their
    // difference is the divisor.
    closeness_ = nearest < 0.0f || nearest >= hearFrom
                     ? 0.0f
                     : std::clamp((hearFrom - nearest) / (hearFrom - closest), 0.0f, 1.0f);
    if (closeness_ <= 0.0f) {
        sinceBeat_ = 1e6f;  // the first beat comes as soon as a threat is heard
        return;
    }
    sinceBeat_ += Time::DeltaTime();
    // Worked out afresh each frame, so a threat closing in shortens the wait already under way.
    const float period = 60.0f / (slowBpm + (fastBpm - slowBpm) * closeness_);
    if (sinceBeat_ < period) return;
    // Reset rather than reduced by one period: after the large starting value, a subtraction would
    // leave a beat due on every following frame.
    sinceBeat_ = 0.0f;
    const float volume = quietVolume + (loudVolume - quietVolume) * closeness_;
    if (SoundOn() && chest_) chest_->PlayOneShot(beat_, volume);
    onBeat.Invoke(volume);
}

bool Heartbeat::SoundOn() const { return LevelSoundOn(); }

}  // namespace hh
