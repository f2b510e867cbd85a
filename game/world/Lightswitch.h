#pragma once

#include <array>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ReflectionProbe.h"

namespace hh {

// A wall switch for a room lamp. The carry interaction sends it "SwitchLight" when the player uses
// it: the lamp's light goes on or off, its shade takes its glowing or plain material, the click
// plays at the switch and the room's reflection probe takes a new picture. `itsOn` must match how
// the lamp starts. A switch missing any assignment is logged and removed before the first frame.
//
// The lamp's materials come in two slots, body and shade: off is (plain, plain), on is (plain,
// glowing). Our lamps are one mesh, their shade, so the renderer takes the shade's slot.
class Lightswitch : public Component {
public:
    static constexpr const char* kSwitchMessage = "SwitchLight";

    AudioClipPtr lightOn;
    AudioClipPtr lightOff;
    Ref<ReflectionProbe> probe;
    Ref<GameObject> lamp;
    // Plain data, so "unassigned" is a flag of its own.
    Material lampsMat;
    bool hasLampsMat = false;
    Material lampsEmissionMat;
    bool hasLampsEmissionMat = false;
    bool itsOn = false;

    Lightswitch();

    void Start() override;

    void SwitchLight();

    Light* RoomLight() const { return roomLight.Get(); }
    MeshRenderer* LampRenderer() const { return r.Get(); }

private:
    void Assign(const std::array<Material, 2>& materials);

    Ref<Light> roomLight;
    Ref<MeshRenderer> r;
    std::array<Material, 2> offStateMaterials;
    std::array<Material, 2> onStateMaterials;
    bool ready_ = false;
};

}  // namespace hh
