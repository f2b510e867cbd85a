#pragma once

// Trigger volumes against what passes through them, worked out in closed form. Bullet's general
// convex test (GJK, then EPA once the shapes overlap) is by far the dearest part of a step that has
// characters standing in volumes; a box, sphere or capsule against a sphere or capsule needs only
// the distance between a box, a segment or a point. Bullet's own answer is kept: its shapes are
// cores grown by their margins (a box's margin rounds its edges and corners), a pair is kept while
// it is nearer than Bullet keeps its contact points, and a body's shape while its bounds touch the
// volume's.

#include <vector>

#include <btBulletDynamicsCommon.h>

namespace hh::detail {

struct WorldState;

// The gap between two shapes as Bullet's contact tests measure it, negative when they overlap.
// False, and no gap, when either is not a box, sphere or capsule, both are boxes, or one is scaled.
bool PrimitiveGap(const btCollisionShape& a, const btTransform& poseA, const btCollisionShape& b,
                  const btTransform& poseB, float& gap);

// A trigger pair's shapes (each a shape of its own or one of a compound's) found near enough to keep.
struct TriggerPart {
    int index0 = -1;  // the compound's child, or -1
    int index1 = -1;
    float gap = 0.0f;
};

// Stands in Bullet's pair cache for a pair with a trigger on one side that the closed form covers,
// in place of Bullet's contact algorithm: Bullet creates and drops it with the pair and calls it
// each step, unless both sides sleep. A pair whose two objects stand where they stood at its last
// call is not worked out again.
class TriggerOverlap : public btCollisionAlgorithm {
public:
    TriggerOverlap(WorldState& state, const btCollisionObject& object0, const btCollisionObject& object1);
    ~TriggerOverlap() override;

    void processCollision(const btCollisionObjectWrapper* body0Wrap, const btCollisionObjectWrapper* body1Wrap,
                          const btDispatcherInfo& dispatchInfo, btManifoldResult* resultOut) override;
    btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                   btManifoldResult*) override {
        return 1.0f;
    }
    void getAllContactManifolds(btManifoldArray&) override {}

    const btCollisionObject& Object0() const { return *object0_; }
    const btCollisionObject& Object1() const { return *object1_; }
    const std::vector<TriggerPart>& Parts() const { return parts_; }
    // Times the shapes were worked out, for tests.
    int Tests() const { return tests_; }

private:
    WorldState* state_;
    const btCollisionObject* object0_;
    const btCollisionObject* object1_;
    btTransform pose0_;
    btTransform pose1_;
    bool tested_ = false;
    int tests_ = 0;
    std::vector<TriggerPart> parts_;
};

// Bullet's own contact algorithm for a trigger pair the closed form does not cover (a box against a
// box: a door's leaf in its own volume), run again only once either object has moved: for objects
// that stand where they stood it finds the same points again.
class HeldTriggerPair : public btCollisionAlgorithm {
public:
    explicit HeldTriggerPair(btCollisionDispatcher& dispatcher) : dispatcher_(&dispatcher) {}
    ~HeldTriggerPair() override;

    void processCollision(const btCollisionObjectWrapper* body0Wrap, const btCollisionObjectWrapper* body1Wrap,
                          const btDispatcherInfo& dispatchInfo, btManifoldResult* resultOut) override;
    btScalar calculateTimeOfImpact(btCollisionObject* body0, btCollisionObject* body1, const btDispatcherInfo& info,
                                   btManifoldResult* resultOut) override {
        return inner_ ? inner_->calculateTimeOfImpact(body0, body1, info, resultOut) : 1.0f;
    }
    void getAllContactManifolds(btManifoldArray& manifolds) override {
        if (inner_) inner_->getAllContactManifolds(manifolds);
    }
    // Times Bullet's algorithm ran, for tests.
    int Runs() const { return runs_; }

private:
    btCollisionDispatcher* dispatcher_;
    btCollisionAlgorithm* inner_ = nullptr;
    btTransform pose0_;
    btTransform pose1_;
    int runs_ = 0;
};

// True when the pair has a trigger on one side and every pairing of their shapes has a closed form.
bool TriggerPairInClosedForm(const btCollisionObject& a, const btCollisionObject& b);

// Bullet's pair callback, which puts a TriggerOverlap in the trigger pairs that take one and a
// HeldTriggerPair in the other trigger pairs.
void TriggerNearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info);

}  // namespace hh::detail
