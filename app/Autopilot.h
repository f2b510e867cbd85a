#pragma once

#include <memory>
#include <string>

#include "platform/input/InputFeeder.h"

namespace hh {

class Engine;

struct AutopilotOptions {
    // From a failed level's result screen, tap Restart and play the level again.
    bool restartFailedLevels = true;
    // Stay on the result screen once this level is completed; 0 plays on through every level.
    int lastLevel = 0;
    // Write what it presses, frame by frame, as an input script to this file (none when empty):
    // played back with --input on the same run's options, the run goes the same way.
    std::string transcript;
};

// Plays the game the way a player at the controls would, through the input layer only: the
// movement axes, "Mouse X"/"Mouse Y" to turn, the "Use" button and pointer taps on the canvas.
// It reads the scene to decide what to do, but never moves anything itself.
//
// In a level it walks the navmesh to each objective in the level's order, turns to face it and
// uses it, then walks into the open-able object and taps the open button (or into the finish
// point) when the level asks for it, and taps Next on the level-complete screen (Restart on the
// failure screen). Turning is steered from what the view actually does, so any look sensitivity
// works; with a look that does not turn at all it lines the player up along the fixed view instead.
//
// Outside a level it taps the canvas buttons it is asked to, by object name, one after another,
// each as soon as it is on screen and clickable: "Play", then a level button, for instance.
class Autopilot : public InputFeeder {
public:
    explicit Autopilot(AutopilotOptions options = {});
    ~Autopilot() override;
    Autopilot(const Autopilot&) = delete;
    Autopilot& operator=(const Autopilot&) = delete;

    void Feed(InputState& state, const Clock& clock) override;

    // Queues a tap on the button of the object with that name.
    void TapButton(std::string objectName);
    // Levels whose level-complete screen it has seen.
    int LevelsCompleted() const;

private:
    struct Brain;
    std::unique_ptr<Brain> brain_;
};

// Adds an autopilot to the engine's input system, and the navigation it plans on when the engine
// runs without one (baking the loaded scene at once). Nullptr, with an error, when the engine has
// no input system to play through.
Autopilot* AttachAutopilot(Engine& engine, AutopilotOptions options = {});

}  // namespace hh
