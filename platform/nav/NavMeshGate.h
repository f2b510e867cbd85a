#pragma once

#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "platform/nav/NavGeometry.h"

namespace hh {

// A stretch of the navmesh that can be shut to agents: a doorway. The floor inside the box of
// `size`, centred on its object and turned with its yaw, is baked as polygons of its own; while
// the gate is closed, paths, navmesh raycasts and walking agents leave them out (an agent whose
// path crossed it plans again); while it is shut, only the walking agents do. Gates are taken in
// when the navmesh is baked; the box is read then.
class NavMeshGate : public Component {
public:
    glm::vec3 size{1.6f, 2.4f, 0.8f};

    NavGateState State() const { return state_; }
    bool IsOpen() const { return state_ == NavGateState::Open; }
    // Takes effect at once on the baked navmesh, and at every later bake.
    void SetState(NavGateState state);
    void SetOpen(bool open) { SetState(open ? NavGateState::Open : NavGateState::Closed); }

    // The number NavMeshSystem gave the gate at the last bake; 0 when it has none.
    int Id() const { return id_; }

private:
    friend class NavMeshSystem;

    NavGateState state_ = NavGateState::Open;
    int id_ = 0;
};

}  // namespace hh
