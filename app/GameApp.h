#pragma once

#include "CommandLine.h"

namespace hh {

// One run of the game: opens the settings store, starts the engine and its services, loads the
// first scene and steps frames until the run's end or the game quits.
class GameApp {
public:
    explicit GameApp(RunOptions options) : options_(std::move(options)) {}
    // The process exit code: 0 for a run that ended normally, 2 for a request it cannot serve.
    int Run();

private:
    RunOptions options_;
};

}  // namespace hh
