#include "autopilot/Senses.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "autopilot/Geometry.h"
#include "game/characters/ZombieHandlerScript.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/kits/fps/NpcBrain.h"
#include "platform/physics/Physics.h"

namespace hh::autopilot {
namespace {

// What a player makes of the screen: a figure is seen inside this much of the view either side of
// its middle, up to this far, when nothing solid is in between.
constexpr float kViewHalfAngle = 50.0f;
constexpr float kViewReach = 30.0f;
// How a careful player guesses a threat's eyes: a cone wider and longer than any in the house
// (a zombie's shorter: the dead see only a few strides into the dark).
constexpr float kGuessedHalfCone = 60.0f;
constexpr float kGuessedReach = 20.0f;
constexpr float kGuessedZombieReach = 12.0f;
// Sightings this far apart tell how a threat moves; one coming nearer this fast is coming at a point.
constexpr double kMotionWindow = 0.3;
constexpr float kComing = 0.8f;
constexpr float kEyeHeight = 1.6f;
constexpr float kBrushingPast = 1.8f;
constexpr float kChestHeight = 1.2f;
// A threat not seen for this long is no longer known to look where it looked (a zombie seen
// standing still is: it stands until it sees the player).
constexpr double kSightMemory = Threat::kFacingMemory;
// A zombie heard within this long, not seen, is shied from within this reach in its line.
constexpr double kHeardMemory = 2.0;
constexpr float kWaryReach = 8.0f;
constexpr float kWariness = 12.0f;  // at a metre or nearer, as much as a spot known to be seen
// Slower than this between two sightings, or heard this near where it was seen, it stands still.
constexpr float kStandingSpeed = 0.25f;
constexpr float kHeardWhereSeen = 1.0f;
// One coming at the player is kept this far from, whichever way it looks.
constexpr float kKeepAway = 2.5f;
constexpr float kRunningZombieSees = 10.0f;
// The sounds that give a threat away, and how loud one must be to be placed.
constexpr const char* kThreatSounds[] = {"zombieGrowl", "zombieAttack", "footstep", "npcAlert", "zombieStep"};
// A zombie's running steps: it has seen the player and is running at it.
constexpr const char* kRunningSteps = "zombieStep";
constexpr float kHeardLoudness = 0.02f;
constexpr float kSoundToBody = 2.0f;

bool IsThreatSound(const AudioClip& clip) {
    for (const char* name : kThreatSounds)
        if (clip.Name() == name) return true;
    return false;
}

// The hostile figures of the scene still on their feet: zombies and NPCs not on the player's side.
std::vector<GameObject*> HostileBodies() {
    std::vector<GameObject*> bodies;
    const Engine* engine = Engine::CurrentOrNull();
    if (!engine) return bodies;
    for (auto* zombie : engine->FindObjectsOfType<ZombieHandlerScript>())
        if (zombie->IsActiveAndEnabled()) bodies.push_back(&zombie->gameObject());
    for (auto* zombie : engine->FindObjectsOfType<ZombieHandlerScript1>())
        if (zombie->IsActiveAndEnabled()) bodies.push_back(&zombie->gameObject());
    for (auto* npc : engine->FindObjectsOfType<NpcBrain>())
        if (npc->IsActiveAndEnabled() && npc->factionNum != NpcBrain::kPlayerFaction) bodies.push_back(&npc->gameObject());
    return bodies;
}

glm::vec3 FlatUnit(const glm::vec3& v, const glm::vec3& otherwise) {
    const glm::vec3 flat = Flat(v);
    const float length = glm::length(flat);
    return length > 1e-4f ? flat / length : otherwise;
}

}  // namespace

bool Senses::FallsToAShot(const Threat& threat) {
    return threat.body && threat.body->GetComponent<ZombieHandlerScript1>() != nullptr;
}

bool Senses::IsZombie(const Threat& threat) {
    return threat.body &&
           (threat.body->GetComponent<ZombieHandlerScript>() || threat.body->GetComponent<ZombieHandlerScript1>());
}

float Threat::ApproachSpeed(const glm::vec3& point) const {
    const double span = lastSeen - earlierSeen;
    if (span < 0.1) return 0.0f;
    return (FlatDistance(earlierPosition, point) - FlatDistance(position, point)) / static_cast<float>(span);
}

bool LineBlocked(const PlayerView& player, const glm::vec3& from, const glm::vec3& to, const GameObject* ignore) {
    const glm::vec3 line = to - from;
    const float length = glm::length(line);
    if (length < 1e-3f) return false;
    for (const RaycastHit& hit :
         Physics::RaycastAll(from, line / length, length, LayerMask::kEverything, QueryTriggers::Ignore)) {
        if (player.controller && hit.transform().IsChildOf(player.Root())) continue;
        if (ignore && hit.transform().IsChildOf(ignore->transform)) continue;
        return true;
    }
    return false;
}

void Senses::Update(const PlayerView& player, double now) {
    const std::vector<GameObject*> bodies = HostileBodies();
    // Forget the fallen and the gone.
    std::erase_if(threats_, [&](const Threat& threat) {
        return !threat.body || std::find(bodies.begin(), bodies.end(), threat.body.Get()) == bodies.end();
    });
    const auto entry = [&](GameObject& body) -> Threat& {
        for (Threat& threat : threats_)
            if (threat.body.Get() == &body) return threat;
        Threat& added = threats_.emplace_back();
        added.body = body;
        return added;
    };
    // Seen: on screen and in the clear.
    for (GameObject* body : bodies) {
        const glm::vec3 chest = body->transform.Position() + kUp * kChestHeight;
        const glm::vec3 towards = chest - player.eye;
        const float distance = glm::length(towards);
        if (distance > kViewReach || distance < 1e-3f) continue;
        const float off = glm::degrees(std::acos(std::clamp(glm::dot(towards / distance, player.forward), -1.0f, 1.0f)));
        if (off > kViewHalfAngle) continue;
        if (LineBlocked(player, player.eye, chest, body)) continue;
        Threat& threat = entry(*body);
        if (now - threat.lastSeen > kMotionWindow) {
            threat.earlierPosition = body->transform.Position();  // seen anew: no motion known yet
            threat.earlierSeen = now;
        } else if (now - threat.earlierSeen > kMotionWindow) {
            threat.earlierPosition = threat.position;
            threat.earlierSeen = threat.lastSeen;
        }
        threat.position = body->transform.Position();
        threat.facing = FlatUnit(body->transform.Forward(), threat.facing);
        threat.lastSeen = now;
        if (threat.ApproachSpeed(player.feet) >= kComing) threat.lastComing = now;
        const double span = threat.lastSeen - threat.earlierSeen;
        if (span >= 0.1)
            threat.standing = IsZombie(threat) &&
                              FlatDistance(threat.position, threat.earlierPosition) / static_cast<float>(span) < kStandingSpeed;
    }
    // Heard: a threat's sound placed in the house, taken for the figure standing where it comes from.
    if (const Engine* engine = Engine::CurrentOrNull()) {
        if (const AudioSystem* audio = engine->GetSystem<AudioSystem>()) {
            for (const HeardVoice& voice : audio->HeardVoices()) {
                if (!voice.clip || voice.spatialBlend < 0.5f || voice.loudness < kHeardLoudness || !IsThreatSound(*voice.clip))
                    continue;
                GameObject* nearest = nullptr;
                float best = kSoundToBody;
                for (GameObject* body : bodies) {
                    const float distance = FlatDistance(body->transform.Position(), voice.position);
                    if (distance < best) {
                        best = distance;
                        nearest = body;
                    }
                }
                if (!nearest) continue;
                Threat& threat = entry(*nearest);
                threat.lastHeard = now;
                if (voice.clip->Name() == kRunningSteps) {
                    threat.lastRunningHeard = now;
                    threat.standing = false;
                }
                if (threat.lastSeen >= now) continue;
                // Heard away from where it stood: it has moved, and nobody knows where it looks now.
                if (FlatDistance(threat.position, voice.position) > kHeardWhereSeen) threat.standing = false;
                threat.position = voice.position;
            }
        }
    }
}

const Threat* Senses::Watching(const PlayerView& player, const glm::vec3& feet, double now) const {
    for (const Threat& threat : threats_) {
        if (now - threat.lastSeen > kSightMemory && !threat.standing) continue;
        const glm::vec3 towards = Flat(feet - threat.position);
        const float distance = glm::length(towards);
        if (threat.Coming(now)) {
            // Kept away from, but never nearer than the player already is: the way past it stays open.
            const float keepAway = std::min(kKeepAway, FlatDistance(player.feet, threat.position) - 0.5f);
            if (distance < keepAway) return &threat;
            // A zombie that has seen the player turns after it wherever it goes: out of its line is
            // out of its sight.
            if (!IsZombie(threat) || distance > kRunningZombieSees) continue;
            if (LineBlocked(player, threat.position + kUp * kEyeHeight, feet + kUp * kChestHeight, threat.body.Get())) continue;
            return &threat;
        }
        if (distance > (IsZombie(threat) ? kGuessedZombieReach : kGuessedReach)) continue;
        if (distance < kBrushingPast) return &threat;  // near enough to be heard or bumped, whichever way it looks
        if (distance > 1e-3f) {
            const float off = glm::degrees(std::acos(std::clamp(glm::dot(towards / distance, threat.facing), -1.0f, 1.0f)));
            if (off > kGuessedHalfCone) continue;
        }
        if (LineBlocked(player, threat.position + kUp * kEyeHeight, feet + kUp * kChestHeight, threat.body.Get())) continue;
        return &threat;
    }
    return nullptr;
}

const Threat* Senses::HeardNotSeen(const PlayerView& player, double now, float within, bool inTheOpen) const {
    const Threat* nearest = nullptr;
    float best = within;
    for (const Threat& threat : threats_) {
        if (!IsZombie(threat) || now - threat.lastHeard > kHeardMemory || threat.FacingKnown(now) || threat.Coming(now))
            continue;
        const float distance = FlatDistance(threat.position, player.feet);
        if (distance >= best) continue;
        // In the open: nothing between the player's eyes and it. Behind cover: something between it
        // and the player's body.
        const bool blocked =
            inTheOpen ? LineBlocked(player, player.eye, threat.position + kUp * kChestHeight, threat.body.Get())
                      : !LineBlocked(player, threat.position + kUp * kEyeHeight, player.feet + kUp * kChestHeight,
                                     threat.body.Get());
        if (blocked) continue;
        best = distance;
        nearest = &threat;
    }
    return nearest;
}

const Threat* Senses::HeardUnseen(const PlayerView& player, double now, float within) const {
    return HeardNotSeen(player, now, within, true);
}

const Threat* Senses::HeardBehindCover(const PlayerView& player, double now, float within) const {
    return HeardNotSeen(player, now, within, false);
}

float Senses::Wariness(const PlayerView& player, const glm::vec3& feet, double now) const {
    float wariness = 0.0f;
    for (const Threat& threat : threats_) {
        if (!IsZombie(threat) || now - threat.lastHeard > kHeardMemory || threat.FacingKnown(now) || threat.Coming(now))
            continue;
        const float distance = FlatDistance(threat.position, feet);
        if (distance > kWaryReach) continue;
        if (LineBlocked(player, threat.position + kUp * kEyeHeight, feet + kUp * kChestHeight, threat.body.Get())) continue;
        wariness += std::min(kWariness, kWariness / (distance * distance));
    }
    return wariness;
}

const Threat* Senses::Closing(const PlayerView& player, double now, float within) const {
    for (const Threat& threat : threats_) {
        if (threat.lastSeen < now) continue;
        const glm::vec3 towards = Flat(player.feet - threat.position);
        const float distance = glm::length(towards);
        if (distance > within) continue;
        if (threat.ApproachSpeed(player.feet) < kComing) continue;
        if (distance < 1e-3f || glm::dot(towards / distance, threat.facing) > std::cos(glm::radians(30.0f))) return &threat;
    }
    return nullptr;
}

}  // namespace hh::autopilot
