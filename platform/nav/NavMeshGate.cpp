/*
 * Stores a gate's state and passes it on to the baked navmesh, if there is one.
 */
#include "platform/nav/NavMeshGate.h"

#include "platform/core/Engine.h"
#include "platform/nav/NavMeshSystem.h"

namespace hh {

void NavMeshGate::SetState(NavGateState state) {
    if (state == state_) return;
    const bool opens = state == NavGateState::Open;
    state_ = state;
    // The state is already stored, so a later bake can still apply it.
    if (id_ == 0) return;
    Engine* engine = Engine::CurrentOrNull();
    NavMeshSystem* system = engine ? engine->GetSystem<NavMeshSystem>() : nullptr;
    if (!system || !system->Mesh()) return;
    system->MutableMesh()->SetGateState(id_, state_);
    // Must follow the flag change, so new plans can cross the gate.
    if (opens) system->ReplanShortWalks();
}

}  // namespace hh
