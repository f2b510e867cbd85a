#pragma once

#include <algorithm>

#include <glm/vec4.hpp>

#include "platform/core/Component.h"
#include "platform/ui/Sprite.h"

namespace hh {

// A canvas image: a sprite tinted by a colour, drawn up to its fill amount.
class Image : public Component {
public:
    SpritePtr sprite;
    glm::vec4 color{1.0f};

    float FillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount) { fillAmount_ = std::clamp(amount, 0.0f, 1.0f); }

private:
    float fillAmount_ = 1.0f;
};

}  // namespace hh
