#pragma once

#include <optional>
#include <string_view>

namespace hh {

// The shape of a tween's progress over its run. The curves are Robert Penner's, as tweeny
// implements them; Default stands for the library default (TweenSettings::defaultEase, OutQuad
// unless an engine is set up otherwise).
enum class Ease {
    Default,
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InSine,
    OutSine,
    InOutSine,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
    InElastic,
    OutElastic,
    InOutElastic,
};

// The eased progress at `progress` in [0, 1]: 0 and 1 map to exactly 0 and 1, so every tween lands
// on its end value; back and elastic curves leave [0, 1] in between. Default answers as OutQuad.
float ApplyEase(Ease ease, float progress);

// "outBounce", "inOutQuad", "linear"... as scene data and settings spell them.
const char* ToString(Ease ease);
// The inverse of ToString, ignoring case; nothing for a name no curve has.
std::optional<Ease> EaseFromName(std::string_view name);

}  // namespace hh
