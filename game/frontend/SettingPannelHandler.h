#pragma once

#include "platform/core/Component.h"

namespace hh {

// The settings panel's four buttons pop in one after another once the main menu has scaled the
// panel's body in; closing shrinks the two switches so they pop in again next time.
class SettingPannelHandler : public Component {
public:
    Ref<GameObject> music;
    Ref<GameObject> sound;
    Ref<GameObject> info;
    Ref<GameObject> back;
    Ref<GameObject> Logo;
    Ref<GameObject> InfoPannel;        // kept for the scene; not read
    Ref<GameObject> ChangeNamePannel;  // kept for the scene; not read
    Ref<GameObject> SettingPanel;

    SettingPannelHandler();

    void OnSettingPannelOpen();
    void OnSettingPannelClose();
};

}  // namespace hh
