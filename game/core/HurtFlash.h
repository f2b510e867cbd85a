#pragma once

#include "platform/core/Component.h"
#include "platform/ui/Image.h"

namespace hh {

// The red over the screen when an enemy's hit lands: the tint's opacity follows the strength the
// player's controller reports (1 at the hit, fading to 0), 0.45 at its strongest.
class HurtFlash : public Component {
public:
    static constexpr float kStrongestAlpha = 0.45f;

    Ref<Image> tint;

    void Show(float strength);
};

}  // namespace hh
