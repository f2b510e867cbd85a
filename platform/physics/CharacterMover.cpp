#include "platform/physics/CharacterMover.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics/detail/WorldState.h"

namespace hh {
namespace {

constexpr int kSlideIterations = 4;
constexpr int kMaxSubSteps = 64;
constexpr int kDepenetrationPasses = 4;
constexpr float kTiny = 1e-6f;

bool Finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
glm::vec3 Horizontal(const glm::vec3& v) { return {v.x, 0.0f, v.z}; }

struct Touch {
    detail::ColliderProxy* proxy;  // valid until game code runs; `collider` tells if it still is
    std::int64_t id;
    Ref<Collider> collider;
    glm::vec3 point;
    glm::vec3 normal;  // towards the mover
};

enum class SlideMode {
    Walk,  // too steep to walk up counts as a wall: slide along it level
    Fall,  // stop on walkable ground, slide down anything steeper
    Free,  // slide along whatever is met
};

struct Footing {
    enum Kind { kNone, kGround, kRim };
    Kind kind = kNone;
    float height = 0.0f;  // of the surface met
};

struct SlideResult {
    glm::vec3 end{0.0f};
    bool blocked = false;    // met anything
    bool hitWall = false;    // met something too steep to walk up
    bool landed = false;
};

// One Move of one capsule: the sweeps and the bookkeeping of what they touched.
class MoveSolver {
public:
    MoveSolver(const detail::WorldState& state, const detail::ColliderProxy& self, float skin, float slopeLimit)
        : state_(state),
          self_(self),
          shape_(self.shape.radius, 2.0f * self.shape.halfSegment),
          halfSegment_(self.shape.halfSegment),
          skin_(skin),
          minWalkableY_(std::cos(glm::radians(std::clamp(slopeLimit, 0.0f, 90.0f))) - 1e-4f) {}

    bool Walkable(const glm::vec3& normal) const { return normal.y >= minWalkableY_; }

    // A rounded capsule meets the rim of a step at a slant, so a steep normal alone does not tell
    // a rim from a steep slope. This looks at the surface itself, just past the point met on the
    // side of `towards`, and gives its height when it can be walked on.
    std::optional<float> WalkableAt(const glm::vec3& point, const glm::vec3& towards) const {
        glm::vec3 side = Horizontal(towards);
        const float length = glm::length(side);
        if (length < kTiny) return std::nullopt;
        side *= 0.02f / length;
        const glm::vec3 above = point + side + glm::vec3(0.0f, 0.05f, 0.0f);
        const detail::MoverHit surface = state_.RayForMover(self_, above, above - glm::vec3(0.0f, 0.1f, 0.0f));
        if (!surface.hit || !Walkable(surface.normal)) return std::nullopt;
        return surface.point.y;
    }

    // What a downward sweep found under a capsule standing at `center`: ground to stand on (with
    // its height), the rim of a walkable top the capsule is hanging on, or nothing to stand on.
    Footing FootingOf(const detail::MoverHit& hit, const glm::vec3& center) const {
        if (!hit.hit) return {};
        if (Walkable(hit.normal)) return {Footing::kGround, hit.point.y};
        const glm::vec3 toCenter = center - hit.point;
        if (const auto height = WalkableAt(hit.point, toCenter)) return {Footing::kGround, *height};
        if (WalkableAt(hit.point, -toCenter)) return {Footing::kRim, hit.point.y};
        return {};
    }

    glm::vec3 Depenetrate(glm::vec3 position) {
        std::vector<detail::MoverOverlap> overlaps;
        for (int pass = 0; pass < kDepenetrationPasses; ++pass) {
            state_.MoverOverlaps(self_, shape_, position, overlaps);
            glm::vec3 push(0.0f);
            for (const detail::MoverOverlap& overlap : overlaps)
                if (overlap.depth > 1e-4f) push += overlap.normal * (overlap.depth + skin_ * 0.5f);
            if (glm::length(push) < 1e-5f) break;
            position += push;
        }
        return position;
    }

