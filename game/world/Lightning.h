#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace hh {

// Lightning at the windows: after a random 1 to 20 s of game time the light flashes for 0.1 to
// 0.3 s with "Thunder2", or, four times in nine, twice with 1 s between and "Thunder"; then the
// next cycle starts. Nothing happens while the time scale is 0.
class Lightning : public Component {
public:
    Ref<GameObject> Light;

    Lightning();

    void Start() override;

    void LightningManager();
    Task LightningSystem();
    Task LightningSystemDoubleLight();

private:
    void SetLight(bool on);
    void PlayThunder(bool doubleFlash);
};

}  // namespace hh
