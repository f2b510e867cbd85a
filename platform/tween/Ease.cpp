/*
 * Turns linear progress into eased progress, and converts easing choices to and from text.
 * ApplyEase picks a tweeny curve with a switch and evaluates it through Run, while ToString and
 * EaseFromName search one shared table, so both directions agree on spelling. Nothing here keeps
 * mutable state. A new easing needs both a switch case and a table row.
 */
#include "platform/tween/Ease.h"

#include <array>
#include <cctype>
#include <utility>

#include <tweeny/easing.h>

namespace hh {
namespace {

using Easing = tweeny::easing;

// The size is written out, so it must change with the rows: a spare slot would hold a null name,
// which EaseFromName would turn into a string_view.
constexpr std::array<std::pair<Ease, const char*>, 20> kNames{{
    {Ease::Default, "default"},
    {Ease::Linear, "linear"},
    {Ease::InQuad, "inQuad"},
    {Ease::OutQuad, "outQuad"},
    {Ease::InOutQuad, "inOutQuad"},
    {Ease::InCubic, "inCubic"},
    {Ease::OutCubic, "outCubic"},
    {Ease::InOutCubic, "inOutCubic"},
    {Ease::InSine, "inSine"},
    {Ease::OutSine, "outSine"},
    {Ease::InOutSine, "inOutSine"},
    {Ease::InBack, "inBack"},
    {Ease::OutBack, "outBack"},
    {Ease::InOutBack, "inOutBack"},
    {Ease::InBounce, "inBounce"},
    {Ease::OutBounce, "outBounce"},
    {Ease::InOutBounce, "inOutBounce"},
    {Ease::InElastic, "inElastic"},
    {Ease::OutElastic, "outElastic"},
    {Ease::InOutElastic, "inOutElastic"},
}};

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    // tolower is undefined for negative values other than EOF, hence the casts from char.
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
    return true;
}

// tweeny's curves interpolate between a start and an end of their own; run from 0 to 1 they are the
// bare progress curve. Its in-out bounce only works from a start of 0, one more reason to stay there.
template <class Curve>
float Run(const Curve& curve, float progress) {
    return curve.run(progress, 0.0f, 1.0f);
}

}  // namespace

float ApplyEase(Ease ease, float progress) {
    // Pins both ends exactly, whatever the curve's rounding, and clamps progress outside the
    // range. Between the ends, the back and elastic curves can still return values below 0 or
    // above 1.
    if (progress <= 0.0f) return 0.0f;
    if (progress >= 1.0f) return 1.0f;
    switch (ease) {
        case Ease::Linear: return Run(Easing::linear, progress);
        case Ease::InQuad: return Run(Easing::quadraticIn, progress);
        // Shares the OutQuad curve: progress 0.5 gives 0.75, where InQuad would give 0.25.
        case Ease::Default:
        case Ease::OutQuad: return Run(Easing::quadraticOut, progress);
        case Ease::InOutQuad: return Run(Easing::quadraticInOut, progress);
        case Ease::InCubic: return Run(Easing::cubicIn, progress);
        case Ease::OutCubic: return Run(Easing::cubicOut, progress);
        case Ease::InOutCubic: return Run(Easing::cubicInOut, progress);
        case Ease::InSine: return Run(Easing::sinusoidalIn, progress);
        case Ease::OutSine: return Run(Easing::sinusoidalOut, progress);
        case Ease::InOutSine: return Run(Easing::sinusoidalInOut, progress);
        case Ease::InBack: return Run(Easing::backIn, progress);
        case Ease::OutBack: return Run(Easing::backOut, progress);
        case Ease::InOutBack: return Run(Easing::backInOut, progress);
        case Ease::InBounce: return Run(Easing::bounceIn, progress);
        case Ease::OutBounce: return Run(Easing::bounceOut, progress);
        case Ease::InOutBounce: return Run(Easing::bounceInOut, progress);
        case Ease::InElastic: return Run(Easing::elasticIn, progress);
        case Ease::OutElastic: return Run(Easing::elasticOut, progress);
        case Ease::InOutElastic: return Run(Easing::elasticInOut, progress);
    }
    // A value with no case above moves linearly.
    return progress;
}

const char* ToString(Ease ease) {
    for (const auto& [value, name] : kNames)
        if (value == ease) return name;
    // A value missing from the table reads the same as Ease::Default.
    return "default";
}

// Case is ignored but length must match, so "INQUAD" finds InQuad, while "inQuad " with a trailing
// space or an empty name gives nullopt.
std::optional<Ease> EaseFromName(std::string_view name) {
    for (const auto& [value, known] : kNames)
        if (SameIgnoringCase(name, known)) return value;
    return std::nullopt;
}

}  // namespace hh
