#pragma once

#include <cstddef>
#include <vector>

#include "platform/input/InputFeeder.h"
#include "platform/input/InputScript.h"

namespace hh {

// Plays an input script. Every frame it applies, in file order, each step that has come due: a
// frame step on that frame, a time step on the first frame whose unscaled time reaches it. Unscaled
// time keeps a script running through a pause (time scale 0), so it can press the resume button.
// A step already past when the script is added applies on the next frame.
class InputScriptPlayer : public InputFeeder {
public:
    explicit InputScriptPlayer(InputScript script);

    void Feed(InputState& state, const Clock& clock) override;
    bool Finished() const override { return remaining_ == 0; }

private:
    InputScript script_;
    std::vector<bool> applied_;
    std::size_t remaining_;
};

}  // namespace hh
