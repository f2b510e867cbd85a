#pragma once

#include <span>
#include <string_view>

#include "tools/audiogen/Synth.h"

namespace hh::audiogen {

// One synthesiser per clip of game/audio/ClipCatalog.h, looked up by the clip's name.
struct Recipe {
    std::string_view name;
    Samples (*synthesise)();
};

std::span<const Recipe> Recipes();

}  // namespace hh::audiogen
