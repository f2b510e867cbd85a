#pragma once

#include <glm/vec2.hpp>

#include "platform/core/Component.h"

namespace hh {

// Keeps a full-screen picture covering its whole canvas at the picture's own shape, cropping what
// overflows rather than stretching the picture on a screen of another shape (a phone held upright).
// Place it on a direct child of the canvas.
class CoverCanvas : public Component {
public:
    glm::vec2 pictureSize{1920.0f, 1080.0f};  // only its shape matters
    // The point of the picture (0–1 across it, from the bottom-left) kept nearest the middle of the
    // screen when the picture is cropped: the part of it that must stay in view.
    glm::vec2 focus{0.5f, 0.5f};

    void OnEnable() override { Fit(); }
    void LateUpdate() override { Fit(); }

private:
    void Fit();
};

}  // namespace hh
