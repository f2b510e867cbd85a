#include "platform/input/InputScriptPlayer.h"

#include "platform/core/Log.h"
#include "platform/core/OutsideText.h"
#include "platform/core/Time.h"

namespace hh {
namespace {

// Sixtieths of a second do not add up exactly; a step at 1.5 s belongs to the frame at 1.4999999.
constexpr double kTimeEpsilon = 1e-6;

bool IsDue(const InputScript::Step& step, const Clock& clock) {
    if (step.atFrame) return clock.frameCount >= step.frame;
    return clock.unscaledTime + kTimeEpsilon >= step.seconds;
}

}  // namespace

InputScriptPlayer::InputScriptPlayer(InputScript script)
    : script_(std::move(script)), applied_(script_.Steps().size(), false), remaining_(script_.Steps().size()) {}

void InputScriptPlayer::Feed(InputState& state, const Clock& clock) {
    const std::vector<InputScript::Step>& steps = script_.Steps();
    for (std::size_t i = 0; i < steps.size() && remaining_ > 0; ++i) {
        if (applied_[i] || !IsDue(steps[i], clock)) continue;
        steps[i].event.ApplyTo(state);
        applied_[i] = true;
        --remaining_;
        // Headless runs are checked from their logs; say what the script did and where it said so.
        Log::Info("Input script " + EscapeOutside(script_.SourceName(), 1024) + ":" + std::to_string(steps[i].line) + ": " +
                  steps[i].event.Describe());
    }
}

}  // namespace hh
