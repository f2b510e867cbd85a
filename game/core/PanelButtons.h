#pragma once

#include <vector>

#include "platform/core/GameObject.h"

namespace hh {

// The pop-in and close animations shared by the overlay panels. Both run on unscaled time, so a
// panel opened while the game is paused still animates.
namespace PanelButtons {

inline constexpr float kPopInSeconds = 0.25f;
inline constexpr float kCloseSeconds = 0.1f;

// Scales each button to 1 in turn, each starting when the one before has finished.
void PopInChain(std::vector<Ref<GameObject>> buttons);
// Sets every button to scale 0 now, stopping its tweens: a chain that follows pops each from nothing.
void Collapse(const std::vector<Ref<GameObject>>& buttons);
// Scales every button to 0 at once.
void CloseAll(const std::vector<Ref<GameObject>>& buttons);

}  // namespace PanelButtons
}  // namespace hh
