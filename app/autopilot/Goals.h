#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "autopilot/Hands.h"
#include "autopilot/Route.h"
#include "autopilot/Senses.h"
#include "platform/core/Ref.h"

namespace hh {

class GameObject;

namespace autopilot {

// Frames between two taps of the pointer, so that each one's release lands before the next press.
inline constexpr int kTapGap = 3;
// Metres from a point walked to that count as there.
inline constexpr float kStandTolerance = 0.3f;

// What a goal has to work with this frame: what the player sees, the hands on the controls, the
// route it walks and what is known of the threats.
struct Context {
    const PlayerView& player;
    double now = 0.0;
    std::int64_t frame = 0;
    Hands& hands;
    Route& route;
    const Senses& senses;
    // The frame of the last tap that went out: taps are spaced so each one's release lands before the next press.
    std::int64_t lastTapFrame = -100;
};

enum class Progress { Going, Done, Failed };

// One thing the autopilot sets out to do, played frame by frame through the hands. A goal keeps its
// own state; a new goal starts afresh.
class Goal {
public:
    virtual ~Goal() = default;
    virtual Progress Step(Context& context) = 0;
    // Another goal had the controls for a while (hiding, waiting, shooting): take up from here.
    virtual void Resume(Context& /*context*/) {}
};

// Walk the navmesh to a point on the floor (through doors as they swing).
class Reach final : public Goal {
public:
    Reach(glm::vec3 point, float tolerance) : point_(point), tolerance_(tolerance) {}
    Progress Step(Context& context) override;
    void Resume(Context& context) override { started_ = false; (void)context; }

private:
    glm::vec3 point_;
    float tolerance_;
    bool started_ = false;
};

// Walk to a spot from which the object is under the crosshair within reach, and use it. The look
// is steered from what the view does, so any sensitivity works; with a look that does not turn at
// all, the player is lined up along the fixed view instead.
class Use final : public Goal {
public:
    explicit Use(Ref<GameObject> object) : object_(std::move(object)) {}
    Progress Step(Context& context) override;
    void Resume(Context& context) override;
    // Why it failed: no spot on the navmesh to use it from (a locked door in the way, say).
    bool NoWay() const { return noWay_; }

private:
    struct Stand {
        glm::vec3 feet{0.0f};
        bool lineUp = false;
    };
    std::optional<Stand> PlanStand(const Context& context) const;

    Ref<GameObject> object_;
    std::vector<glm::vec3> triedStands_;
    std::optional<Stand> stand_;
    glm::vec3 lastEye_{0.0f};
    int plans_ = 0;
    int useAttempts_ = 0;
    int stillFrames_ = 0;
    int standFrames_ = 0;
    int adjustments_ = 0;
    int waitAfterUse_ = 0;
    bool noWay_ = false;
};

// Tap a canvas button as soon as it is on screen, clickable and (for a filling button) full.
class Tap final : public Goal {
public:
    Tap(Ref<GameObject> button, std::string name) : button_(std::move(button)), name_(std::move(name)) {}
    Progress Step(Context& context) override;

private:
    Ref<GameObject> button_;
    std::string name_;
};

// Out of a threat's sight: to the nearest spot it would not see, behind a wall or furniture, and
// there until it has looked away or gone by.
class Hide final : public Goal {
public:
    explicit Hide(Ref<GameObject> from) : from_(std::move(from)) {}
    Progress Step(Context& context) override;

private:
    std::optional<glm::vec3> Spot(const Context& context, const Threat& threat) const;

    Ref<GameObject> from_;
    std::optional<glm::vec3> spot_;
    double start_ = -1.0;
    double hiddenSince_ = -1.0;
};

// Turn to where a threat was heard, as a player turns at a sound, until it is seen or a moment has
// gone by; the feet stay where they are.
class Look final : public Goal {
public:
    Look(Ref<GameObject> at, glm::vec3 heardAt) : at_(std::move(at)), heardAt_(heardAt) {}
    Progress Step(Context& context) override;

private:
    Ref<GameObject> at_;
    glm::vec3 heardAt_;
    double start_ = -1.0;
};

// Stand still out of a threat's line for a while, ears open: one heard walking near comes to a stand.
class Wait final : public Goal {
public:
    Wait(Ref<GameObject> from, double seconds) : for_(std::move(from)), seconds_(seconds) {}
    Progress Step(Context& context) override;

private:
    Ref<GameObject> for_;
    double seconds_;
    double start_ = -1.0;
};

// Aim at a threat coming at the player and fire until it falls.
class Shoot final : public Goal {
public:
    explicit Shoot(Ref<GameObject> target) : target_(std::move(target)) {}
    Progress Step(Context& context) override;

private:
    Ref<GameObject> target_;
    double start_ = -1.0;
    std::int64_t lastShot_ = -100;
};

}  // namespace autopilot
}  // namespace hh
