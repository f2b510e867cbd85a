#include "platform/nav/NavMeshGate.h"

#include "platform/core/Engine.h"
#include "platform/nav/NavMeshSystem.h"

namespace hh {

void NavMeshGate::SetOpen(bool open) {
    if (open == open_) return;
    open_ = open;
    if (id_ == 0) return;
    Engine* engine = Engine::CurrentOrNull();
    NavMeshSystem* system = engine ? engine->GetSystem<NavMeshSystem>() : nullptr;
    if (system && system->Mesh()) system->MutableMesh()->SetGateOpen(id_, open_);
}

}  // namespace hh
