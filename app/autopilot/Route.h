#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

namespace hh {

class DoorTrigger;

// One of the house's swinging doors, as a player sees it: where it hangs, how wide the doorway is
// and where its leaf is now. A door swings open while the player stands near it and sweeps a
// quarter circle as wide as its leaf on one side, so a careful player waits beside the doorway,
// out of the sweep, until the leaf has come to rest, and then walks through the middle.
struct Doorway {
    glm::vec3 hinge{0.0f};   // on the floor
    glm::vec3 along{1.0f, 0.0f, 0.0f};   // from the hinge across the doorway to the latch
    glm::vec3 across{0.0f, 0.0f, 1.0f};  // through the doorway
    float width = 1.0f;
    Ref<Transform> pivot;  // turns with the leaf

    glm::vec3 Middle() const { return hinge + along * (width * 0.5f); }
    // How far the leaf stands open, in degrees (0 shut), and the way it points from the hinge.
    float OpenAngle() const;
    glm::vec3 LeafDirection() const;
    // Whether the straight walk from a to b runs into the leaf while it stands open, or comes
    // within `clearance` of it.
    bool WalkHitsOpenLeaf(const glm::vec3& a, const glm::vec3& b, float clearance) const;
    // The side of the leaf's line a point is on: +1 or -1.
    float LeafSideOf(const glm::vec3& point) const;
    // A spot on the navmesh just past the open leaf's free edge, on that side of it.
    std::optional<glm::vec3> PastLeaf(float side, float floor) const;
    // The side of the doorway a point is on: +1 or -1 along `across`.
    float SideOf(const glm::vec3& point) const;
    // Whether the straight walk from a to b goes through the doorway; `at` is the fraction of the way.
    bool Crosses(const glm::vec3& a, const glm::vec3& b, float* at = nullptr) const;

    static std::vector<Doorway> InScene();
};

// A ceiling as the player sees it drawn overhead: its extent on the floor plane.
struct Roof {
    float minX = 0.0f, minZ = 0.0f, maxX = 0.0f, maxZ = 0.0f;
    bool Covers(const glm::vec3& spot) const { return spot.x >= minX && spot.x <= maxX && spot.z >= minZ && spot.z <= maxZ; }
    // The broad flat pieces drawn above head height: the house's ceilings (nothing touches them,
    // so they are told by their look, not by a ray).
    static std::vector<Roof> InScene();
};

// Follows a navmesh path from the player's actual position, replanning when it stops making way,
// and passing doors as a player does: to the side of the doorway, out of the leaf's sweep, until
// the door has swung open and come to rest, then straight through its middle.
class Route {
public:
    // The doors of the level, looked at again as the route goes.
    void SetDoors(std::vector<Doorway> doors) { doors_ = std::move(doors); }
    void SetRoofs(std::vector<Roof> roofs) { roofs_ = std::move(roofs); }
    // Indoors: out of the house the way back may be through doors that stay shut.
    bool UnderTheRoof(const glm::vec3& spot) const;
    // Spots a threat is known to see: a new route goes round them where there is a way.
    void SetWatched(std::function<bool(const glm::vec3&)> watched) { watched_ = std::move(watched); }
    // How much to shy from a spot nobody is known to see (a threat heard near, not seen): a way
    // through such spots is taken where it is the least of them.
    void SetWary(std::function<float(const glm::vec3&)> wary) { wary_ = std::move(wary); }
    // A threat is coming: doors are gone through at once rather than waited for.
    void SetHurry(std::function<bool()> hurry) { hurry_ = std::move(hurry); }

    bool Go(const glm::vec3& from, const glm::vec3& goal, float tolerance);
    // The way to the same goal looked at again from here (a threat coming moves what is watched);
    // not while a door is being passed.
    void Rethink(const glm::vec3& from);
    bool Arrived(const glm::vec3& feet) const;
    bool GaveUp() const { return gaveUp_; }

    // The world direction to walk this frame (xz), scaled by the wanted speed.
    glm::vec3 Step(const glm::vec3& feet, float time);

    // Whether a spot lies where a door's leaf sweeps or stands open: a careful player stands elsewhere.
    bool InADoorsSwing(const glm::vec3& point) const;

    // Whether a complete navmesh path leads there, and how long it is.
    static std::optional<float> PathLength(const glm::vec3& from, const glm::vec3& to);

private:
    enum class Stage { Approach, Aside, Wait, Through, Beyond };
    struct DoorPass {
        std::size_t door = 0;
        Stage stage = Stage::Approach;
        std::vector<glm::vec3> points;  // the approach, the spot aside, the middle, beyond
        float waitStart = -1.0f;
        float lastAngle = -1.0f;
        int restFrames = 0;
    };

    bool Plan(const glm::vec3& from);
    bool PathWatched(const glm::vec3& from, const glm::vec3& to, float* length) const;
    float Wary(const glm::vec3& spot) const;
    std::vector<glm::vec3> Unwatched(const glm::vec3& from, const glm::vec3& goal, bool tell) const;
    void PlanDoorPass(const glm::vec3& from);
    glm::vec3 PassStep(const glm::vec3& feet, float time);
    // The way round an open leaf that stands between the feet and a point (none when nothing does).
    std::vector<glm::vec3> RoundLeaf(const glm::vec3& feet, const glm::vec3& point) const;
    void RoundOpenLeaves(const glm::vec3& feet);
    // The point to walk at on the way to `point` in a straight line: the next spot of a way round.
    glm::vec3 Around(const glm::vec3& feet, const glm::vec3& point, float time);
    glm::vec3 Towards(const glm::vec3& feet, const glm::vec3& point, float remaining) const;

    std::vector<Doorway> doors_;
    std::vector<Roof> roofs_;
    std::function<bool(const glm::vec3&)> watched_;
    std::function<float(const glm::vec3&)> wary_;
    std::function<bool()> hurry_;
    std::optional<glm::vec3> via_;
    std::vector<glm::vec3> laterVias_;  // the spots to go by after via_, in turn
    std::optional<DoorPass> pass_;
    std::vector<glm::vec3> corners_;
    std::vector<glm::vec3> detour_;
    float detourStart_ = 0.0f;
    std::size_t next_ = 0;
    glm::vec3 goal_{0.0f};
    float tolerance_ = 0.3f;
    float bestRemaining_ = 0.0f;
    float lastProgress_ = 0.0f;
    bool progressClockSet_ = false;
    int replans_ = 0;
    bool active_ = false;
    bool gaveUp_ = false;
};

}  // namespace hh