    detail::MoverHit Sweep(const glm::vec3& from, const glm::vec3& to) const {
        return state_.SweepMover(self_, shape_, from, to);
    }

    SlideResult Slide(glm::vec3 position, const glm::vec3& motion, SlideMode mode) {
        SlideResult result;
        glm::vec3 remaining = motion;
        glm::vec3 firstPlane(0.0f);
        bool havePlane = false;
        for (int i = 0; i < kSlideIterations; ++i) {
            const float length = glm::length(remaining);
            if (length < kTiny) break;
            const glm::vec3 direction = remaining / length;
            const detail::MoverHit hit = Sweep(position, position + remaining);
            if (!hit.hit) {
                position += remaining;
                break;
            }
            const float travel = std::max(0.0f, hit.fraction * length - skin_);
            position += direction * travel;
            Record(hit, position);
            result.blocked = true;

            glm::vec3 normal = hit.normal;
            if (mode == SlideMode::Fall && Walkable(normal)) {
                result.landed = true;
                break;
            }
            if (mode == SlideMode::Walk && !Walkable(normal)) {
                result.hitWall = true;
                normal.y = 0.0f;
                if (glm::length(normal) < 1e-4f) break;
                normal = glm::normalize(normal);
            }
            glm::vec3 rest = direction * (length - travel);
            rest -= normal * glm::dot(rest, normal);
            if (havePlane && glm::dot(rest, firstPlane) < 0.0f) {
                // Caught in a corner: only the line where the two surfaces meet is left.
                const glm::vec3 crease = glm::cross(firstPlane, normal);
                const float creaseLength = glm::length(crease);
                rest = creaseLength > 1e-5f ? (crease / creaseLength) * glm::dot(rest, crease / creaseLength)
                                            : glm::vec3(0.0f);
            }
            firstPlane = normal;
            havePlane = true;
            if (glm::dot(rest, motion) <= 0.0f) break;  // never bounce back against the move
            remaining = rest;
        }
        result.end = position;
        return result;
    }

    void Record(const detail::MoverHit& hit, const glm::vec3& position) {
        if (hit.point.y < position.y - halfSegment_ - 1e-3f)
            flags_->below = true;
        else if (hit.point.y > position.y + halfSegment_ + 1e-3f)
            flags_->above = true;
        else
            flags_->sides = true;
        for (const Touch& touch : *touches_)
            if (touch.proxy == hit.proxy) return;
        touches_->push_back({hit.proxy, hit.proxy->id, Ref<Collider>(hit.proxy->collider), hit.point, hit.normal});
    }

