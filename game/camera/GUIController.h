#pragma once

#include <memory>

#include "platform/core/Component.h"
#include "platform/kits/formation/FormationSwitchPanel.h"

namespace hh {

// Hosts the formation kit's switch panel, with its nine formations, in the GUI pass.
class GUIController : public Component {
public:
    static constexpr int kFormationCount = 9;

    void Start() override { formationHandler->Init(); }
    void OnGUI() override { formationHandler->OnGUI(); }

    FormationSwitchPanel& Panel() { return *formationHandler; }

private:
    std::unique_ptr<FormationSwitchPanel> formationHandler = std::make_unique<FormationSwitchPanel>(kFormationCount);
};

}  // namespace hh
