#pragma once

#include <algorithm>
#include <cmath>

#include "platform/ui/Graphic.h"
#include "platform/ui/Sprite.h"

namespace hh {

enum class FillMethod { Horizontal, Vertical, Radial360 };

// A canvas image: a sprite (or a plain rectangle) tinted by its colour, drawn up to its fill amount.
class Image : public Graphic {
public:
    SpritePtr sprite;
    FillMethod fillMethod = FillMethod::Horizontal;
    // Where the fill starts: Horizontal 0 left, 1 right; Vertical 0 bottom, 1 top; Radial360
    // 0 bottom, 1 right, 2 top, 3 left, filling clockwise.
    int fillOrigin = 0;

    float FillAmount() const { return fillAmount_; }
    // Clamped to [0, 1]; a NaN (a gauge's 0 / 0) reads as empty.
    void SetFillAmount(float amount) { fillAmount_ = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f); }

private:
    float fillAmount_ = 1.0f;
};

}  // namespace hh