    // What the sweeps touch goes to these, so that a trial (a step up that is then given up) can
    // be recorded apart and dropped.
    void RecordInto(std::vector<Touch>& touches, CollisionFlags& flags) {
        touches_ = &touches;
        flags_ = &flags;
    }

private:
    const detail::WorldState& state_;
    const detail::ColliderProxy& self_;
    btCapsuleShape shape_;
    float halfSegment_;
    float skin_;
    float minWalkableY_;
    std::vector<Touch>* touches_ = nullptr;
    CollisionFlags* flags_ = nullptr;
};

}  // namespace

ColliderShape CharacterMover::Shape() const {
    ColliderShape shape;
    shape.kind = ColliderKind::Capsule;
    shape.center = center;
    shape.radius = radius;
    shape.height = height;
    shape.direction = 1;
    shape.upright = true;
    return shape;
}

glm::vec3 CharacterMover::CapsuleCenter() const { return transform().Position() + center; }

void CharacterMover::PlaceCapsule(const glm::vec3& capsuleCenter) { transform().SetPosition(capsuleCenter - center); }

float CharacterMover::FallDistance() const {
    if (grounded_) return 0.0f;
    return std::max(0.0f, airborneTop_ - CapsuleCenter().y);
}

CollisionFlags CharacterMover::Move(const glm::vec3& displacement) {
    if (!Finite(displacement)) {
        Log::Warning(DisplayName() + ": ignored a move that is not a number");
        return {};
    }
    const double dt = gameObject().engine().GetClock().deltaTime;
    const glm::vec3 start = CapsuleCenter();
    // Moved by someone else since the last Move (a teleport): the ground it knew is gone.
    if (start != lastEnd_) {
        grounded_ = false;
        airborneTop_ = start.y;
        groundHeight_ = start.y - std::max(height * 0.5f, radius);
    }
    const bool wasGrounded = grounded_;
    if (wasGrounded) airborneTop_ = start.y;
    justLanded_ = false;

    if (proxy_) proxy_->world->SyncForQuery();
    detail::ColliderProxy* self = proxy_ && proxy_->built ? proxy_ : nullptr;
    if (!self) {
        // No world, or a shape that cannot be built: nothing to collide with.
        PlaceCapsule(start + displacement);
        lastEnd_ = CapsuleCenter();
        grounded_ = false;
        flags_ = {};
        velocity_ = dt > 0.0 ? displacement / static_cast<float>(dt) : glm::vec3(0.0f);
        touched_.clear();
        touchedIds_.clear();
        return flags_;
    }
    detail::WorldState& state = *self->world;

    MoveSolver solver(state, *self, std::max(skinWidth, 1e-3f), slopeLimit);
    CollisionFlags flags;
    std::vector<Touch> touches;
    solver.RecordInto(touches, flags);

    glm::vec3 position = solver.Depenetrate(start);
    const glm::vec3 horizontal = Horizontal(displacement);
    const float vertical = displacement.y;
    const float skin = std::max(skinWidth, 1e-3f);
    const float longest = std::max(glm::length(horizontal), std::abs(vertical));
    const int subSteps = std::clamp(static_cast<int>(std::ceil(longest / (0.5f * self->shape.radius))), 1, kMaxSubSteps);
    const glm::vec3 stepMove = horizontal / static_cast<float>(subSteps);
    const float stepRise = vertical / static_cast<float>(subSteps);
    const glm::vec3 up(0.0f, 1.0f, 0.0f);
    bool grounded = wasGrounded;

    for (int step = 0; step < subSteps; ++step) {
        if (glm::length(stepMove) > kTiny) {
            const SlideResult flat = solver.Slide(position, stepMove, SlideMode::Walk);
            glm::vec3 chosen = flat.end;
            const float wanted = glm::length(stepMove);
            const float flatProgress = glm::length(Horizontal(flat.end - position));
            if (flat.hitWall && grounded && stepOffset > 0.0f && flatProgress < wanted - 1e-4f) {
                // Try going over it: up by the step height, across, and back down onto its top.
                std::vector<Touch> trialTouches;
                CollisionFlags trialFlags;
                solver.RecordInto(trialTouches, trialFlags);
                const detail::MoverHit ceiling = solver.Sweep(position, position + up * stepOffset);
                const float rise = ceiling.hit ? std::max(0.0f, ceiling.fraction * stepOffset - skin) : stepOffset;
                if (rise > skin) {
                    const SlideResult across = solver.Slide(position + up * rise, stepMove, SlideMode::Walk);
                    const float drop = rise + skin;
                    const detail::MoverHit ground = solver.Sweep(across.end, across.end - up * drop);
                    const glm::vec3 landed = across.end - up * std::max(0.0f, ground.fraction * drop - skin);
                    const Footing footing = solver.FootingOf(ground, landed);
                    // The step is measured from the ground last stood on, so that hanging on a
                    // rim never becomes a ladder up a wall taller than stepOffset.
                    if (footing.kind != Footing::kNone && ground.point.y - groundHeight_ <= stepOffset + 1e-3f &&
                        glm::length(Horizontal(landed - position)) > flatProgress + 1e-4f) {
                        chosen = landed;
                        if (footing.kind == Footing::kGround) groundHeight_ = footing.height;
                        solver.Record(ground, landed);
                        for (const Touch& t : trialTouches)
                            if (std::none_of(touches.begin(), touches.end(),
                                             [&](const Touch& k) { return k.proxy == t.proxy; }))
                                touches.push_back(t);
                        flags.sides = flags.sides || trialFlags.sides;
                    }
                }
                solver.RecordInto(touches, flags);
            }
            position = chosen;
        }

        if (stepRise > 0.0f) {
            position = solver.Slide(position, up * stepRise, SlideMode::Free).end;
            grounded = false;
            continue;
        }
        // Down: the fall, plus, while on the ground, enough to follow stairs and slopes down.
        const float fall = -stepRise;
        const float probe = fall + (grounded ? stepOffset : 0.0f) + 2.0f * skin;
        const detail::MoverHit ground = solver.Sweep(position, position - up * probe);
        const glm::vec3 standing = position - up * std::max(0.0f, ground.fraction * probe - skin);
        const Footing footing = solver.FootingOf(ground, standing);
        if (footing.kind == Footing::kGround ||
            (footing.kind == Footing::kRim && ground.point.y - groundHeight_ <= stepOffset + 1e-3f)) {
            position = standing;
            if (footing.kind == Footing::kGround) groundHeight_ = footing.height;
            solver.Record(ground, position);
            grounded = true;
        } else if (ground.hit) {
            const SlideResult slide = solver.Slide(position, -up * fall, SlideMode::Fall);
            position = slide.end;
            grounded = slide.landed;
        } else {
            position -= up * fall;
            grounded = false;
        }
    }

    PlaceCapsule(position);
    state.Refresh(*self);
    lastEnd_ = CapsuleCenter();

    grounded_ = grounded;
    flags_ = flags;
    const glm::vec3 end = CapsuleCenter();
    velocity_ = dt > 0.0 ? (end - start) / static_cast<float>(dt) : glm::vec3(0.0f);
    if (!grounded_) airborneTop_ = std::max({airborneTop_, start.y, end.y});
    if (!wasGrounded && grounded_) {
        justLanded_ = true;
        lastFallDistance_ = std::max(0.0f, airborneTop_ - end.y);
    }

    // Report the colliders met, and raise OnCollisionEnter for those not touched by the last Move.
    const std::vector<std::int64_t> previous = std::move(touchedIds_);
    touched_.clear();
    touchedIds_.clear();
    for (const Touch& touch : touches) {
        touched_.push_back(touch.collider);
        touchedIds_.push_back(touch.id);
    }
    const Ref<Collider> me(this);
    for (const Touch& touch : touches) {
        if (std::find(previous.begin(), previous.end(), touch.id) != previous.end()) continue;
        // Earlier calls may have switched either side off.
        Collider* other = touch.collider.Get();
        if (!me || !other || other->proxy_ != touch.proxy || proxy_ != self) continue;
        Collision mine;
        mine.relativeVelocity = state.VelocityOf(*touch.proxy) - velocity_;
        mine.contacts.push_back({touch.point, touch.normal, 0.0f});
        state.DeliverCollision(*self, *touch.proxy, mine);
        if (!me || !touch.collider || other->proxy_ != touch.proxy || proxy_ != self) continue;
        Collision theirs;
        theirs.relativeVelocity = -mine.relativeVelocity;
        theirs.contacts.push_back({touch.point, -touch.normal, 0.0f});
        state.DeliverCollision(*touch.proxy, *self, theirs);
    }
    return flags_;
}

bool CharacterMover::SimpleMove(const glm::vec3& velocity) {
    if (!Finite(velocity)) {
        Log::Warning(DisplayName() + ": ignored a move that is not a number");
        return grounded_;
    }
    const float dt = static_cast<float>(gameObject().engine().GetClock().deltaTime);
    const float gravity = proxy_ ? proxy_->world->gravity.y : -9.81f;
    if (grounded_) fallSpeed_ = 0.0f;
    fallSpeed_ += gravity * dt;
    Move(glm::vec3(velocity.x * dt, fallSpeed_ * dt, velocity.z * dt));
    if (grounded_) fallSpeed_ = 0.0f;
    return grounded_;
}

}  // namespace hh
