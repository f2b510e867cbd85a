#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/ui/Button.h"

namespace hh {

// The device's back key (Escape) on a screen with a back button of its own: it presses that button,
// as players of phone games expect, so the key and the button can never disagree. Of `buttons`, in
// order, the first that is shown and interactable takes the press; list a notice's close button
// before the screen's back button, and the key closes the notice before it leaves the screen.
class BackKey : public Component {
public:
    std::vector<Ref<Button>> buttons;

    void Update() override;
};

}  // namespace hh
