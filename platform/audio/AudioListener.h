#pragma once

#include <glm/vec3.hpp>

#include "platform/core/Component.h"

namespace hh {

class AudioSystem;

// Where the listener stands and faces, in world space, with its axes as the Transform gives them.
struct ListenerPose {
    glm::vec3 position{0.0f};
    glm::vec3 right{1.0f, 0.0f, 0.0f};
    glm::vec3 up{0.0f, 1.0f, 0.0f};
    glm::vec3 forward{0.0f, 0.0f, 1.0f};
    glm::vec3 velocity{0.0f};

    // `world` seen from the listener, in OpenAL's frame (+X right, +Y up, -Z ahead).
    glm::vec3 ToListener(const glm::vec3& world) const;
    glm::vec3 DirectionToListener(const glm::vec3& direction) const;
};

// The ears of the scene: usually on the main camera. The audio system hears through the listener
// enabled last; with none, sounds are heard from the world origin looking along +Z.
class AudioListener : public Component {
public:
    ~AudioListener() override;

    ListenerPose Pose() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class AudioSystem;

    AudioSystem* system_ = nullptr;
};

}  // namespace hh
