/*
 * Finds which shapes of a trigger and another object are near enough to count as overlapping.
 * Control enters at TriggerNearCallback, which on a pair's first visit installs a TriggerOverlap
 * if all its shape pairings reduce to a distance between points, segments and a box, or a
 * HeldTriggerPair for other trigger pairs, and then lets Bullet run it. TriggerOverlap lists
 * itself in the WorldState while it lives and leaves its result in its parts. Both kinds remember
 * the poses of their last run and keep the old result while neither object moves.
 */
#include "platform/physics/detail/TriggerOverlap.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <new>

#include "platform/physics/detail/WorldState.h"

namespace hh::detail {
namespace {

// A shape as Bullet's contact tests see it: a core grown by a margin all round.
struct Core {
    // A point is stored as a segment whose two ends coincide, so the distance functions need no
    // separate entry for spheres.
    enum class Kind { Point, Segment, Box } kind = Kind::Point;
    bool sphere = false;
    btTransform pose;
    btVector3 half{0, 0, 0};  // box: half extents inside the margin
    btVector3 p0{0, 0, 0};    // point or segment ends, in the world
    btVector3 p1{0, 0, 0};
    btScalar margin = 0;
};

bool Unscaled(const btCollisionShape& shape) { return shape.getLocalScaling() == btVector3(1, 1, 1); }

bool CoreOf(const btCollisionShape& shape, const btTransform& pose, Core& core) {
    // The sizes read below are used as they stand, so a scaled shape is refused and its pair goes
    // to Bullet's general test.
    if (!Unscaled(shape)) return false;
    core.pose = pose;
    switch (shape.getShapeType()) {
        case BOX_SHAPE_PROXYTYPE: {
            const auto& box = static_cast<const btBoxShape&>(shape);
            core.kind = Core::Kind::Box;
            // Core and margin must add up to the full box: a half extent of 0.5 with a margin of
            // 0.04 gives a core of 0.46.
            core.half = box.getHalfExtentsWithoutMargin();
            core.margin = box.getMargin();
            return true;
        }
        case SPHERE_SHAPE_PROXYTYPE:
            core.kind = Core::Kind::Point;
            core.sphere = true;
            core.p0 = core.p1 = pose.getOrigin();
            core.margin = static_cast<const btSphereShape&>(shape).getRadius();
            return true;
        case CAPSULE_SHAPE_PROXYTYPE: {
            const auto& capsule = static_cast<const btCapsuleShape&>(shape);
            btVector3 tip(0, 0, 0);
            // Bullet's half height ends at the centre of the round cap, and the radius, used as
            // margin, covers the rest: half height 0.6 and radius 0.3 reach 0.9 along the axis.
            tip[capsule.getUpAxis()] = capsule.getHalfHeight();
            core.kind = Core::Kind::Segment;
            core.p0 = pose * tip;
            core.p1 = pose * -tip;
            core.margin = capsule.getRadius();
            return true;
        }
        default:
            return false;
    }
}

bool InClosedForm(const btCollisionShape& shape) {
    const int type = shape.getShapeType();
    return Unscaled(shape) &&
           (type == BOX_SHAPE_PROXYTYPE || type == SPHERE_SHAPE_PROXYTYPE || type == CAPSULE_SHAPE_PROXYTYPE);
}

// Squared distance between segments p0-p1 and q0-q1, either of which may be a point.
btScalar SegmentSegmentDistance2(const btVector3& p0, const btVector3& p1, const btVector3& q0, const btVector3& q1) {
    const btVector3 d1 = p1 - p0, d2 = q1 - q0, r = p0 - q0;
    const btScalar a = d1.dot(d1), e = d2.dot(d2), f = d2.dot(r);
    constexpr btScalar kTiny = btScalar(1e-12);
    btScalar s = 0, t = 0;
    if (a <= kTiny && e <= kTiny) return r.length2();
    if (a <= kTiny) {
        // The first segment is a point here, so its projection onto the second, held between the
        // ends, is nearest. This also keeps the divisions by `a` below away from zero.
        t = std::clamp(f / e, btScalar(0), btScalar(1));
    } else {
        const btScalar c = d1.dot(r);
        if (e <= kTiny) {
            s = std::clamp(-c / a, btScalar(0), btScalar(1));
        } else {
            const btScalar b = d1.dot(d2), denom = a * e - b * b;
            // For parallel segments `denom` is about zero and any `s` may start, so 0 is taken and
            // the clamping of `t` corrects it. Segments from (0,0,0) to (2,0,0) and from (3,1,0)
            // to (5,1,0) give s = 0 and t = -1.5; t becomes 0, s becomes 1, and the squared
            // distance is 2.
            s = denom > kTiny * a * e ? std::clamp((b * f - c * e) / denom, btScalar(0), btScalar(1)) : btScalar(0);
            t = (b * s + f) / e;
            // Once `t` is moved to an end, the old `s` no longer belongs to the nearest point, so
            // it is solved again for that end.
            if (t < 0) {
                t = 0;
                s = std::clamp(-c / a, btScalar(0), btScalar(1));
            } else if (t > 1) {
                t = 1;
                s = std::clamp((b - c) / a, btScalar(0), btScalar(1));
            }
        }
    }
    return ((p0 + d1 * s) - (q0 + d2 * t)).length2();
}

// Squared distance from a point to the box [-half, half].
btScalar PointBoxDistance2(const btVector3& p, const btVector3& half) {
    btScalar sum = 0;
    for (int i = 0; i < 3; ++i) {
        // An axis on which the point lies between the faces adds nothing. With half extents of 1,
        // the point (3, 0, 5) exceeds them by 2, 0 and 4, which gives 20.
        const btScalar out = std::max(std::abs(p[i]) - half[i], btScalar(0));
        sum += out * out;
    }
    return sum;
}

// Squared distance from the segment p-q to the box [-half, half], both in the box's frame. Along
// the segment the squared distance is a quadratic between the points where the segment crosses a
// face's plane; the least of each piece's least values is the answer.
btScalar SegmentBoxDistance2(const btVector3& p, const btVector3& q, const btVector3& half) {
    const btVector3 d = q - p;
    // Room for the most there can be: the two ends of the segment and two face planes on each of
    // three axes.
    std::array<btScalar, 8> cuts{};
    int count = 0;
    cuts[count++] = 0;
    for (int i = 0; i < 3; ++i) {
        // A segment that runs parallel to this pair of faces crosses neither plane, and dividing
        // by its zero component must be avoided.
        if (d[i] == 0) continue;
        for (const btScalar side : {-half[i], half[i]}) {
            const btScalar t = (side - p[i]) / d[i];
            if (t > 0 && t < 1) cuts[count++] = t;
        }
    }
    cuts[count++] = 1;
    std::sort(cuts.begin(), cuts.begin() + count);
    btScalar best = std::min(PointBoxDistance2(p, half), PointBoxDistance2(q, half));
    for (int k = 0; k + 1 < count; ++k) {
        const btScalar t0 = cuts[k], t1 = cuts[k + 1];
        if (t1 <= t0) continue;
        // No face plane is crossed inside a piece, so its midpoint tells for the whole piece which
        // axes are outside the box and on which side.
        const btVector3 mid = p + d * ((t0 + t1) * btScalar(0.5));
        btScalar num = 0, den = 0;
        bool outside = false;
        for (int i = 0; i < 3; ++i) {
            if (std::abs(mid[i]) <= half[i]) continue;
            const btScalar face = mid[i] > 0 ? half[i] : -half[i];
            // Sums the quadratic's terms over the outside axes; its slope is zero at -num / den.
            // With half extents of 1, the segment from (0,3,0) to (3,0,0) has a middle piece from
            // 1/3 to 2/3 with num = -9 and den = 18, so t = 0.5 and the squared distance at
            // (1.5,1.5,0) is 0.5.
            num += d[i] * (p[i] - face);
            den += d[i] * d[i];
            outside = true;
        }
        if (!outside) return 0;  // the segment runs through the box
        // The least point may lie outside this piece, where other axes count, hence the clamp. A
        // zero `den` means the distance is constant along the piece, so its start will do.
        const btScalar t = den > 0 ? std::clamp(-num / den, t0, t1) : t0;
        best = std::min(best, PointBoxDistance2(p + d * t, half));
    }
    return best;
}

bool CoreGap(const Core& a, const Core& b, float& gap) {
    if (a.kind == Core::Kind::Box && b.kind == Core::Kind::Box) return false;
    btScalar distance2 = 0;
    if (a.kind == Core::Kind::Box || b.kind == Core::Kind::Box) {
        const Core& box = a.kind == Core::Kind::Box ? a : b;
        const Core& other = a.kind == Core::Kind::Box ? b : a;
        // The box is centred on its own frame's origin, and moving the other core there changes no
        // distance, because the pose only turns and shifts.
        distance2 = SegmentBoxDistance2(box.pose.invXform(other.p0), box.pose.invXform(other.p1), box.half);
    } else {
        distance2 = SegmentSegmentDistance2(a.p0, a.p1, b.p0, b.p1);
    }
    // Cores 1.0 apart with margins of 0.5 and 0.04 leave a gap of 0.46. Once the cores meet, the
    // distance is 0 and the gap stays at minus the sum of the margins, however deep they go.
    gap = static_cast<float>(std::sqrt(distance2) - a.margin - b.margin);
    return true;
}

// Hands each shape over with its world pose and its child index, or -1 for an object that is not a
// compound. Only one level is opened: a compound inside a compound is passed on whole, and CoreOf
// and InClosedForm refuse it.
template <typename Visit>
void ForEachPart(const btCollisionObject& object, const Visit& visit) {
    const btCollisionShape& shape = *object.getCollisionShape();
    if (shape.getShapeType() != COMPOUND_SHAPE_PROXYTYPE) {
        visit(shape, object.getWorldTransform(), -1);
        return;
    }
    const auto& compound = static_cast<const btCompoundShape&>(shape);
    for (int i = 0; i < compound.getNumChildShapes(); ++i)
        visit(*compound.getChildShape(i), object.getWorldTransform() * compound.getChildTransform(i), i);
}

bool IsTrigger(const btCollisionObject& object) {
    // The user index says what the user pointer points to, so it has to be tested before the cast.
    return object.getUserIndex() == kColliderTag && static_cast<const ColliderProxy*>(object.getUserPointer())->trigger;
}

WorldState* StateOf(const btCollisionObject& object) {
    if (object.getUserIndex() == kColliderTag) return static_cast<const ColliderProxy*>(object.getUserPointer())->world;
    if (object.getUserIndex() == kBodyTag) return static_cast<const BodyProxy*>(object.getUserPointer())->world;
    // An object with neither tag has no world to report to, and TriggerNearCallback leaves its
    // pair to Bullet.
    return nullptr;
}

bool BoundsTouch(const btCollisionShape& part, const btTransform& pose, const btCollisionObject& other) {
    btVector3 partMin, partMax, otherMin, otherMax;
    part.getAabb(pose, partMin, partMax);
    other.getCollisionShape()->getAabb(other.getWorldTransform(), otherMin, otherMax);
    return TestAabbAgainstAabb2(partMin, partMax, otherMin, otherMax);
}

}  // namespace

bool PrimitiveGap(const btCollisionShape& a, const btTransform& poseA, const btCollisionShape& b,
                  const btTransform& poseB, float& gap) {
    Core coreA, coreB;
    return CoreOf(a, poseA, coreA) && CoreOf(b, poseB, coreB) && CoreGap(coreA, coreB, gap);
}

bool TriggerPairInClosedForm(const btCollisionObject& a, const btCollisionObject& b) {
    if (!IsTrigger(a) && !IsTrigger(b)) return false;
    // One uncovered pairing rules out the whole pair, because TriggerOverlap passes over shapes it
    // cannot measure and would miss their overlap.
    bool covered = true;
    ForEachPart(a, [&](const btCollisionShape& partA, const btTransform&, int) {
        ForEachPart(b, [&](const btCollisionShape& partB, const btTransform&, int) {
            covered = covered && InClosedForm(partA) && InClosedForm(partB) &&
                      !(partA.getShapeType() == BOX_SHAPE_PROXYTYPE && partB.getShapeType() == BOX_SHAPE_PROXYTYPE);
        });
    });
    return covered;
}

TriggerOverlap::TriggerOverlap(WorldState& state, const btCollisionObject& object0, const btCollisionObject& object1)
    : state_(&state), object0_(&object0), object1_(&object1) {
    // The list holds this object's address until the destructor erases it, so the state must
    // outlive the overlap.
    state_->triggerOverlaps.push_back(this);
}

TriggerOverlap::~TriggerOverlap() { std::erase(state_->triggerOverlaps, this); }

void TriggerOverlap::processCollision(const btCollisionObjectWrapper*, const btCollisionObjectWrapper*,
                                      const btDispatcherInfo&, btManifoldResult*) {
    const btCollisionObject& a = *object0_;
    const btCollisionObject& b = *object1_;
    // Returning here leaves the parts of the last run in place as the answer. `tested_` forces the
    // first run, since the stored poses mean nothing before it.
    if (tested_ && a.getWorldTransform() == pose0_ && b.getWorldTransform() == pose1_) return;
    tested_ = true;
    ++tests_;
    pose0_ = a.getWorldTransform();
    pose1_ = b.getWorldTransform();
    parts_.clear();
    // As Bullet's contact manifold keeps its points: within a small part of the shapes' size.
    const btCollisionDispatcher& dispatcher = state_->dispatcher;
    const btScalar keep =
        (dispatcher.getDispatcherFlags() & btCollisionDispatcher::CD_USE_RELATIVE_CONTACT_BREAKING_THRESHOLD)
            ? std::min(a.getCollisionShape()->getContactBreakingThreshold(gContactBreakingThreshold),
                       b.getCollisionShape()->getContactBreakingThreshold(gContactBreakingThreshold))
            : gContactBreakingThreshold;
    ForEachPart(a, [&](const btCollisionShape& partA, const btTransform& poseA, int indexA) {
        ForEachPart(b, [&](const btCollisionShape& partB, const btTransform& poseB, int indexB) {
            Core coreA, coreB;
            float gap = 0.0f;
            if (!CoreOf(partA, poseA, coreA) || !CoreOf(partB, poseB, coreB) || !CoreGap(coreA, coreB, gap)) return;
            // Two spheres report a contact only once they touch.
            const btScalar reach = coreA.sphere && coreB.sphere ? btScalar(0) : keep;
            // With a reach of 0.02, a capsule 0.01 away from a box is still listed, while two
            // spheres 0.01 apart are not.
            if (gap > reach) return;
            // A compound's shape is tested only while its bounds touch the other object's.
            if (indexA >= 0 && !BoundsTouch(partA, poseA, b)) return;
            if (indexB >= 0 && !BoundsTouch(partB, poseB, a)) return;
            parts_.push_back({indexA, indexB, gap});
        });
    });
}

HeldTriggerPair::~HeldTriggerPair() {
    if (!inner_) return;
    // The inner algorithm lives in memory the dispatcher handed out, so it is destroyed by hand
    // first and its memory then goes back to the same dispatcher.
    inner_->~btCollisionAlgorithm();
    dispatcher_->freeCollisionAlgorithm(inner_);
}

void HeldTriggerPair::processCollision(const btCollisionObjectWrapper* body0Wrap, const btCollisionObjectWrapper* body1Wrap,
                                       const btDispatcherInfo& dispatchInfo, btManifoldResult* resultOut) {
    if (!inner_) {
        // Bullet chooses the algorithm from the wrapped shapes, which are first at hand in this
        // call. A new one runs at once, as the pose test is reached only when `inner_` was already
        // there.
        inner_ = dispatcher_->findAlgorithm(body0Wrap, body1Wrap, nullptr, BT_CONTACT_POINT_ALGORITHMS);
        if (!inner_) return;
    } else if (body0Wrap->getWorldTransform() == pose0_ && body1Wrap->getWorldTransform() == pose1_) {
        // The contact points of the last run stay in the inner algorithm's manifolds, which
        // getAllContactManifolds still hands out.
        return;
    }
    pose0_ = body0Wrap->getWorldTransform();
    pose1_ = body1Wrap->getWorldTransform();
    ++runs_;
    inner_->processCollision(body0Wrap, body1Wrap, dispatchInfo, resultOut);
}

void TriggerNearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
    // The choice is made once in a pair's life; later steps find the algorithm in place and go
    // straight to the default callback.
    if (!pair.m_algorithm) {
        const auto* a = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
        const auto* b = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
        WorldState* state = a && b ? StateOf(*a) : nullptr;
        // Bullet frees a pair's algorithm from its pool, or with btAlignedFree when it is not one of the pool's.
        if (state && TriggerPairInClosedForm(*a, *b)) {
            void* memory = btAlignedAlloc(sizeof(TriggerOverlap), 16);
            pair.m_algorithm = new (memory) TriggerOverlap(*state, *a, *b);
        } else if (state && (IsTrigger(*a) || IsTrigger(*b))) {
            void* memory = btAlignedAlloc(sizeof(HeldTriggerPair), 16);
            pair.m_algorithm = new (memory) HeldTriggerPair(dispatcher);
        }
    }
    // This must come last: Bullet's callback creates an algorithm of its own only for a pair that
    // has none, then runs whichever is there.
    btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

}  // namespace hh::detail
