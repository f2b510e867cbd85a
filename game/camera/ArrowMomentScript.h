#pragma once

#include <glm/vec3.hpp>

#include "platform/core/Component.h"

namespace hh {

// Bobs its object between the height it starts at and 1 unit above, up in half a second of game
// time and down in the next, whatever `min` and `max` were set to.
class ArrowMomentScript : public Component {
public:
    glm::vec3 Position{0.0f};   // no step uses it
    glm::vec3 Position2{0.0f};  // no step uses it
    float min = 2.0f;
    float max = 3.0f;

    void Start() override;
    void Update() override;
};

}  // namespace hh
