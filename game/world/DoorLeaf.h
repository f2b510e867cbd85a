#pragma once

#include <glm/gtc/quaternion.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace hh {

class Collider;

// How far, in degrees, a leaf has turned about its hinge from where it stood shut.
float SwingFromShut(const glm::quat& shut, const glm::quat& now);

// A door's leaf makes way for the player's body while it swings or stands open, and stands in the
// way only while shut. A leaf opening towards a player who walks at the door would otherwise sweep
// into them and shove them off the doorway onto the wall beside it. Sight, shots and taps still
// meet the leaf wherever it stands; the doorway's navmesh gate keeps the walking characters out of
// its sweep.
class DoorLeaf : public Component {
public:
    // Turned further than this from shut, the leaf lets the player through.
    static constexpr float kShutSwing = 2.0f;

    // The object that turns about the hinge (the leaf's parent when unset).
    Ref<Transform> pivot;

    void Start() override;
    void Update() override;

    bool MakesWay() const { return makingWay_; }

private:
    void MakeWay(bool makeWay);

    Ref<Collider> solid_;
    glm::quat shut_{1.0f, 0.0f, 0.0f, 0.0f};
    bool makingWay_ = false;
};

}  // namespace hh
