/*
 * Scales the tint's alpha by hit strength: 0.5 gives 0.225.
 */
#include "game/core/HurtFlash.h"

namespace hh {

void HurtFlash::Show(float strength) {
    if (tint) tint->color.a = kStrongestAlpha * strength;
}

}  // namespace hh
