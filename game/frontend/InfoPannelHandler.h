#pragma once

#include "platform/core/Component.h"
#include "platform/ui/Image.h"

namespace hh {

// The info panel's social buttons pop in one after another once the main menu has scaled the
// panel's body in; closing shrinks the three links so they pop in again next time.
class InfoPannelHandler : public Component {
public:
    Ref<GameObject> fb;
    Ref<GameObject> twitter;
    Ref<GameObject> youtube;
    Ref<GameObject> back;
    Ref<Image> Logo;
    Ref<GameObject> InfoPannel;
    Ref<GameObject> ChangeNamePannel;  // kept for the scene; not read
    Ref<GameObject> SettingPanel;

    InfoPannelHandler();

    void OnInfoPannelOpen();
    void OnInfoPannelClose();
};

}  // namespace hh
