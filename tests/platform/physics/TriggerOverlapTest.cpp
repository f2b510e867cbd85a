// Trigger pairs worked out in closed form against Bullet's own contact tests on the same shapes.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/physics/detail/TriggerOverlap.h"
#include "platform/physics/detail/WorldState.h"

namespace hh::test {
namespace {

using detail::BodyProxy;
using detail::ColliderProxy;
using detail::TriggerOverlap;
using detail::WorldState;

enum class Verdict { Apart, Kept, Touching };

const char* Name(Verdict v) { return v == Verdict::Touching ? "touching" : v == Verdict::Kept ? "kept" : "apart"; }

btTransform Pose(const btVector3& at, const btQuaternion& turn = btQuaternion::getIdentity()) { return btTransform(turn, at); }

// Shapes as the physics world builds them: a box with its 4 cm margin, a character's capsule.
std::unique_ptr<btCollisionShape> BoxShape(const btVector3& half) {
    auto box = std::make_unique<btBoxShape>(half);
    box->setMargin(0.04f);
    return box;
}

struct Case {
    std::string name;
    std::function<std::unique_ptr<btCollisionShape>()> volume;  // the trigger
    btTransform volumePose;
    std::function<std::unique_ptr<btCollisionShape>()> walker;  // what passes through it
    btTransform walkerPose;
};

// The character's capsule, 0.3 m round and 1.8 m tall, upright unless turned.
std::unique_ptr<btCollisionShape> Character() { return std::make_unique<btCapsuleShape>(0.3f, 1.2f); }

// What Bullet's own dispatcher makes of the pair: touching once a contact point is at or below
// zero, kept while its manifold holds any point.
Verdict BulletVerdict(const Case& c, bool compound) {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher(&configuration);
    btDbvtBroadphase broadphase;
    btCollisionWorld world(&dispatcher, &broadphase, &configuration);
    const auto volumeShape = c.volume();
    const auto walkerShape = c.walker();
    btCompoundShape wrapper;
    btCollisionObject volume, walker;
    volume.setCollisionShape(volumeShape.get());
    volume.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    volume.setWorldTransform(c.volumePose);
    if (compound) {
        wrapper.addChildShape(btTransform::getIdentity(), walkerShape.get());
        walker.setCollisionShape(&wrapper);
    } else {
        walker.setCollisionShape(walkerShape.get());
    }
    walker.setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT);
    walker.setWorldTransform(c.walkerPose);
    world.addCollisionObject(&volume);
    world.addCollisionObject(&walker);
    world.performDiscreteCollisionDetection();
    Verdict verdict = Verdict::Apart;
    for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
        const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(i);
        for (int j = 0; j < manifold->getNumContacts(); ++j)
            verdict = std::max(verdict, manifold->getContactPoint(j).getDistance() <= 0.0f ? Verdict::Touching : Verdict::Kept);
    }
    world.removeCollisionObject(&walker);
    world.removeCollisionObject(&volume);
    return verdict;
}

