#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/input/devices/OnScreenControl.h"

namespace hh {

// A screen button that holds a named input button ("Use", "Fire1", "Jump"...) for as long as any
// finger rests on it. Game code sees the named button, never this control. Give it an Image so that
// it shows and so that the canvas raycast finds it (and keeps the press off whatever lies beneath).
class VirtualButton : public OnScreenControl {
public:
    std::string button = "Fire1";

    bool Pressed() const { return !fingers_.empty(); }

    void Awake() override;

    void FingerDown(FingerId finger, glm::vec2 position) override;
    void FingerMove(FingerId, glm::vec2) override {}
    void FingerUp(FingerId finger) override;
    void TakeOutput(ControlOutput& output) override;

protected:
    void ReleaseFingers() override { fingers_.clear(); }

private:
    std::optional<InputButton> Resolved();

    std::vector<FingerId> fingers_;
    bool wentDown_ = false;
    bool checked_ = false;
    std::string checkedName_;
    std::optional<InputButton> resolved_;
};

}  // namespace hh
