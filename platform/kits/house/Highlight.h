#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace hh {

class MeshRenderer;

// Makes one object stand out: adds a glow to the emission of every renderer on it and below it,
// and takes exactly that glow off again. Adding and subtracting, rather than saving and restoring,
// keeps any material change made in between (a lamp switching on under the crosshair).
class Highlight {
public:
    Highlight() = default;
    ~Highlight() { Clear(); }
    Highlight(const Highlight&) = delete;
    Highlight& operator=(const Highlight&) = delete;

    // Moves the highlight to `target` (nullptr for none).
    void Set(GameObject* target, const glm::vec3& glow);
    void Clear();
    GameObject* Target() const { return target_.Get(); }

private:
    Ref<GameObject> target_;
    std::vector<Ref<MeshRenderer>> renderers_;
    glm::vec3 glow_{0.0f};
};

}  // namespace hh