// The same pair in the physics world's own set-up, where the trigger pair takes the closed form.
class ClosedFormWorld {
public:
    ClosedFormWorld(const Case& c, bool compound) : volumeShape_(c.volume()), walkerShape_(c.walker()) {
        // The pair filter reads the game's colliders; these objects have none.
        state_.world.getPairCache()->setOverlapFilterCallback(nullptr);
        volumeProxy_.world = &state_;
        volumeProxy_.trigger = true;
        volume_.setCollisionShape(volumeShape_.get());
        volume_.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
        volume_.setUserPointer(&volumeProxy_);
        volume_.setUserIndex(detail::kColliderTag);
        volume_.setWorldTransform(c.volumePose);
        if (compound) {
            wrapper_.addChildShape(btTransform::getIdentity(), walkerShape_.get());
            walker_.setCollisionShape(&wrapper_);
            bodyProxy_.world = &state_;
            walker_.setUserPointer(&bodyProxy_);
            walker_.setUserIndex(detail::kBodyTag);
        } else {
            walker_.setCollisionShape(walkerShape_.get());
            walkerProxy_.world = &state_;
            walker_.setUserPointer(&walkerProxy_);
            walker_.setUserIndex(detail::kColliderTag);
        }
        walker_.setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT);
        walker_.setWorldTransform(c.walkerPose);
        // Every pair meets, as the game's pair filter lets a trigger meet what moves.
        state_.world.addCollisionObject(&volume_, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
        state_.world.addCollisionObject(&walker_, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    }
    ~ClosedFormWorld() {
        state_.world.removeCollisionObject(&walker_);
        state_.world.removeCollisionObject(&volume_);
    }

    // Runs the pairs once; nothing when the pair went to Bullet's own test.
    const TriggerOverlap* Step() {
        state_.world.performDiscreteCollisionDetection();
        return state_.triggerOverlaps.size() == 1 ? state_.triggerOverlaps.front() : nullptr;
    }
    Verdict VerdictNow() {
        const TriggerOverlap* overlap = Step();
        if (!overlap) return Verdict::Apart;
        Verdict verdict = Verdict::Apart;
        for (const detail::TriggerPart& part : overlap->Parts())
            verdict = std::max(verdict, part.gap <= 0.0f ? Verdict::Touching : Verdict::Kept);
        return verdict;
    }
    int Manifolds() const { return state_.dispatcher.getNumManifolds(); }
    // The algorithm Bullet's pair cache holds for the one pair.
    btCollisionAlgorithm* PairAlgorithm() {
        btBroadphasePairArray& pairs = state_.world.getPairCache()->getOverlappingPairArray();
        return pairs.size() == 1 ? pairs[0].m_algorithm : nullptr;
    }
    bool BulletTouches() const {
        for (int i = 0; i < state_.dispatcher.getNumManifolds(); ++i) {
            const btPersistentManifold* manifold = state_.dispatcher.getManifoldByIndexInternal(i);
            for (int j = 0; j < manifold->getNumContacts(); ++j)
                if (manifold->getContactPoint(j).getDistance() <= 0.0f) return true;
        }
        return false;
    }
    std::size_t Overlaps() const { return state_.triggerOverlaps.size(); }
    // Moves the walker as the physics world places a body: its bounds with it.
    void MoveWalker(const btTransform& pose) {
        walker_.setWorldTransform(pose);
        state_.world.updateSingleAabb(&walker_);
    }

private:
    WorldState state_{nullptr};
    std::unique_ptr<btCollisionShape> volumeShape_, walkerShape_;
    btCompoundShape wrapper_;
    ColliderProxy volumeProxy_, walkerProxy_;
    BodyProxy bodyProxy_;
    btCollisionObject volume_, walker_;
};

std::vector<Case> Cases() {
    const auto door = [] { return BoxShape({0.6f, 1.1f, 0.25f}); };
    const auto sphere = [] { return std::make_unique<btSphereShape>(0.5f); };
    const auto lying = [] { return std::make_unique<btCapsuleShapeX>(0.25f, 1.0f); };
    const btQuaternion turned(btVector3(0, 1, 0), 0.5236f);  // 30 degrees
    const btQuaternion tilted = btQuaternion(btVector3(1, 0, 0), 0.35f) * btQuaternion(btVector3(0, 1, 0), 0.7f);
    const btVector3 origin(0, 0, 0);
    // Capsule centre heights that keep its segment beside the box's side faces.
    std::vector<Case> cases = {
        {"far off", door, Pose(origin), Character, Pose({3.0f, 0, 0})},
        {"through the middle", door, Pose(origin), Character, Pose({0, 0, 0})},
        {"face, 3 mm in", door, Pose(origin), Character, Pose({0.897f, 0.2f, 0})},
        {"face, 3 mm off", door, Pose(origin), Character, Pose({0.903f, 0.2f, 0})},
        {"face, 6 cm off", door, Pose(origin), Character, Pose({0.96f, 0.2f, 0})},
        // Past a vertical edge at 45 degrees: 5 mm into the square box, but the margin rounds the
        // edge 16.6 mm in, so Bullet sees 11.6 mm between them.
        {"vertical edge, inside the square corner", door, Pose(origin), Character,
         Pose({0.6f + 0.2086f, 0.2f, 0.25f + 0.2086f})},
        {"vertical edge, 3 mm into the rounding", door, Pose(origin), Character,
         Pose({0.6f + 0.1983f, 0.2f, 0.25f + 0.1983f})},
        // The capsule's lower cap over the box's top corner along the diagonal: 19 mm into the
        // square corner, 10 mm off the rounded one (the rounding is 29.3 mm in there).
        {"top corner, inside the square corner", door, Pose(origin), Character,
         Pose({0.6f + 0.1621f, 1.1f + 0.6f + 0.1621f, 0.25f + 0.1621f})},
        {"top corner, 3 mm into the rounding", door, Pose(origin), Character,
         Pose({0.6f + 0.1546f, 1.1f + 0.6f + 0.1546f, 0.25f + 0.1546f})},
        {"top face, 2 mm in", door, Pose(origin), Character, Pose({0.1f, 1.1f + 0.9f - 0.002f, 0})},
        {"top face, 4 mm off", door, Pose(origin), Character, Pose({0.1f, 1.1f + 0.9f + 0.004f, 0})},
        // The box turned 30 degrees; the capsule beside its +x face, along the face's normal.
        {"turned box, face 3 mm in", door, Pose(origin, turned), Character,
         Pose(btMatrix3x3(turned) * btVector3(0.897f, 0.0f, 0.05f))},
        {"turned box, face 4 mm off", door, Pose(origin, turned), Character,
         Pose(btMatrix3x3(turned) * btVector3(0.904f, 0.0f, 0.05f))},
        {"tilted box, lying capsule through", door, Pose({0.2f, 0.1f, 0}, tilted), lying, Pose({0.4f, 0.3f, 0.1f})},
        {"tilted box, lying capsule crossing its corner", door, Pose(origin, tilted), lying,
         Pose({1.05f, 1.05f, 0.4f})},
        {"tilted box, lying capsule well clear", door, Pose(origin, tilted), lying, Pose({2.0f, 2.0f, 0.4f})},
        {"sphere volume, capsule 3 mm in", sphere, Pose(origin), Character, Pose({0.797f, 0.3f, 0})},
        {"sphere volume, capsule 3 mm off", sphere, Pose(origin), Character, Pose({0.803f, 0.3f, 0})},
        {"sphere volume, capsule's cap 5 cm off", sphere, Pose(origin), Character, Pose({0, 1.45f, 0})},
        {"capsule volume, crossing capsule 3 mm in", lying, Pose(origin), Character, Pose({0.3f, 0, 0.547f})},
        {"capsule volume, crossing capsule 3 mm off", lying, Pose(origin), Character, Pose({0.3f, 0, 0.553f})},
        {"box volume, sphere at its rounded edge", door, Pose(origin), sphere,
         Pose({0.6f + 0.3464f, 0.2f, 0.25f + 0.3464f})},
        {"sphere volume, sphere 3 mm off", sphere, Pose(origin), sphere, Pose({1.003f, 0, 0})},
        {"sphere volume, sphere 3 mm in", sphere, Pose(origin), sphere, Pose({0.997f, 0, 0})},
    };
    return cases;
}

TEST(TriggerOverlapTest, ClosedFormAgreesWithBulletOnEveryPose) {
    for (const bool compound : {false, true}) {
        for (const Case& c : Cases()) {
            SCOPED_TRACE(c.name + (compound ? ", as a body's shape" : ", on its own"));
            ClosedFormWorld closed(c, compound);
            const Verdict expected = BulletVerdict(c, compound);
            EXPECT_EQ(Name(closed.VerdictNow()), std::string(Name(expected)));
            EXPECT_EQ(closed.Manifolds(), 0) << "Bullet's own test ran as well";
        }
    }
}

TEST(TriggerOverlapTest, TheTableCoversEveryVerdict) {
    // Touching, kept within Bullet's reach and apart all occur, on faces, edges and corners.
    int seen[3] = {0, 0, 0};
    for (const Case& c : Cases()) ++seen[static_cast<int>(BulletVerdict(c, false))];
    EXPECT_GE(seen[0], 4);
    EXPECT_GE(seen[1], 4);
    EXPECT_GE(seen[2], 8);
}

TEST(TriggerOverlapTest, GapIsTheRoundedBoxDistance) {
    const auto box = BoxShape({0.6f, 1.1f, 0.25f});
    const btCapsuleShape capsule(0.3f, 1.2f);
    float gap = 1.0f;
    // 5 cm off the +x face.
    ASSERT_TRUE(detail::PrimitiveGap(*box, Pose({0, 0, 0}), capsule, Pose({0.95f, 0.2f, 0}), gap));
    EXPECT_NEAR(gap, 0.05f, 1e-5f);
    // Past the vertical edge at 45 degrees, 10 cm from the square edge: 0.1 + 0.04 (sqrt 2 - 1) off.
    ASSERT_TRUE(detail::PrimitiveGap(*box, Pose({0, 0, 0}), capsule, Pose({0.6f + 0.2828f, 0.2f, 0.25f + 0.2828f}), gap));
    EXPECT_NEAR(gap, 0.1f + 0.01657f, 1e-4f);
    // Two boxes have no closed form, nor has a scaled shape.
    EXPECT_FALSE(detail::PrimitiveGap(*box, Pose({0, 0, 0}), *box, Pose({0, 0, 0}), gap));
    btCapsuleShape scaled(0.3f, 1.2f);
    scaled.setLocalScaling({2, 2, 2});
    EXPECT_FALSE(detail::PrimitiveGap(*box, Pose({0, 0, 0}), scaled, Pose({0, 0, 0}), gap));
}

TEST(TriggerOverlapTest, APairThatStaysWhereItIsIsNotWorkedOutAgain) {
    const Case c{"resting inside", [] { return BoxShape({0.6f, 1.1f, 0.25f}); }, Pose({0, 0, 0}), Character,
                 Pose({0.5f, 0.2f, 0})};
    ClosedFormWorld closed(c, true);
    const TriggerOverlap* overlap = closed.Step();
    ASSERT_NE(overlap, nullptr);
    for (int i = 0; i < 10; ++i) closed.Step();
    EXPECT_EQ(overlap->Tests(), 1);
    ASSERT_EQ(overlap->Parts().size(), 1u);
    EXPECT_LT(overlap->Parts().front().gap, 0.0f);
    // Moved out: worked out again and let go, the pair dropped with the bounds.
    closed.MoveWalker(Pose({0.92f, 0.2f, 0}));
    closed.Step();
    EXPECT_EQ(overlap->Tests(), 2);
    EXPECT_TRUE(overlap->Parts().empty());
    closed.MoveWalker(Pose({5, 0, 0}));
    closed.Step();
    EXPECT_EQ(closed.Overlaps(), 0u);
}

TEST(TriggerOverlapTest, ABoxInABoxVolumeIsBulletsTestRunOnlyOnceEitherMoves) {
    // A door's leaf standing shut in its own volume.
    const Case c{"leaf in its volume", [] { return BoxShape({0.6f, 1.1f, 0.25f}); }, Pose({0, 0, 0}),
                 [] { return BoxShape({0.5f, 1.0f, 0.03f}); }, Pose({0.05f, 0, 0})};
    ClosedFormWorld closed(c, true);
    EXPECT_EQ(closed.Step(), nullptr) << "two boxes have no closed form";
    const auto* held = dynamic_cast<const detail::HeldTriggerPair*>(closed.PairAlgorithm());
    ASSERT_NE(held, nullptr);
    for (int i = 0; i < 10; ++i) closed.Step();
    EXPECT_EQ(held->Runs(), 1);
    EXPECT_TRUE(closed.BulletTouches());
    // Swung a little on its hinge: run again, and again only once it moves.
    closed.MoveWalker(Pose({0.05f, 0, 0.05f}, btQuaternion(btVector3(0, 1, 0), 0.2f)));
    for (int i = 0; i < 10; ++i) closed.Step();
    EXPECT_EQ(held->Runs(), 2);
    EXPECT_TRUE(closed.BulletTouches());
}

}  // namespace
}  // namespace hh::test
