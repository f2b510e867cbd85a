/*
 * Puts each listed lamp into its level state by setting the light, the shade's material and the
 * matching switches together, so that the next click on a switch toggles from the right state.
 */
#include "game/world/LevelLighting.h"

#include "game/world/Lightswitch.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ReflectionProbe.h"

namespace hh {

void LevelLighting::Awake() { Apply(); }

void LevelLighting::Apply() {
    const std::vector<Lightswitch*> switches = FindObjectsOfType<Lightswitch>(true);
    for (const Lamp& entry : lamps) {
        GameObject* lamp = GameObject::Find(entry.name);
        const LampShade* shade = lamp ? lamp->GetComponent<LampShade>() : nullptr;
        if (!shade) {
            Debug::LogWarning("Level lighting: the house has no lamp named \"" + entry.name + "\"");
            continue;
        }
        if (Light* light = lamp->GetComponentInChildren<Light>(true)) light->SetEnabled(entry.on);
        if (MeshRenderer* look = lamp->GetComponent<MeshRenderer>()) look->material = entry.on ? shade->lit : shade->unlit;
        // No break here: several switches may work the same lamp, and each has to learn its state.
        for (Lightswitch* button : switches) {
            if (button->lamp.Get() != lamp) continue;
            button->itsOn = entry.on;
            // Comes after the light and material are set, so that the picture is taken of the
            // lamp's new look.
            if (button->probe) button->probe->RenderProbe();
        }
    }
}

}  // namespace hh
