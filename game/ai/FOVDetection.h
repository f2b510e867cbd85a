#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/render/LineSegment.h"

namespace hh {

class Transform;
class ZombieHandlerScript;
class ZombieHandlerScript1;

// Whether `target` stands in the view of `checkingObject`: its own collider inside the sphere of
// maxRadius around the eye, the flattened direction to it within maxAngle degrees of the eye's full
// (unflattened) forward, and the nearest thing on the ray towards it being the target itself. A
// collider on a child of the target does not count. One overlap into a buffer of 1000 colliders and
// at most one ray per collider of the target.
bool InFieldOfView(const Transform& checkingObject, const Transform& target, float maxAngle, float maxRadius);

// The cone's outline as the editor draws it: a yellow wire sphere of maxRadius at the eye, the
// cone's two edges in blue, the ray towards the target (green while in view, red otherwise) and the
// eye's forward in black, each maxRadius long.
std::vector<LineSegment> FieldOfViewShapes(const Transform& eye, const Transform* target, float maxAngle,
                                           float maxRadius, bool inView);

// A zombie's eye: isInFov tells, every frame, whether the player is in view (InFieldOfView above). Each
// zombie class has its own detector class, paired through each other's instance slot: `Zombie` is
// the class whose `over` (the player caught) forces the detector to report out of view.
// A detector on a zombie's own object watches that zombie's `over`; one on its own watches the
// class's last zombie. A detector without a zombie to watch reports out of view.
template <class Self, class Zombie>
class ZombieEye : public Component {
public:
    static inline Ref<Self> instance;  // the detector of this class created last

    Ref<Transform> player;
    float maxAngle = 0.0f;   // degrees, half the cone's width
    float maxRadius = 0.0f;  // metres
    Ref<Transform> raycastPoint;
    bool isInFov = false;
    // Hands the debug shapes to the renderer's overlay every frame (the editor's view of the cone).
    bool drawDebugShapes = false;

    void Awake() override { instance = static_cast<Self*>(this); }
    void Start() override;
    void Update() override;

    static bool inFOV(const Transform& checkingObject, const Transform& target, float maxAngle, float maxRadius) {
        return InFieldOfView(checkingObject, target, maxAngle, maxRadius);
    }

    std::vector<LineSegment> DebugShapes() const;

private:
    Ref<Zombie> ownZombie_;  // the zombie on the same object, found before the first frame
};

class FOVDetection final : public ZombieEye<FOVDetection, ZombieHandlerScript> {};
class FOVDetection1 final : public ZombieEye<FOVDetection1, ZombieHandlerScript1> {};

extern template class ZombieEye<FOVDetection, ZombieHandlerScript>;
extern template class ZombieEye<FOVDetection1, ZombieHandlerScript1>;

}  // namespace hh
