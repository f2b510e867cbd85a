#include "autopilot/Goals.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>

#include "autopilot/Geometry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/nav/NavMesh.h"
#include "platform/ui/Image.h"

namespace hh::autopilot {
namespace {

constexpr float kLineUpTolerance = 0.025f;  // metres from a stand point counted as there when the view cannot turn
constexpr float kStillSpeed = 0.003f;       // metres the view may drift in a frame and count as still
constexpr int kUseAttempts = 3;
constexpr int kPlansPerObjective = 3;
// Settled looks at a stand point that still miss, before another stand point is tried.
constexpr int kAdjustments = 30;
// What standing in a door's swing counts as, in metres of walk.
constexpr float kInTheSwing = 4.0f;
// Hiding: spots looked for this far around, and how long to stay out of sight at the most.
constexpr float kHideRings[] = {1.5f, 2.5f, 3.5f, 5.0f};
constexpr int kHideDirections = 16;
constexpr float kLongestHideWalk = 7.0f;
constexpr double kLongestHide = 8.0;
constexpr double kHiddenLongEnough = 1.5;
// Shooting: on target within this many degrees, a shot every so many frames, given up after a while.
constexpr float kShotTolerance = 2.0f;
constexpr int kFramesBetweenShots = 8;
constexpr double kLongestFight = 6.0;
// Looking round at a sound: at the most this long.
constexpr double kLongestLook = 1.0;

}  // namespace

Progress Reach::Step(Context& context) {
    if (FlatDistance(context.player.feet, point_) <= tolerance_) {
        context.hands.HoldView(context.player);
        return Progress::Done;
    }
    if (!started_) {
        started_ = true;
        if (!context.route.Go(context.player.feet, point_, tolerance_)) return Progress::Failed;
    }
    if (context.route.GaveUp()) return Progress::Failed;
    context.hands.Walk(context.player, context.route.Step(context.player.feet, static_cast<float>(context.now)));
    return Progress::Going;
}

void Use::Resume(Context& context) {
    (void)context;
    stand_.reset();
    triedStands_.clear();
    plans_ = 0;
}

std::optional<Use::Stand> Use::PlanStand(const Context& context) const {
    const PlayerView& player = context.player;
    const GameObject& objective = *object_;
    const glm::vec3 centre = objective.transform.Position();
    const float eyeHeight = player.eye.y - player.feet.y;
    const float reach = player.useDistance - 0.1f;
    std::vector<Stand> candidates;
    if (context.hands.CanTurn()) {
        for (const float radius : {1.2f, 0.9f, 1.6f, 2.0f}) {
            for (int i = 0; i < 24; ++i) {
                const float angle = glm::radians(15.0f * static_cast<float>(i));
                candidates.push_back({centre + glm::vec3(std::sin(angle), 0.0f, std::cos(angle)) * radius, false});
            }
        }
    } else {
        const glm::vec3 heading = glm::normalize(glm::vec3(std::sin(glm::radians(player.headingYaw)), 0.0f,
                                                           std::cos(glm::radians(player.headingYaw))));
        for (const float distance : {1.3f, 1.0f, 1.6f, 1.9f, 2.2f, 0.8f})
            candidates.push_back({centre - heading * distance, true});
    }

    std::optional<Stand> best;
    float bestCost = std::numeric_limits<float>::infinity();
    for (Stand candidate : candidates) {
        NavMeshHit hit;
        const glm::vec3 probe{candidate.feet.x, player.feet.y, candidate.feet.z};
        if (!NavMesh::SamplePosition(probe, 0.6f, hit)) continue;
        if (FlatDistance(hit.position, probe) > (candidate.lineUp ? 0.02f : 0.15f)) continue;
        if (std::abs(hit.position.y - player.feet.y) > 0.5f) continue;
        candidate.feet = hit.position;
        bool tried = false;
        for (const glm::vec3& earlier : triedStands_) tried |= FlatDistance(earlier, candidate.feet) < 0.3f;
        if (tried) continue;
        const glm::vec3 eye = candidate.feet + kUp * eyeHeight;
        const glm::vec3 direction = candidate.lineUp ? player.forward : centre - eye;
        if (candidate.lineUp && glm::length(Flat(direction)) < 0.5f) continue;
        if (FirstHit(player, eye, direction, reach) != &objective) continue;
        const std::optional<float> length = Route::PathLength(player.feet, candidate.feet);
        if (!length) continue;
        // Out of the doors' swing where there is the choice: a leaf may stand in the way there.
        const float cost = *length + (context.route.InADoorsSwing(candidate.feet) ? kInTheSwing : 0.0f);
        if (cost < bestCost) {
            bestCost = cost;
            best = candidate;
        }
    }
    return best;
}

Progress Use::Step(Context& context) {
    const PlayerView& player = context.player;
    Hands& hands = context.hands;
    const auto finish = [&](Progress progress) {
        lastEye_ = player.eye;
        return progress;
    };
    if (waitAfterUse_ > 0) {
        // The grab removes the object at the end of the frame that used it.
        --waitAfterUse_;
        hands.HoldView(player);
        return finish(Progress::Going);
    }
    if (!object_ || !object_->ActiveInHierarchy()) return finish(Progress::Done);
    // Already under the crosshair: use it from here. The use action casts from where the view was
    // left last frame, which is what the scene shows now, as long as the look holds still.
    if (FirstHit(player, player.eye, player.forward, player.useDistance) == object_.Get() && useAttempts_ <= kUseAttempts) {
        Log::Info("Autopilot: using " + object_->name);
        hands.out.use = true;
        waitAfterUse_ = 3;
        ++useAttempts_;
        return finish(Progress::Going);
    }
    if (stand_ && !stand_->lineUp && !hands.CanTurn()) {
        // The look turned out not to turn: plan again, lined up along the view.
        Resume(context);
    }
    if (!stand_) {
        stand_ = PlanStand(context);
        ++plans_;
        if (!stand_ || plans_ > kPlansPerObjective) {
            noWay_ = !stand_;
            return finish(Progress::Failed);
        }
        triedStands_.push_back(stand_->feet);
        context.route.Go(player.feet, stand_->feet, stand_->lineUp ? kLineUpTolerance : kStandTolerance);
        useAttempts_ = 0;
        adjustments_ = 0;
        standFrames_ = 0;
    }
    if (context.route.GaveUp()) {
        stand_.reset();
        return finish(Progress::Going);
    }
    if (!context.route.Arrived(player.feet)) {
        stillFrames_ = 0;
        hands.Walk(player, context.route.Step(player.feet, static_cast<float>(context.now)));
        return finish(Progress::Going);
    }

    // At the stand point: face the objective, wait for the view to settle, check the crosshair.
    const glm::vec3 centre = object_->transform.Position();
    if (stand_->lineUp) {
        hands.HoldView(player);
    } else {
        hands.Face(player, centre);
    }
    const bool still = glm::length(player.eye - lastEye_) < kStillSpeed && std::abs(hands.out.look.x) < 1e-3f &&
                       std::abs(hands.out.look.y) < 1e-3f;
    stillFrames_ = still ? stillFrames_ + 1 : 0;
    if (++standFrames_ > 600) {
        stand_.reset();  // never settles here: try elsewhere
        return finish(Progress::Going);
    }
    if (stillFrames_ < 3) return finish(Progress::Going);
    if (useAttempts_ > kUseAttempts || ++adjustments_ > kAdjustments) {
        // Settled here and still nothing to use, or used to no effect: try elsewhere.
        stand_.reset();
        return finish(Progress::Going);
    }
    if (stand_->lineUp) {
        // Shift sideways by what the fixed view misses the objective by, and look again.
        const glm::vec3 flatForward = glm::normalize(Flat(player.forward));
        const glm::vec3 offset = Flat(centre - player.eye);
        const glm::vec3 miss = offset - flatForward * glm::dot(offset, flatForward);
        context.route.Go(player.feet, player.feet + miss, kLineUpTolerance);
    }
    return finish(Progress::Going);
}

Progress Tap::Step(Context& context) {
    context.hands.HoldView(context.player);
    GameObject* button = button_.Get();
    if (!button || !button->ActiveInHierarchy()) return Progress::Going;
    // Buttons that fill in take taps once they are full (the result screens', after the count-up).
    const Image* face = button->GetComponent<Image>();
    if (face && face->FillAmount() < 0.999f) return Progress::Going;
    if (context.frame - context.lastTapFrame <= kTapGap || !context.hands.TapOn(*button)) return Progress::Going;
    Log::Info("Autopilot: tapping " + name_);
    return Progress::Done;
}

std::optional<glm::vec3> Hide::Spot(const Context& context, const Threat& threat) const {
    const PlayerView& player = context.player;
    std::optional<glm::vec3> best;
    float bestCost = std::numeric_limits<float>::infinity();
    for (const float ring : kHideRings) {
        for (int i = 0; i < kHideDirections; ++i) {
            const float angle = glm::radians(360.0f * static_cast<float>(i) / kHideDirections);
            const glm::vec3 probe = player.feet + glm::vec3(std::sin(angle), 0.0f, std::cos(angle)) * ring;
            NavMeshHit hit;
            if (!NavMesh::SamplePosition(probe, 0.5f, hit) || std::abs(hit.position.y - player.feet.y) > 0.5f) continue;
            if (context.senses.Watching(player, hit.position, context.now)) continue;
            // Under the roof: out of the house the way back may be through doors that stay shut.
            if (!context.route.UnderTheRoof(hit.position)) continue;
            const std::optional<float> walk = Route::PathLength(player.feet, hit.position);
            if (!walk || *walk > kLongestHideWalk) continue;
            // Near, and away from the threat rather than towards it.
            const float cost = *walk - 0.5f * FlatDistance(hit.position, threat.position);
            if (cost < bestCost) {
                bestCost = cost;
                best = hit.position;
            }
        }
        if (best) break;
    }
    return best;
}

Progress Hide::Step(Context& context) {
    const PlayerView& player = context.player;
    if (start_ < 0.0) start_ = context.now;
    const Threat* threat = nullptr;
    for (const Threat& known : context.senses.Threats())
        if (known.body.Get() == from_.Get()) threat = &known;
    if (!threat || context.now - start_ > kLongestHide) return Progress::Done;
    const bool seen = context.senses.Watching(player, player.feet, context.now) != nullptr;
    if (!seen) {
        if (hiddenSince_ < 0.0) {
            hiddenSince_ = context.now;
            Log::Info("Autopilot: out of sight of " + from_->name);
        }
        context.hands.HoldView(player);
        return context.now - hiddenSince_ >= kHiddenLongEnough ? Progress::Done : Progress::Going;
    }
    hiddenSince_ = -1.0;
    if (!spot_ || FlatDistance(player.feet, *spot_) < kStandTolerance) {
        spot_ = Spot(context, *threat);
        if (!spot_) return Progress::Failed;
        Log::Info("Autopilot: hiding from " + from_->name);
        if (!context.route.Go(player.feet, *spot_, kStandTolerance)) return Progress::Failed;
    }
    context.hands.Walk(player, context.route.Step(player.feet, static_cast<float>(context.now)));
    return Progress::Going;
}

Progress Look::Step(Context& context) {
    if (start_ < 0.0) {
        start_ = context.now;
        if (at_) Log::Info("Autopilot: looking round at " + at_->name);
    }
    const Threat* threat = nullptr;
    for (const Threat& known : context.senses.Threats())
        if (known.body.Get() == at_.Get()) threat = &known;
    if (!threat || threat->lastSeen >= start_ || context.now - start_ > kLongestLook) return Progress::Done;
    context.hands.Face(context.player, heardAt_ + kUp * 1.2f);
    return Progress::Going;
}

Progress Wait::Step(Context& context) {
    if (start_ < 0.0) {
        start_ = context.now;
        if (for_) Log::Info("Autopilot: waiting out of sight of " + for_->name);
    }
    context.hands.HoldView(context.player);
    const bool seen = context.senses.Watching(context.player, context.player.feet, context.now) != nullptr;
    return seen || context.now - start_ >= seconds_ ? Progress::Done : Progress::Going;
}

Progress Shoot::Step(Context& context) {
    const PlayerView& player = context.player;
    if (start_ < 0.0) {
        start_ = context.now;
        if (target_) Log::Info("Autopilot: shooting at " + target_->name);
    }
    bool standing = false;
    for (const Threat& known : context.senses.Threats()) standing |= known.body.Get() == target_.Get();
    if (!target_ || !standing) return Progress::Done;
    if (context.now - start_ > kLongestFight) return Progress::Failed;
    const glm::vec3 chest = target_->transform.Position() + kUp * 1.1f;
    context.hands.Face(player, chest);
    const glm::vec3 towards = chest - player.eye;
    const float off = glm::degrees(std::acos(std::clamp(glm::dot(glm::normalize(towards), player.forward), -1.0f, 1.0f)));
    if ((off < kShotTolerance || !context.hands.CanTurn()) && context.frame - lastShot_ >= kFramesBetweenShots) {
        context.hands.out.fire = true;
        lastShot_ = context.frame;
    }
    return Progress::Going;
}

}  // namespace hh::autopilot
