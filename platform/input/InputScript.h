#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/InputEvent.h"

namespace hh {

struct InputScriptError {
    std::string source;
    int line = 0;  // 0 when the error is about the whole file
    std::string message;

    // "input.txt:3: unknown button 'Fier1'; ..."
    std::string ToString() const;
};

// Input written down ahead of time, for tests and headless runs: each step says at which frame or
// at which moment of unscaled time an event happens. The text format is described in docs/INPUT.md.
class InputScript {
public:
    struct Step {
        bool atFrame = false;
        std::int64_t frame = 0;  // the engine's frame count, 1 for the first frame
        double seconds = 0.0;    // unscaled time since the engine started
        InputEvent event;
        int line = 0;
    };

    struct Result;

    static Result Parse(std::string_view text, std::string sourceName);
    static Result Load(const std::filesystem::path& path);

    const std::string& SourceName() const { return sourceName_; }
    const std::vector<Step>& Steps() const { return steps_; }

private:
    std::string sourceName_;
    std::vector<Step> steps_;
};

// On errors the script keeps the lines that did parse; a run should refuse it all the same.
struct InputScript::Result {
    InputScript script;
    std::vector<InputScriptError> errors;

    bool Ok() const { return errors.empty(); }
    // Every error on its own line.
    std::string ErrorText() const;
};

}  // namespace hh
