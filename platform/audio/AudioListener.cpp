/*
 * Registers the listener with the audio system while it is enabled, and turns world positions and
 * directions into the listener's own axes.
 */
#include "platform/audio/AudioListener.h"

#include <glm/geometric.hpp>

#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"

namespace hh {

glm::vec3 ListenerPose::ToListener(const glm::vec3& world) const { return DirectionToListener(world - position); }

// Projects onto each axis without subtracting the position, so it suits velocities too. With the
// default pose, (0, 0, 5) lies ahead and becomes (0, 0, -5).
glm::vec3 ListenerPose::DirectionToListener(const glm::vec3& direction) const {
    return {glm::dot(direction, right), glm::dot(direction, up), -glm::dot(direction, forward)};
}

AudioListener::~AudioListener() {
    if (system_) system_->Unregister(*this);
}

ListenerPose AudioListener::Pose() const {
    const Transform& t = transform();
    ListenerPose pose;
    pose.position = t.Position();
    pose.right = t.Right();
    pose.up = t.Up();
    pose.forward = t.Forward();
    return pose;
}

void AudioListener::OnEnable() {
    system_ = gameObject().engine().GetSystem<AudioSystem>();
    if (system_) system_->Register(*this);
}

// Clearing system_ keeps the destructor from unregistering again.
void AudioListener::OnDisable() {
    if (system_) system_->Unregister(*this);
    system_ = nullptr;
}

}  // namespace hh
