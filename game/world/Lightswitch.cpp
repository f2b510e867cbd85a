/*
 * Toggles a room lamp when its exposed message arrives. Start checks the assignments, looks up the
 * light and renderer and prepares the two material sets; SwitchLight does nothing until that has
 * succeeded.
 */
#include "game/world/Lightswitch.h"

#include <string>

#include "game/audio/SoundManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"

namespace hh {

Lightswitch::Lightswitch() { ExposeMethod(kSwitchMessage, [this] { SwitchLight(); }); }

void Lightswitch::Start() {
    if (!lightOn || !lightOff || !probe || !lamp || !hasLampsMat || !hasLampsEmissionMat) {
        Debug::Log("Lightswitch has missing assignments in inspector. Ignoring this lightswitch: " +
                   std::to_string(InstanceId()));
        Destroy(*this);
        return;
    }
    roomLight = lamp->GetComponentInChildren<Light>(true);
    r = lamp->GetComponentInChildren<MeshRenderer>(true);
    offStateMaterials = {lampsMat, lampsMat};
    onStateMaterials = {lampsMat, lampsEmissionMat};
    ready_ = true;
}

void Lightswitch::SwitchLight() {
    // Removed for a missing assignment, or not started yet: the switch takes no part.
    if (!ready_) return;
    // The new state comes from itsOn, not from the light itself, so a wrong flag would make the
    // first click repeat the current state.
    const bool turnOn = !itsOn;
    SoundManager::PlayEffectAtPoint(turnOn ? lightOn : lightOff, transform().Position());
    if (roomLight) roomLight->SetEnabled(turnOn);
    Assign(turnOn ? onStateMaterials : offStateMaterials);
    // The probe renders after the light and material have changed, so that it captures the new
    // look.
    if (probe) probe->RenderProbe();
    itsOn = !itsOn;
}

void Lightswitch::Assign(const std::array<Material, 2>& materials) {
    // Slot 1 is the one that differs between the two sets; slot 0 holds lampsMat in both.
    if (r) r->material = materials[1];
}

}  // namespace hh
