#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "autopilot/Hands.h"
#include "platform/core/Ref.h"

namespace hh {

class GameObject;

namespace autopilot {

// Someone hostile, as far as the player knows: where it was last seen or heard and which way it
// faced when last seen.
struct Threat {
    Ref<GameObject> body;
    glm::vec3 position{0.0f};
    glm::vec3 facing{0.0f, 0.0f, 1.0f};
    double lastSeen = -1e9;
    // An earlier sighting, to tell how it moves.
    glm::vec3 earlierPosition{0.0f};
    double earlierSeen = -1e9;
    // When it was last seen coming at the player: it has seen the player, hiding is too late.
    double lastComing = -1e9;
    // A zombie last seen standing still: it stays there, looking that way, until it sees the
    // player, so where it looks is remembered however long ago it was seen.
    bool standing = false;
    // When it was last heard, and whether which way it looks is known (in sight lately, or seen
    // standing still): one only heard might be looking anywhere.
    double lastHeard = -1e9;
    bool FacingKnown(double now) const { return standing || now - lastSeen <= kFacingMemory; }
    static constexpr double kFacingMemory = 4.0;

    // How fast it comes nearer a point, in metres a second, from the last two sightings.
    float ApproachSpeed(const glm::vec3& point) const;
    // Seen coming at the player lately: where it looks no longer matters, only how near it is.
    bool Coming(double now) const {
        return now - lastComing < kStillComingFor || now - lastRunningHeard < kRunningHeardFor;
    }
    static constexpr double kStillComingFor = 5.0;
    // A zombie's running steps last heard: it runs at the player while they sound.
    double lastRunningHeard = -1e9;
    static constexpr double kRunningHeardFor = 0.8;
    // Whether it has been in sight long enough to tell how it moves.
    bool MotionKnown() const { return lastSeen - earlierSeen >= 0.1; }
};

// What the player sees and hears of the threats: a hostile figure on screen (in the view's field,
// nothing solid between), or a threat's sound from somewhere in the house (its growl, footsteps,
// shout), which tells where it is but not which way it looks. Nothing is read of what a threat
// thinks: only where its body stands and faces when it is in sight, and where its sounds come from.
class Senses {
public:
    void Forget() { threats_.clear(); }
    void Update(const PlayerView& player, double now);

    const std::vector<Threat>& Threats() const { return threats_; }
    // A threat seen lately that would see a player standing at `feet`, judged by the cone a figure
    // facing that way sees in and by the walls between, or one coming at the player that `feet`
    // are within reach of; nullptr when none would.
    const Threat* Watching(const PlayerView& player, const glm::vec3& feet, double now) const;
    // Whether a shot drops it: the second kind of zombie, told apart by its look.
    static bool FallsToAShot(const Threat& threat);
    // A zombie of either kind, by its look: it stands where it is until it sees the player.
    static bool IsZombie(const Threat& threat);
    // The nearest zombie heard just now but not seen, closer than `within`, with nothing solid
    // between the player's eyes and where it was heard: a turn of the head would show it.
    const Threat* HeardUnseen(const PlayerView& player, double now, float within) const;
    // How much a careful player shies from `feet` for the zombies heard and not seen: near one, in
    // its line, it might be looking that way (0: nothing heard there).
    float Wariness(const PlayerView& player, const glm::vec3& feet, double now) const;
    // The nearest zombie heard just now, not seen and not running, closer than `within`, whose
    // line to the player something solid cuts: it may be walking on, and comes to a stand soon.
    const Threat* HeardBehindCover(const PlayerView& player, double now, float within) const;
    // A threat in sight now, closer than `within`, facing the player and coming at the player.
    const Threat* Closing(const PlayerView& player, double now, float within) const;

private:
    const Threat* HeardNotSeen(const PlayerView& player, double now, float within, bool inTheOpen) const;

    std::vector<Threat> threats_;
};

// Whether anything solid stands between two points, the player's body and `ignore`'s left aside.
bool LineBlocked(const PlayerView& player, const glm::vec3& from, const glm::vec3& to, const GameObject* ignore);

}  // namespace autopilot
}  // namespace hh
