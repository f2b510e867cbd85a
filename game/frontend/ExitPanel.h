#pragma once

#include "platform/core/Component.h"

namespace hh {

// Answers the device's back key (Escape) with the quit dialog: one press opens it, the next
// closes it.
class ExitPanel : public Component {
public:
    Ref<GameObject> exitDialog;
    Ref<GameObject> logo;
    Ref<GameObject> infoPanel;
    Ref<GameObject> settingPanel;

    ExitPanel();

    void Start() override;
    void Update() override;

    void Yes();
    void No();

private:
    bool isExit = false;  // whether the dialog is meant to be open

    void ExitDialog();
};

}  // namespace hh
